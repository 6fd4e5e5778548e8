"""Graphite keys: the transport and caption buttons and every small button of
the pages. A key has four faces: disabled (flat, dim), normal, hot (lit
under the mouse) and pressed (sunk, its symbol glowing in its lamp colour;
a toggled key such as Play while playing stays in this face).

Keys sit on five skins and on the grey window alike, so the key body is cut
hard against the key colour and carries its own dark rim."""
from PIL import Image

import glyphs
import palette as P
from canvas import Canvas

FACES = ("disabled", "normal", "hot", "pressed")


def key_face(width, height, symbol, state, lamp=P.LAMP_CYAN, size=None, radius=None,
             tint=None):
    """One face as a Canvas. symbol(c, cx, cy, g) gives the symbol's mask;
    tint, when given, colours the symbol in the normal and hot faces."""
    c = Canvas(width, height)
    r = radius if radius is not None else max(2, min(width, height) * 0.18)
    g = size if size is not None else min(width, height) * 0.50
    body = c.rect(0, 0, width, height, r)
    inner = c.rect(1, 1, width - 1, height - 1, max(1, r - 1))
    c.fill(body, P.KEY_RIM)
    top, bottom = {
        "disabled": (P.KEY_OFF_TOP, P.KEY_OFF_BOTTOM),
        "normal": (P.KEY_TOP, P.KEY_BOTTOM),
        "hot": (P.KEY_HOT_TOP, P.KEY_HOT_BOTTOM),
        "pressed": (P.KEY_DOWN_TOP, P.KEY_DOWN_BOTTOM),
    }[state]
    c.fill(inner, c.vertical(1, height - 1, [(0, top), (1, bottom)]))
    if state == "pressed":
        # Sunk: shade falls from the top edge.
        c.fill(inner - inner.shifted(0, 2), P.SHADOW, 0.55)
        c.fill(inner - inner.shifted(0, -1), (255, 255, 255), 0.10)
    elif state != "disabled":
        c.fill(inner - inner.shifted(0, 1), (255, 255, 255), 0.30)
        c.fill(inner - inner.shifted(0, -1), P.SHADOW, 0.35)
        # A soft sheen on the upper half.
        sheen = inner & c.rect(1, 1, width - 1, height * 0.48)
        c.fill(sheen, (255, 255, 255), 0.07)

    down = 1 if state == "pressed" else 0
    mark = symbol(c, width / 2, height / 2 + down * 0.6, g)
    if state == "disabled":
        c.fill(mark.shifted(0, 1), (255, 255, 255), 0.10)
        c.fill(mark, P.GLYPH_OFF)
        return c
    if state == "pressed":
        c.fill(mark.grown(1).blurred(1.2) & inner, lamp, 0.55)
        c.fill(mark, lamp)
        c.fill(mark - mark.shifted(0, 1), (255, 255, 255), 0.35)
        return c
    colour = tint or P.GLYPH
    c.fill(mark.shifted(0, 1), P.SHADOW, 0.65)
    if state == "hot":
        c.fill(mark.grown(1).blurred(1.4) & inner, lamp, 0.40)
        colour = tuple(min(255, int(v * 0.55 + 255 * 0.45)) for v in colour)
    c.fill(mark, colour)
    return c


def faces(width, height, symbol, **options):
    """The four faces, cut hard against the key colour, in strip order."""
    return [key_face(width, height, symbol, state, **options).keyed(P.KEY) for state in FACES]


def strip(rows, width, height):
    """Rows of four faces, 1 pixel apart, on the key colour."""
    out = Image.new("RGB", (width, height), P.KEY)
    y = 0
    for row in rows:
        x = 0
        for face in row:
            out.paste(face, (x, y))
            x += face.width + 1
        y += row[0].height + 1
    if y > height + 1:
        raise ValueError(f"strip rows need {y} pixels, the strip has {height}")
    return out


def source_symbol(c, cx, cy, g):
    """The word SOURCE and a drop-down mark: the source menu."""
    label = c.small_text(int(cx) - 5, int(cy), "SOURCE", 9, "sans-bold", anchor="mm")
    return label | glyphs.chevron_down(c, cx + 22, cy + 0.5, g * 0.9)


# Rows of the transport strip, top to bottom: name, size, symbol, options.
TRANSPORT_ROWS = [
    ("record", (28, 28), glyphs.record, dict(lamp=P.LAMP_RED, tint=(226, 84, 76), size=14)),
    ("play", (28, 28), glyphs.play, dict(lamp=P.LAMP_GREEN, size=14)),
    ("pause", (28, 28), glyphs.pause, dict(lamp=P.LAMP_AMBER, size=14)),
    ("stop", (28, 28), glyphs.stop, dict(size=14)),
    ("previous", (28, 28), glyphs.previous, dict(size=15)),
    ("next", (28, 28), glyphs.next_track, dict(size=15)),
    ("continuous", (28, 28), glyphs.continuous, dict(lamp=P.LAMP_AMBER, size=16)),
    ("shuffle", (28, 28), glyphs.shuffle, dict(lamp=P.LAMP_AMBER, size=16)),
    ("eject", (28, 28), glyphs.eject, dict(size=14)),
    ("volume", (28, 28), glyphs.volume, dict(size=16)),
    ("source", (64, 28), source_symbol, dict(size=10)),
    ("close", (10, 10), glyphs.cross, dict(lamp=P.LAMP_RED, size=9, radius=2)),
    ("minimize", (10, 10), glyphs.minus, dict(size=9, radius=2)),
    ("normal", (25, 20), glyphs.window_expand, dict(size=15, radius=3)),
]


def transport_strip():
    rows = [faces(w, h, symbol, **opts) for _, (w, h), symbol, opts in TRANSPORT_ROWS]
    return strip(rows, 305, 362)


def mute_strip():
    """The volume bar's mute button: the pressed face (shown while muted) has
    the speaker crossed out."""
    normal = faces(16, 16, glyphs.volume, size=11, radius=3)
    muted = key_face(16, 16, glyphs.mute, "pressed", lamp=P.LAMP_RED, size=11,
                     radius=3).keyed(P.KEY)
    return strip([normal[:3] + [muted]], 67, 16)


def single(width, height, symbol, **options):
    """A button with one picture: its normal face."""
    return key_face(width, height, symbol, "normal", **options).keyed(P.KEY)


def small_key(symbol, tint=None, lamp=P.LAMP_CYAN):
    """A 20 x 20 key for the 22-pixel buttons of the pages."""
    return single(20, 20, symbol, size=13, radius=3, tint=tint, lamp=lamp)

"""The larger pictures: the emblem in its sizes (caption logos, program and
tray icons), the navigation bar's pictures with their captions, the splash
window, the wizards' side picture, the About dialog's badge, the Music
Search placeholder, the retailer link's picture and the animations."""
import math

from PIL import Image

import glyphs
import palette as P
from canvas import Canvas


def lighter(colour, amount):
    return tuple(min(255, int(v + (255 - v) * amount)) for v in colour)


def darker(colour, amount):
    return tuple(int(v * (1 - amount)) for v in colour)


# The emblem: a blue disc, a golden C that opens like a sound wave, a note.


def emblem(c, cx, cy, r, detail=True):
    c.fill(c.ellipse(cx, cy, r), P.BRAND_DEEP)
    face = c.ellipse(cx, cy, r - max(1.0, r * 0.06))
    c.fill(face, c.radial(cx - r * 0.35, cy - r * 0.45, r * 1.6,
                          [(0, P.BRAND_LIGHT), (0.45, P.BRAND), (1, P.BRAND_DEEP)]))
    if detail:
        # The sheen of a disc, a faint ring of colour.
        sheen = c.ring(cx, cy, r * 0.88, r * 0.30) & face
        c.fill(sheen, c.linear(cx - r, cy - r, cx + r, cy + r, [
            (0, (255, 255, 255)), (0.3, (120, 255, 220)), (0.5, (255, 255, 255)),
            (0.7, (255, 150, 230)), (1, (255, 255, 255))]), 0.16)
    arc_width = r * 0.22
    arc = c.arc(cx, cy, r * 0.60, 40, 320, arc_width)
    gold = c.linear(cx, cy - r, cx, cy + r, [(0, lighter(P.GOLD, 0.4)), (0.5, P.GOLD),
                                             (1, P.GOLD_DEEP)])
    if detail:
        c.fill(arc.shifted(0, max(0.5, r * 0.05)), P.BRAND_DEEP, 0.6)
    c.fill(arc, gold)
    if detail:
        mark = glyphs.note(c, cx + r * 0.06, cy + r * 0.02, r * 0.80)
        c.fill(mark.shifted(0, max(0.5, r * 0.04)), P.BRAND_DEEP, 0.6)
        c.fill(mark, P.CREAM)
    else:
        c.fill(c.ellipse(cx, cy, r * 0.22), P.CREAM)
    gloss = c.ellipse(cx, cy - r * 0.45, r * 0.70, r * 0.42) & face
    c.fill(gloss, c.vertical(cy - r * 0.9, cy, [(0, (255, 255, 255)), (1, P.BRAND)]), 0.28)


def logo(width, height):
    """The caption's logo: the emblem centred, cut hard against the key."""
    c = Canvas(width, height)
    r = min(width, height) / 2 - 1
    emblem(c, width / 2, height / 2, r)
    return c.keyed(P.KEY)


def icon_image(size):
    c = Canvas(size, size)
    emblem(c, size / 2, size / 2, size / 2 - 0.5, detail=size >= 32)
    return c.final()


def tray_image(size, state):
    """The emblem with a lamp for the play state (stopped has none)."""
    c = Canvas(size, size)
    emblem(c, size / 2, size / 2, size / 2 - 0.5, detail=size >= 32)
    if state != "stopped":
        r = size * 0.26
        bx, by = size - r - 0.5, size - r - 0.5
        colour = {"playing": P.LAMP_GREEN, "paused": P.LAMP_AMBER,
                  "recording": P.LAMP_RED}[state]
        c.fill(c.ellipse(bx, by, r + max(1, size / 16)), P.INK)
        c.fill(c.ellipse(bx, by, r), colour)
        symbol = {"playing": glyphs.play, "paused": glyphs.pause,
                  "recording": lambda c, x, y, g: c.ellipse(x, y, g * 0.28)}[state]
        c.fill(symbol(c, bx + (r * 0.08 if state == "playing" else 0), by, r * 1.3), P.INK)
    return c.final()


# Navigation bar ----------------------------------------------------------

NAV_SIZE = (84, 84)


def nav_cd(c, cx, cy, s, lit):
    disc = c.ellipse(cx, cy, s)
    c.fill(disc, c.linear(cx - s, cy - s, cx + s, cy + s, [
        (0, P.DISC_SHINE), (0.3, lighter(P.BRAND_LIGHT, 0.3)), (0.48, P.DISC_SILVER),
        (0.62, lighter(P.GOLD, 0.3)), (0.8, (230, 180, 255)), (1, P.DISC_SILVER)]))
    c.fill(c.ring(cx, cy, s, s - 1), darker(P.DISC_SILVER, 0.4))
    c.fill(c.ring(cx, cy, s * 0.36, s * 0.16), (170, 176, 186))
    c.fill(c.ellipse(cx, cy, s * 0.16), P.NAV_BACK)
    # A record button in front: this page records too.
    rx, ry, rr = cx + s * 0.62, cy + s * 0.55, s * 0.42
    c.fill(c.ellipse(rx, ry, rr + 1.5), P.INK)
    c.fill(c.ellipse(rx, ry, rr), c.radial(rx - rr * 0.3, ry - rr * 0.4, rr * 1.6,
                                            [(0, (255, 150, 130)), (1, (200, 20, 20))]))
    c.fill(glyphs.play(c, rx + rr * 0.08, ry, rr * 1.05), P.PAPER)


def nav_library(c, cx, cy, s, lit):
    # Three album spines on a shelf, and a note.
    colours = [(60, 120, 230), (240, 170, 40), (70, 190, 90), (220, 70, 70)]
    x = cx - s * 0.95
    widths = [0.34, 0.30, 0.38, 0.28]
    heights = [1.55, 1.35, 1.70, 1.45]
    base = cy + s * 0.85
    for colour, w, h in zip(colours, widths, heights):
        spine = c.rect(x, base - s * h, x + s * w, base, 1.5)
        c.fill(spine.grown(1), P.INK)
        c.fill(spine, c.linear(x, 0, x + s * w, 0, [(0, lighter(colour, 0.35)), (1, colour)]))
        c.fill(c.rect(x + 2, base - s * h + 4, x + s * w - 2, base - s * h + 6), P.CREAM, 0.7)
        x += s * w + 2
    c.fill(c.rect(cx - s * 1.05, base, cx + s * 1.05, base + 3, 1), (150, 156, 168))
    mark = glyphs.double_note(c, cx + s * 0.70, cy - s * 0.25, s * 1.0)
    c.fill(mark.grown(1.5), P.INK)
    c.fill(mark, P.GOLD)


def nav_search(c, cx, cy, s, lit):
    # A globe with a magnifying glass over it.
    gx, gy, gr = cx - s * 0.18, cy - s * 0.1, s * 0.80
    globe = c.ellipse(gx, gy, gr)
    c.fill(globe.grown(1), P.INK)
    c.fill(globe, c.radial(gx - gr * 0.3, gy - gr * 0.4, gr * 1.5,
                           [(0, (120, 220, 255)), (1, (20, 90, 170))]))
    land = (c.ellipse(gx - gr * 0.35, gy - gr * 0.2, gr * 0.35, gr * 0.45) |
            c.ellipse(gx + gr * 0.35, gy + gr * 0.3, gr * 0.40, gr * 0.30)) & globe
    c.fill(land, (90, 190, 90))
    c.fill((c.ring(gx, gy, gr * 0.5, gr * 0.42) | c.rect(gx - gr, gy - 0.6, gx + gr, gy + 0.6)) &
           globe, (255, 255, 255), 0.35)
    mx, my, mr = cx + s * 0.45, cy + s * 0.35, s * 0.42
    handle = c.line([(mx + mr * 0.7, my + mr * 0.7), (mx + mr * 1.6, my + mr * 1.6)], 5)
    c.fill(handle.grown(1), P.INK)
    c.fill(handle, (120, 70, 30))
    lens = c.ellipse(mx, my, mr)
    c.fill(lens.grown(1.2), P.INK)
    c.fill(c.ring(mx, my, mr, mr - 2.5), (200, 206, 216))
    c.fill(c.ellipse(mx, my, mr - 2.5), (220, 240, 255), 0.55)
    c.fill(glyphs.note(c, mx, my, mr * 1.2), P.INK)


def nav_picture(draw, caption, state):
    """One item picture: the symbol above its caption, on the bar's black
    (normal, hot) or on the selected item's blue."""
    width, height = NAV_SIZE
    back = P.NAV_SELECTED if state == "selected" else P.NAV_BACK
    c = Canvas(width, height, background=back)
    cx, cy, s = width / 2, 30, 18
    if state != "normal":
        glow = c.ellipse(cx, cy, s + 12)
        c.fill(glow, c.radial(cx, cy, s + 12, [(0, (90, 140, 255)), (1, back)]),
               0.85 if state == "hot" else 0.6)
    if state == "selected":
        c.fill(c.rect(0, 0, 3, height), P.GOLD)
    draw(c, cx, cy, s, state != "normal")
    lines = caption.split("\n")
    top = 60 if len(lines) == 1 else 56
    for i, line in enumerate(lines):
        colour = P.NAV_TEXT if state != "normal" else (214, 220, 232)
        if state == "selected":
            colour = lighter(P.GOLD, 0.45)
        c.fill(c.small_text(int(cx), top + i * 12, line, 11, "sans-bold", anchor="mt"), colour)
    return c.flat(back)


# Splash, wizard, badges --------------------------------------------------


def wordmark(c, x, y, size, colour, anchor="ls", shadow=None):
    mark = c.text(x, y, "Cantaro", size, "sans-bold-italic", anchor=anchor, spacing=size * 0.02)
    if shadow:
        c.fill(mark.shifted(0, size * 0.05), shadow, 0.6)
    c.fill(mark, colour)
    return mark


def splash():
    """A shaped splash: a panel with the emblem breaking out of its left end.
    The window takes the size of the shape's bounds, so the shape touches all
    four edges of the picture."""
    width, height = 420, 220
    c = Canvas(width, height)
    panel = c.rect(72, 38, width, height, (22, 0, 0, 22))
    c.fill(panel, P.BRAND_DEEP)
    inner = panel.grown(-2)
    c.fill(inner, c.linear(72, 38, width, height, [(0, (30, 44, 96)), (0.55, (14, 22, 56)),
                                                   (1, (8, 12, 32))]))
    # Sound waves fanning out behind the text.
    for i in range(7):
        wave = c.arc(110, 128, 120 + i * 26, -38, 38, 1.6) & inner
        c.fill(wave, P.BRAND_LIGHT, 0.22 - i * 0.025)
    c.fill(inner - inner.shifted(0, 2), (255, 255, 255), 0.18)
    emblem(c, 95, 95, 95)
    wordmark(c, 204, 128, 50, (255, 255, 255), shadow=(0, 0, 0))
    c.fill(c.rect(208, 142, 396, 144), P.GOLD)
    c.fill(c.small_text(208, 152, "Play  \u2022  Record  \u2022  Organise", 13, "sans-bold"),
           lighter(P.BRAND_LIGHT, 0.4))
    c.fill(c.small_text(396, 184, "Version 1.0", 11, "sans", anchor="ra"), (150, 164, 200))
    image = c.keyed(P.KEY)
    bounds = Image.new("L", image.size)
    bounds.putdata([0 if p == P.KEY else 255 for p in image.getdata()])
    if bounds.getbbox() != (0, 0, width, height):
        raise SystemExit(f"splash: the shape's bounds are {bounds.getbbox()}, not the picture")
    return image


def wizard_side():
    width, height = 164, 314
    c = Canvas(width, height)
    c.fill(c.full(), c.linear(0, 0, width * 0.4, height, [(0, (34, 74, 170)), (0.6, (14, 28, 80)),
                                                          (1, (6, 12, 36))]))
    for i in range(9):
        wave = c.arc(82, 96, 40 + i * 22, 0, 360, 1.5)
        c.fill(wave, P.BRAND_LIGHT, 0.18 - i * 0.015)
    emblem(c, 82, 96, 50)
    wordmark(c, 82, 204, 30, (255, 255, 255), anchor="ms", shadow=(0, 0, 0))
    c.fill(c.rect(36, 214, 128, 216), P.GOLD)
    for i, word in enumerate(("Play", "Record", "Organise")):
        c.fill(c.small_text(82, 232 + i * 17, word, 12, "sans-bold", anchor="mt"),
               lighter(P.BRAND_LIGHT, 0.35))
    return c.flat((0, 0, 0))


def powered_by():
    """The About dialog's badge (its corner colour is made the 3-D face)."""
    width, height = 128, 40
    c = Canvas(width, height)
    plate = c.rect(0, 0, width, height, 7)
    c.fill(plate, P.BRAND_DEEP)
    c.fill(c.rect(1, 1, width - 1, height - 1, 6), c.vertical(0, height, [
        (0, (40, 70, 150)), (1, (10, 22, 64))]))
    c.fill(c.small_text(40, 4, "powered by", 10, "sans"), (190, 204, 236))
    c.fill(c.small_text(39, 15, "VellAudio", 16, "sans-bold-italic"), (255, 255, 255))
    for i in range(5):
        h = (5, 11, 17, 11, 7)[i]
        c.fill(c.rect(10 + i * 5, 20 - h / 2, 13 + i * 5, 20 + h / 2, 1.2), P.GOLD)
    return c.keyed(P.KEY)


def search_logo():
    """The Music Search page's picture until a partner's logo loads."""
    width, height = 70, 22
    c = Canvas(width, height, background=P.BRAND_DEEP)
    c.fill(c.rect(1, 1, width - 1, height - 1, 2), c.vertical(1, height, [
        (0, (44, 96, 200)), (1, (16, 40, 110))]))
    lens = c.ring(10, 9.5, 5.2, 3.4)
    c.fill(lens | c.line([(13.5, 13), (17, 17)], 2.4), P.GOLD)
    c.fill(c.small_text(21, 1, "Music", 10, "sans-bold"), (255, 255, 255))
    c.fill(c.small_text(21, 11, "Search", 9, "sans"), lighter(P.BRAND_LIGHT, 0.5))
    return c.flat(P.BRAND_DEEP)


def retailer():
    """A shopping bag with a note, above the link's text, on black."""
    width, height = 40, 26
    c = Canvas(width, height, background=(0, 0, 0))
    bag = c.polygon([(10, 9), (30, 9), (32, 25), (8, 25)])
    handle = c.arc(20, 9, 5.5, 180, 360, 1.8)
    c.fill(handle, P.GREY_LIGHT)
    c.fill(bag, c.vertical(9, 25, [(0, P.GOLD), (1, P.GOLD_DEEP)]))
    c.fill(bag - bag.shifted(0, 1.5), (255, 255, 255), 0.4)
    c.fill(glyphs.note(c, 20, 17.5, 11), P.BRAND_DEEP)
    return c.flat((0, 0, 0))


# Animations --------------------------------------------------------------


def spinning_disc(c, cx, cy, r, angle, waves=0.0):
    """A disc whose highlight turns with angle (radians)."""
    c.fill(c.ellipse(cx, cy, r), (110, 118, 130))
    face = c.ellipse(cx, cy, r - 0.8)
    dx, dy = math.cos(angle) * r, math.sin(angle) * r
    c.fill(face, c.linear(cx - dx, cy - dy, cx + dx, cy + dy, [
        (0, (150, 160, 176)), (0.42, (225, 232, 242)), (0.5, (255, 255, 255)),
        (0.58, (160, 220, 255)), (1, (150, 160, 176))]))
    c.fill(c.ellipse(cx, cy, r * 0.30), (60, 64, 72))
    c.fill(c.ellipse(cx, cy, r * 0.14), (0, 0, 0))


def lookup_large(frame, count=12):
    """32 x 20: a turning disc sending waves to the right."""
    c = Canvas(32, 20, background=P.LCD)
    spinning_disc(c, 9, 10, 8.5, frame * 2 * math.pi / count)
    phase = frame / count
    for i in range(3):
        t = (phase + i / 3) % 1.0
        wave = c.arc(9, 10, 11 + t * 14, -40, 40, 1.6) & c.rect(18, 0, 32, 20)
        c.fill(wave, P.LAMP_CYAN, max(0.0, 1.0 - t) * 0.9)
    return c.flat(P.LCD)


def lookup_small(frame, count=10):
    c = Canvas(14, 14, background=P.LCD)
    spinning_disc(c, 7, 7, 6.5, frame * 2 * math.pi / count)
    return c.flat(P.LCD)


def vertical_strip(frames):
    out = Image.new("RGB", (frames[0].width, sum(f.height for f in frames)))
    y = 0
    for f in frames:
        out.paste(f, (0, y))
        y += f.height
    return out


IMPORT_SIZE = (240, 48)
IMPORT_FRAMES = 16


def import_frame(frame, back):
    """Music files flying from a folder into the library's shelf."""
    width, height = IMPORT_SIZE
    c = Canvas(width, height, background=back)
    # The folder on the left.
    fx, fy = 14, 12
    body = c.polygon([(fx, fy), (fx + 12, fy), (fx + 15, fy + 3), (fx + 34, fy + 3),
                      (fx + 34, fy + 28), (fx, fy + 28)])
    c.fill(body.grown(1), P.INK)
    c.fill(body, P.FOLDER_DEEP)
    front = c.polygon([(fx, fy + 9), (fx + 34, fy + 9), (fx + 34, fy + 28), (fx, fy + 28)])
    c.fill(front, c.vertical(fy + 9, fy + 28, [(0, P.FOLDER), (1, P.FOLDER_DEEP)]))
    # The library shelf on the right.
    sx = width - 56
    colours = [(60, 120, 230), (240, 170, 40), (70, 190, 90), (220, 70, 70), (150, 90, 210)]
    for i, colour in enumerate(colours):
        h = (28, 24, 30, 26, 22)[i]
        spine = c.rect(sx + i * 9, 40 - h, sx + i * 9 + 7, 40, 1)
        c.fill(spine.grown(1), P.INK)
        c.fill(spine, colour)
    c.fill(c.rect(sx - 3, 40, sx + 47, 43, 1), (110, 116, 128))
    # Three notes on an arc, evenly spaced in time.
    x0, x1 = fx + 30, sx + 6
    for k in range(3):
        t = ((frame / IMPORT_FRAMES) + k / 3) % 1.0
        x = x0 + (x1 - x0) * t
        y = 26 - math.sin(t * math.pi) * 20
        size = 12 + math.sin(t * math.pi) * 4
        mark = glyphs.note(c, x, y, size)
        c.fill(mark.grown(1), P.INK)
        c.fill(mark, P.NOTE_BLUE if k != 1 else P.GREEN)
    # Hard edges: with a transparent animation control the back colour drops out cleanly.
    return c.keyed(back)

"""The five Compact-mode skins, 420 x 69. The window takes the shape of every
pixel that is not the key colour, so each skin is a silhouette of its own,
cut hard, around the same fixed places: the emblem (the logo that opens the
home page), the transport keys in their well, the caption keys, and the two
status displays in their bezel."""

import palette as P
import pictures
from canvas import Canvas

WIDTH, HEIGHT = 420, 69

# Places the window puts its controls (left, top, right, bottom).
LOGO = (7, 4, 39, 32)
TRANSPORT = (75, 3, 283, 31)
SOURCE = (300, 3, 364, 31)
CLOSE = (396, 5, 406, 15)
MINIMIZE = (406, 15, 416, 25)
NORMAL = (388, 28, 413, 48)
PLAY_STATUS = (61, 39, 350, 53)
REC_STATUS = (41, 54, 370, 69)
KEYS = [TRANSPORT, SOURCE, CLOSE, MINIMIZE, NORMAL]


class Skin:
    """name, silhouette(c) -> mask, and the finish of the surfaces."""

    def __init__(self, name, silhouette, body, rim, well, bezel, ink, highlight,
                 wordmark_at=(32, 48), texture=None, ornament=None, face="sans-bold-italic"):
        self.name = name
        self.silhouette = silhouette
        self.body = body
        self.rim = rim
        self.well = well
        self.bezel = bezel
        self.ink = ink
        self.highlight = highlight
        self.wordmark_at = wordmark_at
        self.texture = texture
        self.ornament = ornament
        self.face = face


def _bezel(c):
    outer = c.rect(PLAY_STATUS[0] - 2, PLAY_STATUS[1] - 2, PLAY_STATUS[2] + 2, PLAY_STATUS[3] + 2,
                   3)
    outer |= c.rect(REC_STATUS[0] - 2, REC_STATUS[1] - 2, REC_STATUS[2] + 2, HEIGHT + 4, 3)
    return outer


def _window(c, rect, grow=0, radius=0):
    left, top, right, bottom = rect
    return c.rect(left - grow, top - grow, right + grow, bottom + grow, radius)


def paint(skin):
    c = Canvas(WIDTH, HEIGHT)
    shape = skin.silhouette(c)
    c.fill(shape, skin.rim)
    body = shape.grown(-1)
    c.fill(body, skin.body(c))
    if skin.texture:
        skin.texture(c, body)
    # Light from above: a bright top edge, a dark lower edge.
    c.fill(body - body.shifted(0, 1.5), (255, 255, 255), skin.highlight)
    c.fill(body - body.shifted(0, -1.5), (0, 0, 0), 0.30)
    # Ornaments lie under the wells and plates, so that none crosses a key.
    if skin.ornament:
        skin.ornament(c, body)

    # The well the transport keys sit in, and the plate of the caption keys.
    for rect in (TRANSPORT, SOURCE):
        well = _window(c, rect, 2, 6)
        c.fill(well, skin.well)
        c.fill(well - well.shifted(0, 1.5), (0, 0, 0), 0.5)
        c.fill(well.shifted(0, 1) - well, (255, 255, 255), skin.highlight * 0.8)
    plate = (c.rect(385, 2, WIDTH, 51, 6) & body.grown(-2)) | _window(c, NORMAL, 2, 4) & shape
    plate |= (_window(c, CLOSE, 2, 3) | _window(c, MINIMIZE, 2, 3)) & shape
    c.fill(plate, skin.well, 0.85)
    c.fill(plate - plate.shifted(0, 1.5), (0, 0, 0), 0.45)

    # The status displays' bezel: dark glass with a bright lip.
    bezel = _bezel(c) & shape
    c.fill(bezel, skin.bezel)
    c.fill(bezel - bezel.shifted(0, 1), (255, 255, 255), 0.25)
    c.fill(_window(c, PLAY_STATUS) | _window(c, REC_STATUS), P.LCD)

    pictures.emblem(c, 23, 18, 14)
    x, y = skin.wordmark_at
    mark = c.text(x, y, "Cantaro", 12, skin.face, anchor="ms")
    c.fill(mark.shifted(0, 1), (255, 255, 255) if sum(skin.ink) < 300 else (0, 0, 0), 0.35)
    c.fill(mark, skin.ink)
    return c, shape


def render(skin):
    c, shape = paint(skin)
    return c.keyed(P.KEY)


# Silhouettes -----------------------------------------------------------------


def _tab(c, radius=(0, 0, 8, 8), left=33, right=379, top=44):
    return c.rect(left, top, right, HEIGHT, radius)


def steel_shape(c):
    """A machined slab with chamfered corners and a display drawer below."""
    return c.polygon([(7, 0), (413, 0), (420, 7), (420, 48), (414, 54), (377, 54), (377, 65),
                      (373, 69), (39, 69), (35, 65), (35, 54), (6, 54), (0, 48), (0, 7)])


def jazz_shape(c):
    """A pill, round round the emblem and softer at the caption keys; the
    display hangs below it."""
    return c.rect(0, 0, WIDTH, 58, (29, 16, 16, 29)) | _tab(c)


def lime_shape(c):
    """A bubble round the emblem joined to a soft bar."""
    return (c.ellipse(29, 30, 30) | c.rect(22, 2, WIDTH, 52, (0, 14, 14, 0)) |
            _tab(c, (0, 0, 10, 10), 35, 377, 40))


def red_shape(c):
    """A wedge: slanted left side, a clipped right corner, a tapered display."""
    body = c.polygon([(0, 0), (WIDTH, 0), (WIDTH, 50), (413, 57), (10, 57)])
    tab = c.polygon([(26, 46), (386, 46), (375, 69), (37, 69)])
    return body | tab


def purple_shape(c):
    """A leaf: two large opposite corners, two small ones."""
    return c.rect(0, 0, WIDTH, 56, (26, 6, 26, 6)) | _tab(c, (0, 0, 8, 3), 35, 377, 42)


# Finishes ------------------------------------------------------------------


def brushed(c, body):
    c.fill(body, c.noise((128, 128, 128), 30, seed=212, streak=48), 0.16)


def grain(c, body):
    c.fill(body, c.noise((128, 128, 128), 24, seed=228, streak=1), 0.10)


def slots(c, body):
    for i in range(5):
        x = 47 + i * 5
        slot = c.rect(x, 6, x + 2, 30, 1)
        c.fill(slot, (40, 44, 50))
        c.fill(slot.shifted(0.8, 0.8) - slot, (255, 255, 255), 0.5)
    for (x, y) in ((363, 34), (376, 34), (363, 47), (376, 47)):
        c.fill(c.ellipse(x, y, 3), (120, 126, 134))
        c.fill(c.ellipse(x, y, 2.2), c.linear(x - 2, y - 2, x + 2, y + 2,
                                              [(0, (230, 234, 240)), (1, (110, 116, 126))]))
        c.fill(c.line([(x - 1.5, y + 1.5), (x + 1.5, y - 1.5)], 0.7), (70, 74, 82))


def pinstripe(c, body):
    line = body.grown(-2) - body.grown(-3)
    c.fill(line, P.LAMP_CYAN, 0.55)
    for i, (x, y) in enumerate(((48, 10), (58, 20), (50, 27), (64, 8), (362, 38), (372, 46),
                                (358, 48))):
        r = 1.6 if i % 2 else 1.1
        c.fill(c.ellipse(x, y, r * 2), P.LAMP_CYAN, 0.15)
        c.fill(c.ellipse(x, y, r), (200, 240, 255))


def gloss(c, body):
    shine = body & c.rect(0, 0, WIDTH, 22)
    c.fill(shine, c.vertical(0, 22, [(0, (255, 255, 255)), (1, (190, 240, 120))]), 0.35)


def bubbles(c, body):
    for x, y, r in ((50, 12, 4), (62, 24, 3), (48, 28, 2.2), (368, 36, 4.5), (358, 46, 2.5),
                    (377, 47, 2)):
        ball = c.ellipse(x, y, r)
        c.fill(ball, (60, 150, 30), 0.55)
        c.fill(c.ellipse(x - r * 0.3, y - r * 0.35, r * 0.45), (255, 255, 255), 0.8)


def grille(c, body):
    """Amplifier cloth in two panels, edged with chrome piping."""
    for area, (x0, y0) in ((c.rect(43, 5, 70, 31, 3), (43, 5)), (c.rect(358, 31, 381, 52, 3),
                                                                 (358, 31))):
        c.fill(area, (26, 20, 20))
        weave = c.empty()
        for k in range(0, 60, 3):
            weave |= c.line([(x0 + k - 30, y0), (x0 + k, y0 + 30)], 0.9, round_caps=False)
            weave |= c.line([(x0 + k, y0), (x0 + k - 30, y0 + 30)], 0.9, round_caps=False)
        c.fill(weave & area, (120, 96, 90), 0.55)
        c.fill(area - area.shifted(0, 1.5), (0, 0, 0), 0.6)
        c.fill(area.grown(1) - area, (230, 232, 236), 0.75)
    piping = body.grown(-2) - body.grown(-3)
    c.fill(piping, (235, 235, 240), 0.6)


def sheen(c, body):
    c.fill(body & c.ellipse(300, -30, 160, 60), (255, 180, 240), 0.18)


def sparkles(c, body):
    for x, y, r in ((50, 10, 4.5), (63, 25, 3), (47, 27, 2.2), (366, 38, 5), (378, 48, 2.5),
                    (356, 49, 2)):
        star = c.polygon([(x, y - r), (x + r * 0.22, y - r * 0.22), (x + r, y),
                          (x + r * 0.22, y + r * 0.22), (x, y + r), (x - r * 0.22, y + r * 0.22),
                          (x - r, y), (x - r * 0.22, y - r * 0.22)])
        c.fill(c.ellipse(x, y, r * 0.6), (255, 200, 255), 0.3)
        c.fill(star, (255, 236, 255))


# The five schemes, in scheme order ------------------------------------------


def _vertical(stops):
    return lambda c: c.vertical(0, HEIGHT, stops)


def _diagonal(stops):
    return lambda c: c.linear(0, 0, WIDTH * 0.25, HEIGHT * 1.4, stops)


SCHEMES = [
    Skin("Stainless Steel", steel_shape,
         _vertical([(0, (222, 226, 232)), (0.45, (176, 182, 190)), (1, (118, 124, 134))]),
         rim=(52, 56, 64), well=(34, 36, 42), bezel=(22, 24, 28), ink=(58, 62, 70),
         highlight=0.6, wordmark_at=(30, 49), texture=brushed, ornament=slots),
    Skin("Jazz Club Blue", jazz_shape,
         _vertical([(0, (44, 70, 150)), (0.5, (20, 34, 86)), (1, (8, 14, 40))]),
         rim=(4, 8, 26), well=(6, 10, 28), bezel=(150, 116, 40), ink=(255, 204, 90),
         highlight=0.35, wordmark_at=(35, 49), ornament=pinstripe, face="serif-bold-italic"),
    Skin("Lime Green", lime_shape,
         _vertical([(0, (206, 250, 110)), (0.5, (140, 214, 44)), (1, (72, 150, 20))]),
         rim=(28, 74, 10), well=(18, 46, 8), bezel=(24, 60, 12), ink=(24, 70, 10),
         highlight=0.55, wordmark_at=(31, 49), texture=gloss, ornament=bubbles),
    Skin("Rockin Red", red_shape,
         _diagonal([(0, (236, 60, 56)), (0.5, (176, 18, 26)), (1, (96, 6, 12))]),
         rim=(40, 4, 6), well=(24, 8, 10), bezel=(20, 20, 22), ink=(245, 245, 250),
         highlight=0.4, wordmark_at=(35, 50), texture=grain, ornament=grille),
    Skin("Purple Passion", purple_shape,
         _diagonal([(0, (190, 110, 230)), (0.5, (112, 46, 168)), (1, (52, 16, 92))]),
         rim=(34, 8, 60), well=(30, 10, 52), bezel=(40, 14, 70), ink=(255, 226, 250),
         highlight=0.45, wordmark_at=(31, 49), texture=sheen, ornament=sparkles),
]


def contains(mask_image, rect, corner=3):
    """Whether the skin keeps every pixel of a control's place (its corners
    may fall outside by the keys' own rounding)."""
    left, top, right, bottom = rect
    for y in range(top, bottom):
        for x in range(left, right):
            in_corner = ((x - left < corner or right - 1 - x < corner) and
                         (y - top < corner or bottom - 1 - y < corner))
            if not in_corner and mask_image.getpixel((x, y)) == P.KEY:
                return False
    return True


def check(name, image):
    for rect in KEYS + [PLAY_STATUS, REC_STATUS, LOGO]:
        corner = 0 if rect in (PLAY_STATUS, REC_STATUS) else (9 if rect == LOGO else 3)
        if not contains(image, rect, corner):
            raise SystemExit(f"skin {name}: the place {rect} is cut by the silhouette")

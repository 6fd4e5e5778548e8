"""Small pictures: the 16 x 16 library pictures of the tree and the lists, the
list's cursor and check-box cells and header pictures, the status displays'
marks and format badges, and the navigation bar's marks.

They appear on white lists, on the highlight colour and on the black status
displays, so each has a dark outline of its own and is cut hard against the
key colour."""
from PIL import Image

import glyphs
import palette as P
from canvas import Canvas


def outlined(c, shape, fill, outline=P.INK, weight=1.0, paint=None):
    """A shape with a dark rim around it; paint (an image) overrides fill."""
    c.fill(shape.grown(weight), outline)
    c.fill(shape, paint if paint is not None else fill)


def shine(c, shape, amount=0.35):
    """Lightens the upper part of a shape."""
    top = shape & c.rect(0, 0, c.width, c.height * 0.45)
    c.fill(top, (255, 255, 255), amount)


def icon16(draw):
    c = Canvas(16, 16)
    draw(c)
    return c.keyed(P.KEY)


# Library pictures ----------------------------------------------------------


def note_icon(c, colour=P.NOTE_BLUE):
    shape = glyphs.note(c, 8.5, 8, 13)
    outlined(c, shape, colour)
    shine(c, shape, 0.25)


def track(c):
    note_icon(c)


def all_tracks(c):
    shape = glyphs.double_note(c, 8, 8, 14)
    outlined(c, shape, P.NOTE_BLUE)
    shine(c, shape, 0.25)


def sheet_body(c, x0, y0, x1, y1, paper=P.PAPER):
    fold = 3.5
    page = c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    outlined(c, page, paper)
    corner = c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    c.fill(corner, P.PAPER_SHADE)
    return page


def playlist(c):
    sheet_body(c, 2.5, 1.5, 12.5, 14.5)
    for i in range(3):
        c.fill(c.rect(4.5, 5 + i * 2.5, 10.5, 6 + i * 2.5), P.GREY)
    mark = glyphs.note(c, 11.5, 10.5, 8)
    outlined(c, mark, P.NOTE_BLUE)


def entry(c):
    for i in range(3):
        c.fill(c.rect(1.5, 4 + i * 3.5, 4.5, 6 + i * 3.5), P.GREY if i != 1 else P.INK)
    shape = glyphs.note(c, 10, 8, 12)
    outlined(c, shape, P.GREEN)
    shine(c, shape, 0.25)


def new_playlist(c):
    sheet_body(c, 1.5, 1.5, 11.5, 14.5)
    for i in range(3):
        c.fill(c.rect(3.5, 5 + i * 2.5, 9.5, 6 + i * 2.5), P.GREY)
    badge = c.ellipse(11.5, 11.5, 4.2)
    outlined(c, badge, P.GREEN)
    c.fill(glyphs.plus(c, 11.5, 11.5, 7, 0.26), P.PAPER)


def folder(c, colour=P.FOLDER, deep=P.FOLDER_DEEP):
    back = c.polygon([(1.5, 3.5), (6, 3.5), (7.5, 5), (14.5, 5), (14.5, 13.5), (1.5, 13.5)])
    outlined(c, back, deep)
    front = c.polygon([(1.5, 7), (14.5, 7), (14.5, 13.5), (1.5, 13.5)])
    c.fill(front, c.vertical(7, 13.5, [(0, colour), (1, deep)]))
    c.fill(front - front.shifted(0, 1), (255, 255, 255), 0.5)


def playlists(c):
    folder(c)
    sheet = c.rect(4, 1.5, 12, 8)
    outlined(c, sheet, P.PAPER)
    c.fill(c.rect(5.5, 3.5, 10.5, 4.5), P.GREY)
    folder_front = c.polygon([(1.5, 7), (14.5, 7), (14.5, 13.5), (1.5, 13.5)])
    c.fill(folder_front, c.vertical(7, 13.5, [(0, P.FOLDER), (1, P.FOLDER_DEEP)]))
    c.fill(folder_front.grown(1) - folder_front.grown(0) - c.rect(0, 0, 16, 6.5), P.INK)
    c.fill(folder_front - folder_front.shifted(0, 1), (255, 255, 255), 0.5)


def group(colour):
    def draw(c):
        sheet_body(c, 4.5, 1.5, 14.5, 11.5, P.PAPER_SHADE)
        sheet_body(c, 1.5, 4.5, 11.5, 14.5, colour)
        mark = glyphs.note(c, 6.8, 9.5, 9)
        c.fill(mark.grown(0.6), P.PAPER)
        c.fill(mark, P.INK)
    return draw


def library(c):
    """A drive box with a disc on it: the music stored on the disk."""
    box = c.rect(1.5, 8.5, 14.5, 14.5, 1.5)
    outlined(c, box, P.DRIVE, paint=c.vertical(8.5, 14.5, [(0, P.GREY_LIGHT), (1, P.DRIVE_DEEP)]))
    c.fill(c.rect(3, 11, 9, 12), P.DRIVE_DEEP)
    c.fill(c.ellipse(12, 11.5, 1.2), P.LAMP_GREEN)
    disc = c.ellipse(8, 5.2, 6.2, 3.8)
    outlined(c, disc, P.DISC_SILVER, paint=c.linear(2, 1, 14, 9, [
        (0, P.DISC_SHINE), (0.45, P.BRAND_LIGHT), (0.55, P.DISC_SILVER), (1, P.GOLD)]))
    c.fill(c.ellipse(8, 5.2, 1.6, 1.0), P.INK)


def album(c):
    disc = c.ellipse(8, 8, 6.8)
    paint = c.linear(2, 2, 14, 14, [(0, P.DISC_SHINE), (0.35, P.BRAND_LIGHT),
                                    (0.5, P.DISC_SILVER), (0.7, P.GOLD), (1, P.DISC_SILVER)])
    outlined(c, disc, P.DISC_SILVER, paint=paint)
    c.fill(c.ring(8, 8, 3.0, 1.6), P.GREY_LIGHT)
    c.fill(c.ellipse(8, 8, 1.6), P.INK)


def artist(c):
    head = c.ellipse(7, 5, 3.3)
    body = c.rect(1.5, 9.5, 12.5, 17, (5, 5, 0, 0))
    outlined(c, body, P.NOTE_BLUE, paint=c.vertical(9, 15, [(0, P.BRAND_LIGHT), (1, P.BRAND)]))
    outlined(c, head, P.SKIN_TONE)
    mic = c.ellipse(12.5, 6.5, 2.0)
    stick = c.line([(12.5, 8), (11, 12.5)], 1.4)
    outlined(c, stick, P.GREY)
    outlined(c, mic, P.GREY_LIGHT)


def genre(c):
    """A guitar."""
    lower = c.ellipse(5.5, 11, 4.2)
    upper = c.ellipse(8.3, 7.8, 3.0)
    body = lower | upper
    neck = c.line([(8.5, 8.5), (14, 2.5)], 1.8, round_caps=False)
    outlined(c, neck, P.WOOD_DEEP)
    outlined(c, body, P.WOOD, paint=c.radial(5, 9, 7, [(0, P.GOLD), (1, P.WOOD)]))
    c.fill(c.ellipse(6.3, 10.2, 1.3), P.INK)
    c.fill(c.line([(4, 13), (13.5, 3)], 0.5, round_caps=False), P.CREAM, 0.8)


def grouping(c):
    """Index cards in three colours: tracks sorted into groups."""
    for i, colour in enumerate((P.GREEN, P.NOTE_BLUE, P.FOLDER)):
        y = 2 + i * 3.6
        card = c.rect(1.5 + i * 1.5, y, 10.5 + i * 2, y + 6, 1)
        outlined(c, card, colour)
        c.fill(card - card.shifted(0, 1), (255, 255, 255), 0.5)


def recording(c):
    c.fill(c.ellipse(8, 8, 6.6), P.INK)
    c.fill(c.ellipse(8, 8, 5.8), (255, 255, 255))
    dot = c.ellipse(8, 8, 4.4)
    c.fill(dot, c.radial(7, 6.5, 5, [(0, (255, 140, 120)), (1, P.RED)]))


# List cells and headers ----------------------------------------------------


def cursor_cells():
    """Six 20 x 14 cells: none, the play cursor and the hover mark, each
    followed by its disabled form."""
    cells = []
    for kind in ("none", "cursor", "hover"):
        for disabled in (False, True):
            c = Canvas(20, 14)
            if kind != "none":
                tri = glyphs.play(c, 10, 7, 11)
                if kind == "cursor":
                    fill = P.GREY_LIGHT if disabled else P.GREEN
                    outlined(c, tri, fill, outline=P.GREY if disabled else P.INK)
                else:
                    rim = P.GREY_LIGHT if disabled else P.GREEN
                    c.fill(tri.grown(1) - tri.grown(-0.3), rim)
            cells.append(c.keyed(P.KEY))
    return _row(cells)


def check_cells():
    """Eight 12 x 12 boxes: clear, checked, pressed while clear, pressed while
    checked, each followed by its disabled form. Plain colours: the list that
    holds them has 256 colours."""
    cells = []
    for ticked, pressed in ((False, False), (True, False), (False, True), (True, True)):
        for disabled in (False, True):
            c = Canvas(12, 12)
            border = P.WEB_GREY if disabled else P.WEB_DARK
            face = (P.WEB_GREY if pressed else (204, 204, 204)) if disabled else (
                (204, 204, 204) if pressed else P.WEB_WHITE)
            c.fill(c.rect(0.5, 0.5, 11.5, 11.5), border)
            c.fill(c.rect(1.5, 1.5, 10.5, 10.5), face)
            if ticked:
                mark = c.line([(3.2, 6.0), (5.0, 8.2), (8.8, 3.6)], 1.7, round_caps=False)
                c.fill(mark, P.WEB_GREY if disabled else P.WEB_GREEN)
            cells.append(_hard(c))
    return _row(cells)


def _hard(c):
    """No grey edges: every pixel is one of the plain colours."""
    return c.final().convert("RGB").point(lambda v: 0 if v < 26 else (
        255 if v > 229 else int(round(v / 51.0)) * 51))


def _row(cells):
    out = Image.new("RGB", (sum(cell.width for cell in cells), cells[0].height), P.KEY)
    x = 0
    for cell in cells:
        out.paste(cell, (x, 0))
        x += cell.width
    return out


def header_check(c):
    c.fill(c.rect(1.5, 1.5, 10.5, 10.5), P.INK)
    c.fill(c.rect(2.5, 2.5, 9.5, 9.5), P.PAPER)
    c.fill(c.line([(3.6, 6.0), (5.2, 7.8), (8.6, 3.8)], 1.5, round_caps=False), P.GREEN)


def header_cursor(c):
    outlined(c, glyphs.play(c, 6.2, 6, 9), P.GREEN)


def icon12(draw):
    c = Canvas(12, 12)
    draw(c)
    return c.keyed(P.KEY)


# Status displays (always black behind) ------------------------------------


def status_mark(draw, width=12, height=12):
    c = Canvas(width, height)
    draw(c)
    return c.flat(P.LCD)


def lamp(c, shape, colour):
    c.fill(shape.grown(1).blurred(1.0), colour, 0.45)
    c.fill(shape, colour)
    c.fill(shape & c.rect(0, 0, c.width, c.height * 0.45), (255, 255, 255), 0.35)


def state_playing(c):
    lamp(c, glyphs.play(c, 6.3, 6, 10), P.LCD_LABEL)


def state_paused(c):
    lamp(c, glyphs.pause(c, 6, 6, 10), P.LAMP_AMBER)


def state_recording(c):
    lamp(c, c.ellipse(6, 6, 4.2), P.LAMP_RED)


def state_lookup(c):
    """A globe: the disc's names come from the network."""
    globe = c.ellipse(6, 6, 4.8)
    lines = (c.ellipse(6, 6, 4.8) - c.ellipse(6, 6, 3.9)) | c.rect(1, 5.6, 11, 6.4) | (
        c.ellipse(6, 6, 2.3, 4.8) - c.ellipse(6, 6, 1.5, 4.0))
    c.fill(globe, (10, 60, 80))
    c.fill(lines & globe, P.LAMP_CYAN)


def separator(c):
    c.fill(c.rect(2, 1, 3, 11), P.LCD_DIM, 0.8)


def stereo(c):
    """Two interlaced rings."""
    c.fill(c.ring(5.5, 6, 4.3, 3.1), P.LCD_LABEL)
    c.fill(c.ring(10.5, 6, 4.3, 3.1), P.LCD_LABEL)


def format_badge(text, colour, ink=P.WEB_WHITE):
    """A 30 x 12 label for the kind of file that plays (256-colour list)."""
    c = Canvas(30, 12)
    c.fill(c.rect(0, 0, 30, 12, 2), colour)
    c.fill(c.small_text(15, 6, text, 10, "narrow-bold", anchor="mm", smooth=False), ink)
    return _badge_pixels(c)


def _badge_pixels(c):
    """Hard against the key; the letters have no grey edge already."""
    out = c.final()
    pixels = []
    for r, g, b, a in out.getdata():
        pixels.append(P.KEY if a < 128 else (r, g, b))
    image = Image.new("RGB", out.size)
    image.putdata(pixels)
    return image


# Navigation marks (over the bar's black or its dark blue) -------------------


def nav_mark(symbol, colour):
    c = Canvas(16, 16)
    badge = c.ellipse(8, 8, 7.2)
    c.fill(badge, P.INK)
    c.fill(c.ellipse(8, 8, 6.3), c.radial(7, 6, 7, [(0, tuple(min(255, v + 70) for v in colour)),
                                                    (1, colour)]))
    c.fill(symbol(c), P.PAPER)
    return c.keyed(P.KEY, matte=P.NAV_BACK)


def mark_playing():
    return nav_mark(lambda c: glyphs.play(c, 8.6, 8, 8), (30, 150, 50))


def mark_recording():
    return nav_mark(lambda c: c.ellipse(8, 8, 2.8), (200, 30, 30))


# Cursors (32 x 32, with alpha) -------------------------------------------


def hand_cursor():
    """A pointing hand for links; the hot spot is the fingertip."""
    c = Canvas(32, 32)
    finger = c.rect(9, 1, 14, 17, 2.5)
    palm = c.rect(7, 12, 23, 28, (2, 3, 5, 5))
    knuckles = c.rect(13.5, 11, 18.5, 17, 2.5) | c.rect(18, 12, 23, 18, 2.5)
    thumb = c.polygon([(7, 17), (3, 14.5), (1.5, 16.5), (6, 23), (8, 23)])
    hand = finger | palm | knuckles | thumb
    c.fill(hand.grown(1), (0, 0, 0))
    c.fill(hand, (255, 255, 255))
    for x in (13.5, 18):
        c.fill(c.rect(x, 14, x + 0.9, 18), (0, 0, 0))
    c.fill(c.rect(9, 25, 21, 28, (0, 0, 4, 4)) & palm, (210, 214, 222))
    return c.final(), (11, 1)


def splitter_cursor():
    """Two bars between two arrows: drag the divider sideways."""
    c = Canvas(32, 32)
    bars = c.rect(13, 5, 15, 27) | c.rect(17, 5, 19, 27)
    arrows = (c.polygon([(2, 16), (8, 10), (8, 14), (12, 14), (12, 18), (8, 18), (8, 22)]) |
              c.polygon([(30, 16), (24, 10), (24, 14), (20, 14), (20, 18), (24, 18), (24, 22)]))
    shape = bars | arrows
    c.fill(shape.grown(1), (255, 255, 255))
    c.fill(shape, (0, 0, 0))
    return c.final(), (16, 16)

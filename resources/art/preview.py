"""Pictures for looking at the artwork: a contact sheet of every piece, and
mock-ups of the main window in Normal mode and in Compact mode with each
colour scheme, composed the way the window composes them."""
import os

from PIL import Image, ImageDraw

import catalogue
import fonts
import keys
import palette as P
import skins

DESKTOP = (58, 110, 165)
TILE_BACK = (236, 236, 236)


def _mask(image):
    m = Image.new("L", image.size)
    m.putdata([0 if p == P.KEY else 255 for p in image.convert("RGB").getdata()])
    return m


def _paste_keyed(target, image, x, y):
    target.paste(image, (x, y), _mask(image))


def _text(draw, xy, text, colour, size=11, face="sans", anchor="la"):
    draw.text(xy, text, font=fonts.load(face, size), fill=colour, anchor=anchor)


def _face(strip, row, state, width, height):
    """Cuts one face out of a strip, as the buttons do."""
    y = 0
    for _, (w, h), _, _ in keys.TRANSPORT_ROWS[:row]:
        y += h + 1
    x = keys.FACES.index(state) * (width + 1)
    return strip.crop((x, y, x + width, y + height))


# Contact sheet -------------------------------------------------------------


def contact_sheet(drawn):
    tiles = []
    for art in catalogue.CATALOGUE:
        picture = drawn[art.name]
        if art.kind == catalogue.ICON:
            pictures = [p for p in picture]
        elif art.kind == catalogue.CURSOR:
            pictures = [picture[0]]
        elif art.kind == catalogue.AVI:
            pictures = picture[::4]
        else:
            pictures = [picture]
        zoom = 2 if max(pictures[0].size) <= 120 else 1
        width = sum(p.width * zoom + 4 for p in pictures)
        height = max(p.height for p in pictures) * zoom
        tile = Image.new("RGB", (max(width, 150), height + 30), TILE_BACK)
        x = 0
        for p in pictures:
            shown = p.resize((p.width * zoom, p.height * zoom), Image.NEAREST)
            checker = Image.new("RGB", shown.size, (200, 200, 200))
            d = ImageDraw.Draw(checker)
            for cy in range(0, shown.height, 8):
                for cx in range(0, shown.width, 8):
                    if (cx // 8 + cy // 8) % 2:
                        d.rectangle([cx, cy, cx + 7, cy + 7], fill=(170, 170, 170))
            if shown.mode == "RGBA":
                checker.paste(shown, (0, 0), shown)
            else:
                checker.paste(shown, (0, 0), _mask(shown))
            tile.paste(checker, (x, 0))
            x += shown.width + 4
        d = ImageDraw.Draw(tile)
        _text(d, (0, height + 4), f"{art.number} {art.name}", (0, 0, 0), 10, "sans-bold")
        _text(d, (0, height + 16), f"{art.size[0]} x {art.size[1]} {art.kind.lower()}",
              (80, 80, 80), 10)
        tiles.append(tile)
    # Shelf packing into rows of at most 1400 pixels.
    rows, row, row_width = [], [], 0
    for tile in tiles:
        if row and row_width + tile.width + 12 > 1400:
            rows.append(row)
            row, row_width = [], 0
        row.append(tile)
        row_width += tile.width + 12
    rows.append(row)
    height = sum(max(t.height for t in r) + 12 for r in rows) + 12
    sheet = Image.new("RGB", (1412, height), (250, 250, 250))
    y = 12
    for r in rows:
        x = 12
        for tile in r:
            sheet.paste(tile, (x, y))
            x += tile.width + 12
        y += max(t.height for t in r) + 12
    return sheet


# Status displays -----------------------------------------------------------


def _play_status(draw, target, rect, drawn, compact):
    left, top, right, bottom = rect
    draw.rectangle([left, top, right - 1, bottom - 1], fill=P.LCD)
    mid = (top + bottom) // 2
    x = left + 4
    target.paste(drawn["IDB_STATE_PLAYING"], (x, mid - 6))
    x += 16
    size = 10 if compact else 11
    if not compact:
        _text(draw, (x, mid), "Playing:", P.LCD_LABEL, size, anchor="lm")
        x += 48
    _paste_keyed(target, drawn["IDB_NODE_GROUP_1"], x, mid - 8)
    x += 20
    time = "1:23 / 4:56" if compact else "1:23/4:56"
    _text(draw, (right - 4, mid), time, P.LCD_TEXT, size, anchor="rm")
    width = right - left
    _text(draw, (x, mid), "Blue Harbour - The Quartet", P.LCD_TEXT, size, anchor="lm")
    x = left + width * 2 // 3
    if compact:
        target.paste(drawn["IDB_STATUS_SEPARATOR"], (x - 8, mid - 6))
        target.paste(drawn["IDB_STATUS_SEPARATOR"], (right - 66, mid - 6))
    _paste_keyed(target, drawn["IDB_FORMAT_MP3"], x, mid - 6)
    if not compact:
        _text(draw, (x + 36, mid), "128k", P.LCD_TEXT, size, anchor="lm")
        target.paste(drawn["IDB_STEREO_MARK"], (x + 64, mid - 6))


def _rec_status(draw, target, rect, drawn, compact):
    left, top, right, bottom = rect
    draw.rectangle([left, top, right - 1, bottom - 1], fill=P.LCD)
    mid = (top + bottom) // 2
    target.paste(drawn["IDB_STATE_RECORDING"], (left + 4, mid - 6))
    x = left + 20
    size = 10 if compact else 11
    if not compact:
        _text(draw, (x, mid), "Recording:", P.LCD_LABEL, size, anchor="lm")
        x += 60
    _paste_keyed(target, drawn["IDB_NODE_RECORDING"], x, mid - 8)
    _text(draw, (x + 20, mid), "Morning Tide - The Quartet", P.LCD_TEXT, size, anchor="lm")
    bar_x = right - 100
    _text(draw, (bar_x - 6, mid), "2 of 5", P.LCD_TEXT, size, anchor="rm")
    segments = 44
    for i in range(segments):
        colour = P.LCD_TEXT if i < segments * 0.6 else P.LCD_DIM
        draw.line([bar_x + 2 + 2 * i, mid - 3, bar_x + 2 + 2 * i, mid + 3], fill=colour)


# Compact mode --------------------------------------------------------------

COMPACT_KEYS = [
    # (row in strip 211, left, top, face)
    (0, 75, 3, "normal"), (1, 105, 3, "pressed"), (2, 135, 3, "normal"), (3, 165, 3, "normal"),
    (4, 195, 3, "hot"), (5, 225, 3, "normal"), (9, 255, 3, "normal"), (10, 300, 3, "normal"),
    (11, 396, 5, "normal"), (12, 406, 15, "normal"), (13, 388, 28, "normal"),
]


def compact_mock(skin_image, drawn):
    strip = drawn["IDB_SKIN_BUTTONS"]
    window = skin_image.copy()
    for row, x, y, state in COMPACT_KEYS:
        _, (w, h), _, _ = keys.TRANSPORT_ROWS[row]
        _paste_keyed(window, _face(strip, row, state, w, h), x, y)
    draw = ImageDraw.Draw(window)
    _play_status(draw, window, skins.PLAY_STATUS, drawn, True)
    _rec_status(draw, window, skins.REC_STATUS, drawn, True)
    out = Image.new("RGB", (skins.WIDTH + 40, skins.HEIGHT + 40), DESKTOP)
    out.paste(window, (20, 20), _mask(skin_image))
    return out


# Normal mode ---------------------------------------------------------------


def normal_mock(drawn, face=P.FACE_GREY):
    width, height = 640, 440
    out = Image.new("RGB", (width + 40, height + 40), DESKTOP)
    win = Image.new("RGB", (width, height), face)
    d = ImageDraw.Draw(win)
    # Frame, caption and menu.
    d.rectangle([0, 0, width - 1, height - 1], outline=(64, 64, 64))
    for x in range(width - 8):
        t = x / (width - 8)
        colour = tuple(int(a + (b - a) * t) for a, b in zip((10, 36, 106), (166, 202, 240)))
        d.line([4 + x, 4, 4 + x, 22], fill=colour)
    _paste_keyed(win, drawn["IDB_LOGO_LARGE"], 6, 4)
    _text(d, (54, 13), "Cantaro", (255, 255, 255), 12, "sans-bold", anchor="lm")
    x = 54
    for item in ("File", "Edit", "View", "Play", "Options", "Sites", "Help"):
        _text(d, (x, 32), item, (0, 0, 0), 11, anchor="lm")
        x += d.textlength(item, font=fonts.load("sans", 11)) + 14
    client_top = 42
    cw, ch = width - 8, height - client_top - 4
    client = Image.new("RGB", (cw, ch), face)
    c = ImageDraw.Draw(client)
    r, b = cw, ch

    def etched(x1, y1, x2, y2):
        c.line([x1, y1, x2, y2], fill=(128, 128, 128))
        c.line([x1, y1 + 1, x2, y2 + 1], fill=(255, 255, 255))

    etched(5, 2, r - 5, 2)
    etched(94, 42, r - 5, 42)
    etched(94, 99, r - 5, 99)
    strip = drawn["IDB_SKIN_BUTTONS"]
    for i, (row, state) in enumerate(((0, "normal"), (1, "pressed"), (2, "normal"),
                                      (3, "normal"), (4, "normal"), (5, "hot"))):
        _paste_keyed(client, _face(strip, row, state, 28, 28), 94 + i * 29, 9)
    for i, (row, state) in enumerate(((6, "pressed"), (7, "normal"), (8, "normal"))):
        _paste_keyed(client, _face(strip, row, state, 28, 28), 431 + i * 29, 9)
    _paste_keyed(client, drawn["IDB_BUTTON_CD_INFO"], 518, 9)
    # Position slider.
    c.rectangle([272, 21, 426, 24], fill=(255, 255, 255), outline=(128, 128, 128))
    c.rectangle([273, 22, 330, 23], fill=(188, 107, 73)[::-1])
    c.rectangle([326, 16, 337, 28], fill=face, outline=(0, 0, 0))
    _paste_keyed(client, drawn["IDB_BUTTON_LAUNCH"], r - 71, 11)
    _paste_keyed(client, drawn["IDB_BUTTON_COMPACT"], r - 30, 13)
    _paste_keyed(client, drawn["IDB_BUTTON_RETURN"], r - 27, 49)
    # Navigation bar with the CD item selected and playing.
    c.rectangle([5, 7, 88, b - 33], fill=P.NAV_BACK)
    for i, name in enumerate(("IDB_NAV_CD_SELECTED", "IDB_NAV_LIBRARY_HOT", "IDB_NAV_SEARCH")):
        client.paste(drawn[name], (5, 7 + 84 * i))
    _paste_keyed(client, drawn["IDB_NAV_MARK_PLAYING"], 8, 10)
    # Volume bar.
    _paste_keyed(client, drawn["IDB_MUTE_FACES"].crop((17, 0, 33, 16)), 6, b - 25)
    c.rectangle([25, b - 19, 85, b - 16], fill=(255, 255, 255), outline=(128, 128, 128))
    c.rectangle([26, b - 18, 60, b - 17], fill=(154, 118, 118)[::-1])
    c.rectangle([57, b - 23, 67, b - 12], fill=face, outline=(0, 0, 0))
    # Status displays.
    _play_status(c, client, (94, 49, r - 32, 71), drawn, False)
    _rec_status(c, client, (94, 72, r - 5, 94), drawn, False)
    # The CD page: fields, the track list and the bottom strip.
    page = (94, 106, r - 5, b - 5)
    px, py, pr, pb = page
    _text(c, (px, py + 11), "Artist:", (0, 0, 0), 11, anchor="lm")
    c.rectangle([px + 35, py, px + 170, py + 21], fill=(255, 255, 255), outline=(128, 128, 128))
    _text(c, (px + 39, py + 11), "The Quartet", (0, 0, 0), 11, anchor="lm")
    _text(c, (px + 176, py + 11), "Title:", (0, 0, 0), 11, anchor="lm")
    c.rectangle([px + 205, py, px + 330, py + 21], fill=(255, 255, 255), outline=(128, 128, 128))
    _text(c, (px + 209, py + 11), "Kind of Evening", (0, 0, 0), 11, anchor="lm")
    _text(c, (px + 336, py + 11), "Genre:", (0, 0, 0), 11, anchor="lm")
    c.rectangle([px + 376, py, pr - 28, py + 21], fill=(255, 255, 255), outline=(128, 128, 128))
    _text(c, (px + 380, py + 11), "Jazz", (0, 0, 0), 11, anchor="lm")
    _paste_keyed(client, drawn["IDB_BUTTON_DRIVE"], pr - 21, py + 1)
    lt, lb = py + 27, pb - 27
    c.rectangle([px, lt, pr, lb], fill=(255, 255, 255), outline=(128, 128, 128))
    c.rectangle([px + 1, lt + 1, pr - 1, lt + 18], fill=face)
    cols = [("", 20), ("", 20), ("#", 20), ("Track Name", 210), ("Record Status", 120),
            ("Length", 50)]
    cx = px + 1
    for title, w in cols:
        c.line([cx + w - 1, lt + 2, cx + w - 1, lt + 17], fill=(128, 128, 128))
        _text(c, (cx + 4, lt + 10), title, (0, 0, 0), 11, anchor="lm")
        cx += w
    _paste_keyed(client, drawn["IDB_HEADER_CURSOR"], px + 5, lt + 4)
    _paste_keyed(client, drawn["IDB_HEADER_CHECK"], px + 25, lt + 4)
    cursor_cells = drawn["IDB_LIST_CURSOR_CELLS"]
    check_cells = drawn["IDB_LIST_CHECK_CELLS"]
    tracks = [("Morning Tide", "Recorded", "9:22"), ("Paper Lanterns", "Pending", "9:46"),
              ("Blue Harbour", "", "5:37"), ("Quiet Streets", "", "11:33"),
              ("Late Train Home", "", "9:26")]
    for i, (name, status, length) in enumerate(tracks):
        y = lt + 19 + i * 14
        if i == 2:
            c.rectangle([px + 1, y, pr - 1, y + 13], fill=(10, 36, 106))
        ink = (255, 255, 255) if i == 2 else (0, 0, 0)
        cell = 2 if i == 2 else (4 if i == 3 else 0)
        _paste_keyed(client, cursor_cells.crop((cell * 20, 0, cell * 20 + 20, 14)), px + 1, y)
        tick = 2 if i != 4 else 0
        _paste_keyed(client, check_cells.crop((tick * 12, 0, tick * 12 + 12, 12)), px + 25, y + 1)
        _text(c, (px + 45, y + 7), str(i + 1), ink, 11, anchor="lm")
        _text(c, (px + 65, y + 7), name, ink, 11, anchor="lm")
        colour = {"Recorded": (192, 0, 0), "Pending": (0, 127, 0)}.get(status, ink)
        _text(c, (px + 275, y + 7), status, colour if i != 2 else ink, 11, anchor="lm")
        _text(c, (px + 395, y + 7), length, ink, 11, anchor="lm")
    _paste_keyed(client, drawn["IDB_BUTTON_CHECK_ALL"], px + 1, pb - 21)
    _paste_keyed(client, drawn["IDB_BUTTON_CHECK_NONE"], px + 28, pb - 21)
    _text(c, (pr, pb - 11), "2.4 GB free", (0, 0, 0), 11, anchor="rm")
    _paste_keyed(client, drawn["IDB_NODE_LIBRARY"], pr - 92, pb - 19)
    win.paste(client, (4, client_top))
    out.paste(win, (20, 20))
    return out


def library_mock(drawn, face=P.FACE_GREY):
    """The Library page's tree, list and buttons on their own."""
    width, height = 520, 230
    out = Image.new("RGB", (width, height), face)
    d = ImageDraw.Draw(out)
    d.rectangle([0, 0, 150, height - 28], fill=(255, 255, 255), outline=(128, 128, 128))
    rows = [(0, "IDB_NODE_LIBRARY", "Master Library"), (1, "IDB_NODE_GROUPING", "Artist"),
            (2, "IDB_NODE_ARTIST", "The Quartet"), (1, "IDB_NODE_GROUPING", "Album"),
            (2, "IDB_NODE_ALBUM", "Kind of Evening"), (1, "IDB_NODE_GROUPING", "Genre"),
            (2, "IDB_NODE_GENRE", "Jazz"), (1, "IDB_NODE_ALL_TRACKS", "All Tracks"),
            (0, "IDB_NODE_PLAYLISTS", "Playlists"), (1, "IDB_NODE_GROUP_1", "Favourites"),
            (2, "IDB_NODE_PLAYLIST", "Sunday Morning"), (1, "IDB_NODE_PLAYLIST", "New Playlist")]
    for i, (level, name, text) in enumerate(rows):
        y = 3 + i * 16
        x = 4 + level * 16
        if i == 10:
            d.rectangle([x + 18, y, x + 20 + d.textlength(text, font=fonts.load("sans", 11)),
                         y + 15], fill=(10, 36, 106))
        _paste_keyed(out, drawn[name], x, y)
        _text(d, (x + 20, y + 8), text, (255, 255, 255) if i == 10 else (0, 0, 0), 11,
              anchor="lm")
    d.rectangle([155, 0, width - 1, height - 28], fill=(255, 255, 255), outline=(128, 128, 128))
    entries = [("Morning Tide", "The Quartet"), ("Blue Harbour", "The Quartet"),
               ("Autumn Leaves", "Trio Nova")]
    for i, (title, artist) in enumerate(entries):
        y = 20 + i * 16
        _paste_keyed(out, drawn["IDB_LIST_CURSOR_CELLS"].crop((40 if i == 0 else 0, 0,
                                                              60 if i == 0 else 20, 14)),
                     157, y + 1)
        _paste_keyed(out, drawn["IDB_NODE_ENTRY"], 178, y)
        _text(d, (198, y + 8), title, (0, 0, 0), 11, anchor="lm")
        _text(d, (330, y + 8), artist, (0, 0, 0), 11, anchor="lm")
    y = height - 22
    _paste_keyed(out, drawn["IDB_BUTTON_NEW_PLAYLIST"], 4, y + 3)
    _text(d, (24, y + 11), "New Playlist", (0, 0, 0), 11, anchor="lm")
    _paste_keyed(out, drawn["IDB_NODE_ALL_TRACKS"], 109, y + 3)
    _text(d, (129, y + 11), "Add Tracks...", (0, 0, 0), 11, anchor="lm")
    x = width - 22
    for name in ("IDB_BUTTON_MOVE_DOWN", "IDB_BUTTON_MOVE_UP", "IDB_BUTTON_DELETE",
                 "IDB_BUTTON_PASTE", "IDB_BUTTON_COPY", "IDB_BUTTON_CUT"):
        _paste_keyed(out, drawn[name], x + 1, y + 1)
        x -= 27
    return out


def write_all(folder, drawn):
    os.makedirs(folder, exist_ok=True)
    contact_sheet(drawn).save(os.path.join(folder, "contact-sheet.png"))
    for index, scheme in enumerate(skins.SCHEMES):
        name = catalogue.CATALOGUE[index].name
        mock = compact_mock(drawn[name], drawn)
        mock.save(os.path.join(folder, f"compact-{index}-{name[9:].lower()}.png"))
    normal_mock(drawn).save(os.path.join(folder, "normal.png"))
    normal_mock(drawn, (240, 240, 240)).save(os.path.join(folder, "normal-light.png"))
    library_mock(drawn).save(os.path.join(folder, "library.png"))
    splash = drawn["IDB_SPLASH"]
    desk = Image.new("RGB", (splash.width + 40, splash.height + 40), DESKTOP)
    desk.paste(splash, (20, 20), _mask(splash))
    desk.save(os.path.join(folder, "splash.png"))

"""Every piece of artwork: its resource id, kind, size and how it is drawn.
inventory.md tells where each is used; make_art.py checks that the two agree."""
import functools
from collections import namedtuple

import glyphs
import icons
import keys
import palette as P
import pictures
import skins

Art = namedtuple("Art", "name number kind size draw")

BITMAP, ICON, CURSOR, AVI, WAV = "BITMAP", "ICON", "CURSOR", "AVI", "WAV"


def _nav(draw, caption, state):
    return lambda: pictures.nav_picture(draw, caption, state)


def _skin(index):
    def draw():
        image = skins.render(skins.SCHEMES[index])
        skins.check(skins.SCHEMES[index].name, image)
        return image
    return draw


def _icon16(draw):
    return lambda: icons.icon16(draw)


def _key(symbol, **options):
    return lambda: keys.small_key(symbol, **options)


def _ticks(ticked):
    return lambda c, x, y, g: glyphs.check_boxes(c, x, y, g, ticked)


CD_CAPTION = "Play / Record\nCD"
LIBRARY_CAPTION = "Music\nLibrary"
SEARCH_CAPTION = "Music\nSearch"

CATALOGUE = [
    # Compact mode: the skins of the five colour schemes and the key faces.
    Art("IDB_SKIN_STEEL", 212, BITMAP, (420, 69), _skin(0)),
    Art("IDB_SKIN_BLUE", 229, BITMAP, (420, 69), _skin(1)),
    Art("IDB_SKIN_LIME", 227, BITMAP, (420, 69), _skin(2)),
    Art("IDB_SKIN_RED", 228, BITMAP, (420, 69), _skin(3)),
    Art("IDB_SKIN_PURPLE", 226, BITMAP, (420, 69), _skin(4)),
    Art("IDB_SKIN_BUTTONS", 211, BITMAP, (305, 362), keys.transport_strip),
    # Buttons with one picture, and the volume bar's mute button.
    Art("IDB_BUTTON_RETURN", 560, BITMAP, (21, 21),
        lambda: keys.single(21, 21, glyphs.locate, size=15)),
    Art("IDB_BUTTON_LAUNCH", 247, BITMAP, (31, 23),
        lambda: keys.single(31, 23, glyphs.launch, size=17)),
    Art("IDB_BUTTON_CD_INFO", 561, BITMAP, (28, 28),
        lambda: keys.single(28, 28, glyphs.disc_info, size=18)),
    Art("IDB_BUTTON_COMPACT", 566, BITMAP, (25, 20),
        lambda: keys.single(25, 20, glyphs.window_compact, size=15, radius=3)),
    Art("IDB_MUTE_FACES", 152, BITMAP, (67, 16), keys.mute_strip),
    # Caption logo, About badge.
    Art("IDB_LOGO_LARGE", 202, BITMAP, (40, 35), lambda: pictures.logo(40, 35)),
    Art("IDB_LOGO_SMALL", 201, BITMAP, (36, 31), lambda: pictures.logo(36, 31)),
    Art("IDB_POWERED_BY", 252, BITMAP, (128, 40), pictures.powered_by),
    # Navigation bar.
    Art("IDB_NAV_CD", 532, BITMAP, (84, 84), _nav(pictures.nav_cd, CD_CAPTION, "normal")),
    Art("IDB_NAV_CD_HOT", 203, BITMAP, (84, 84), _nav(pictures.nav_cd, CD_CAPTION, "hot")),
    Art("IDB_NAV_CD_SELECTED", 557, BITMAP, (84, 84),
        _nav(pictures.nav_cd, CD_CAPTION, "selected")),
    Art("IDB_NAV_LIBRARY", 531, BITMAP, (84, 84),
        _nav(pictures.nav_library, LIBRARY_CAPTION, "normal")),
    Art("IDB_NAV_LIBRARY_HOT", 204, BITMAP, (84, 84),
        _nav(pictures.nav_library, LIBRARY_CAPTION, "hot")),
    Art("IDB_NAV_LIBRARY_SELECTED", 559, BITMAP, (84, 84),
        _nav(pictures.nav_library, LIBRARY_CAPTION, "selected")),
    Art("IDB_NAV_SEARCH", 549, BITMAP, (84, 84),
        _nav(pictures.nav_search, SEARCH_CAPTION, "normal")),
    Art("IDB_NAV_SEARCH_HOT", 205, BITMAP, (84, 84),
        _nav(pictures.nav_search, SEARCH_CAPTION, "hot")),
    Art("IDB_NAV_SEARCH_SELECTED", 558, BITMAP, (84, 84),
        _nav(pictures.nav_search, SEARCH_CAPTION, "selected")),
    Art("IDB_NAV_MARK_PLAYING", 176, BITMAP, (16, 16), icons.mark_playing),
    Art("IDB_NAV_MARK_RECORDING", 177, BITMAP, (16, 16), icons.mark_recording),
    Art("IDB_RETAILER", 253, BITMAP, (40, 26), pictures.retailer),
    # Status displays.
    Art("IDB_STATE_PLAYING", 134, BITMAP, (12, 12), lambda: icons.status_mark(icons.state_playing)),
    Art("IDB_STATE_PAUSED", 535, BITMAP, (12, 12), lambda: icons.status_mark(icons.state_paused)),
    Art("IDB_STATE_RECORDING", 133, BITMAP, (12, 12),
        lambda: icons.status_mark(icons.state_recording)),
    Art("IDB_STATE_LOOKUP", 231, BITMAP, (12, 12), lambda: icons.status_mark(icons.state_lookup)),
    Art("IDB_STATUS_SEPARATOR", 217, BITMAP, (5, 12),
        lambda: icons.status_mark(icons.separator, 5, 12)),
    Art("IDB_STEREO_MARK", 239, BITMAP, (16, 12), lambda: icons.status_mark(icons.stereo, 16, 12)),
    Art("IDB_LOOKUP_LARGE", 159, BITMAP, (32, 240),
        lambda: pictures.vertical_strip([pictures.lookup_large(i) for i in range(12)])),
    Art("IDB_LOOKUP_SMALL", 244, BITMAP, (14, 140),
        lambda: pictures.vertical_strip([pictures.lookup_small(i) for i in range(10)])),
    Art("IDB_FORMAT_VELL", 241, BITMAP, (30, 12), lambda: icons.format_badge("VQ", P.WEB_PURPLE)),
    Art("IDB_FORMAT_MP3", 240, BITMAP, (30, 12), lambda: icons.format_badge("MP3", P.WEB_NAVY)),
    Art("IDB_FORMAT_WAVE", 242, BITMAP, (30, 12), lambda: icons.format_badge("WAV", P.WEB_GREEN)),
    Art("IDB_FORMAT_CD", 243, BITMAP, (30, 12),
        lambda: icons.format_badge("CD", P.WEB_ORANGE, P.WEB_BLACK)),
    Art("IDB_FORMAT_MES", 568, BITMAP, (30, 12), lambda: icons.format_badge("MES", P.WEB_CYAN,
                                                                           P.WEB_BLACK)),
    # Library pictures (the 16 x 16 image list, in its order).
    Art("IDB_NODE_GROUP_1", 540, BITMAP, (16, 16), _icon16(icons.group(P.FOLDER))),
    Art("IDB_NODE_GROUP_2", 550, BITMAP, (16, 16), _icon16(icons.group(P.BRAND_LIGHT))),
    Art("IDB_NODE_GROUP_3", 551, BITMAP, (16, 16), _icon16(icons.group((120, 210, 120)))),
    Art("IDB_NODE_PLAYLIST", 545, BITMAP, (16, 16), _icon16(icons.playlist)),
    Art("IDB_NODE_TRACK", 542, BITMAP, (16, 16), _icon16(icons.track)),
    Art("IDB_NODE_ENTRY", 547, BITMAP, (16, 16), _icon16(icons.entry)),
    Art("IDB_NODE_PLAYLISTS", 157, BITMAP, (16, 16), _icon16(icons.playlists)),
    Art("IDB_NODE_LIBRARY", 563, BITMAP, (16, 16), _icon16(icons.library)),
    Art("IDB_NODE_GENRE", 553, BITMAP, (16, 16), _icon16(icons.genre)),
    Art("IDB_NODE_ARTIST", 539, BITMAP, (16, 16), _icon16(icons.artist)),
    Art("IDB_NODE_ALBUM", 538, BITMAP, (16, 16), _icon16(icons.album)),
    Art("IDB_NODE_GROUPING", 554, BITMAP, (16, 16), _icon16(icons.grouping)),
    Art("IDB_NODE_ALL_TRACKS", 555, BITMAP, (16, 16), _icon16(icons.all_tracks)),
    Art("IDB_NODE_RECORDING", 567, BITMAP, (16, 16), _icon16(icons.recording)),
    Art("IDB_BUTTON_NEW_PLAYLIST", 556, BITMAP, (16, 16), _icon16(icons.new_playlist)),
    # Track list cells and headers.
    Art("IDB_LIST_CURSOR_CELLS", 525, BITMAP, (120, 14), icons.cursor_cells),
    Art("IDB_LIST_CHECK_CELLS", 524, BITMAP, (96, 12), icons.check_cells),
    Art("IDB_HEADER_CURSOR", 132, BITMAP, (12, 12), lambda: icons.icon12(icons.header_cursor)),
    Art("IDB_HEADER_CHECK", 131, BITMAP, (12, 12), lambda: icons.icon12(icons.header_check)),
    # Page buttons.
    Art("IDB_BUTTON_CUT", 168, BITMAP, (20, 20), _key(glyphs.scissors)),
    Art("IDB_BUTTON_COPY", 173, BITMAP, (20, 20), _key(glyphs.copy_sheets)),
    Art("IDB_BUTTON_PASTE", 171, BITMAP, (20, 20), _key(glyphs.clipboard)),
    Art("IDB_BUTTON_DELETE", 169, BITMAP, (20, 20), _key(glyphs.cross, tint=(236, 96, 84))),
    Art("IDB_BUTTON_MOVE_UP", 167, BITMAP, (20, 20), _key(glyphs.arrow_up)),
    Art("IDB_BUTTON_MOVE_DOWN", 170, BITMAP, (20, 20), _key(glyphs.arrow_down)),
    Art("IDB_BUTTON_CHECK_ALL", 564, BITMAP, (20, 20), _key(_ticks(True))),
    Art("IDB_BUTTON_CHECK_NONE", 565, BITMAP, (20, 20), _key(_ticks(False))),
    Art("IDB_BUTTON_DRIVE", 536, BITMAP, (20, 20), _key(glyphs.drive)),
    Art("IDB_SEARCH_LOGO", 213, BITMAP, (70, 22), pictures.search_logo),
    # Start-up and dialogs.
    Art("IDB_SPLASH", 234, BITMAP, (420, 220), pictures.splash),
    Art("IDB_WIZARD_SIDE", 186, BITMAP, (164, 314), pictures.wizard_side),
    Art("IDI_CANTARO", 144, ICON, (48, 48),
        lambda: [pictures.icon_image(s) for s in (48, 32, 16)]),
    Art("IDCUR_HAND", 103, CURSOR, (32, 32), icons.hand_cursor),
    Art("IDCUR_SPLITTER", 104, CURSOR, (32, 32), icons.splitter_cursor),
    Art("IDR_IMPORT_ANIMATION", 178, AVI, pictures.IMPORT_SIZE,
        lambda: [pictures.import_frame(i, P.FACE_GREY) for i in range(pictures.IMPORT_FRAMES)]),
    # The tray companion's icons (its own resource script).
    Art("IDI_TRAY_STOPPED", 3001, ICON, (32, 32), functools.partial(
        lambda state: [pictures.tray_image(s, state) for s in (32, 16)], "stopped")),
    Art("IDI_TRAY_PLAYING", 3002, ICON, (32, 32), functools.partial(
        lambda state: [pictures.tray_image(s, state) for s in (32, 16)], "playing")),
    Art("IDI_TRAY_PAUSED", 3003, ICON, (32, 32), functools.partial(
        lambda state: [pictures.tray_image(s, state) for s in (32, 16)], "paused")),
    Art("IDI_TRAY_RECORDING", 3004, ICON, (32, 32), functools.partial(
        lambda state: [pictures.tray_image(s, state) for s in (32, 16)], "recording")),
]

TRAY = {"IDI_TRAY_STOPPED", "IDI_TRAY_PLAYING", "IDI_TRAY_PAUSED", "IDI_TRAY_RECORDING"}

# The start-up sound is a file beside the program, not a resource.
SOUND_FILE = "CANTBEQ1.WAV"

# Frame interval of the import animation, in milliseconds.
IMPORT_FRAME_MS = 80


def file_name(art):
    stem = art.name.split("_", 1)[1].lower()
    return stem + {BITMAP: ".bmp", ICON: ".ico", CURSOR: ".cur", AVI: ".avi"}[art.kind]

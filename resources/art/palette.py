"""Every colour of the artwork, by name (RGB). The status displays, the
navigation bar and the key colour are the program's own values; the rest is
the look of the product."""

# What the program draws around or behind the pictures.
KEY = (255, 0, 255)              # transparent wherever a picture is keyed
LCD = (0, 0, 0)                  # status windows
LCD_LABEL = (0, 255, 0)
LCD_TEXT = (255, 255, 0)
LCD_DIM = (0x99, 0x99, 0x66)
NAV_BACK = (0, 0, 0)
NAV_SELECTED = (0x10, 0x17, 0x4E)
NAV_TEXT = (255, 255, 255)
FACE_GREY = (212, 208, 200)      # a typical 3-D face, for mock-ups only
WINDOW = (255, 255, 255)

# The brand: a deep blue disc with a golden arc.
BRAND_DEEP = (10, 32, 96)
BRAND = (28, 84, 200)
BRAND_LIGHT = (110, 170, 255)
GOLD = (255, 196, 56)
GOLD_DEEP = (214, 128, 20)
CREAM = (255, 246, 222)

# Keys of the transport panel (graphite).
KEY_RIM = (14, 15, 18)
KEY_TOP = (84, 89, 100)
KEY_BOTTOM = (38, 40, 46)
KEY_HOT_TOP = (108, 114, 128)
KEY_HOT_BOTTOM = (52, 55, 63)
KEY_DOWN_TOP = (26, 27, 31)
KEY_DOWN_BOTTOM = (50, 53, 60)
KEY_OFF_TOP = (70, 72, 78)
KEY_OFF_BOTTOM = (52, 54, 58)
GLYPH = (228, 232, 240)
GLYPH_OFF = (112, 116, 124)
SHADOW = (0, 0, 0)

# Lamp colours: what a symbol turns into when its key is engaged.
LAMP_RED = (255, 64, 52)
LAMP_GREEN = (80, 232, 100)
LAMP_AMBER = (255, 184, 40)
LAMP_CYAN = (96, 214, 255)

# Small pictures (lists, tree, toolbar).
INK = (24, 28, 40)
PAPER = (255, 255, 255)
PAPER_SHADE = (214, 222, 236)
NOTE_BLUE = (36, 96, 214)
FOLDER = (246, 196, 72)
FOLDER_DEEP = (196, 132, 24)
DISC_SILVER = (214, 220, 230)
DISC_SHINE = (250, 252, 255)
SKIN_TONE = (238, 184, 140)
WOOD = (196, 112, 48)
WOOD_DEEP = (120, 58, 20)
RED = (214, 40, 40)
GREEN = (40, 160, 60)
TEAL = (0, 140, 150)
VIOLET = (120, 70, 200)
GREY = (128, 128, 128)
GREY_LIGHT = (200, 204, 210)
DRIVE = (170, 176, 188)
DRIVE_DEEP = (96, 102, 114)

# Colours that an 8-bit image list keeps exactly (steps of 0x33).
WEB_WHITE = (255, 255, 255)
WEB_BLACK = (0, 0, 0)
WEB_GREY = (153, 153, 153)
WEB_DARK = (51, 51, 51)
WEB_NAVY = (0, 51, 153)
WEB_GREEN = (0, 153, 51)
WEB_LIME = (102, 255, 102)
WEB_RED = (204, 0, 0)
WEB_ORANGE = (255, 153, 0)
WEB_BLUE = (51, 153, 255)
WEB_YELLOW = (255, 204, 0)
WEB_PURPLE = (153, 51, 204)
WEB_CYAN = (0, 204, 204)

// Resource ids of Cantaro's artwork, shared by the resource scripts and the code.
// The pictures are drawn at build time (make_art.py); inventory.md tells where
// each one is used, its size and which colour is transparent. The numbers are
// the ones the windows load; a number may repeat across resource types.
#pragma once

// Compact-mode skins (one per colour scheme) and the strip of key faces.
#define IDB_SKIN_STEEL 212
#define IDB_SKIN_BLUE 229
#define IDB_SKIN_LIME 227
#define IDB_SKIN_RED 228
#define IDB_SKIN_PURPLE 226
#define IDB_SKIN_BUTTONS 211

// Buttons with a single picture, and the mute button's faces.
#define IDB_BUTTON_RETURN 560
#define IDB_BUTTON_LAUNCH 247
#define IDB_BUTTON_CD_INFO 561
#define IDB_BUTTON_COMPACT 566
#define IDB_MUTE_FACES 152

// Caption logo and the About dialog's badge.
#define IDB_LOGO_LARGE 202
#define IDB_LOGO_SMALL 201
#define IDB_POWERED_BY 252

// Navigation bar: each page's normal, hot and selected picture, and the marks.
#define IDB_NAV_CD 532
#define IDB_NAV_CD_HOT 203
#define IDB_NAV_CD_SELECTED 557
#define IDB_NAV_LIBRARY 531
#define IDB_NAV_LIBRARY_HOT 204
#define IDB_NAV_LIBRARY_SELECTED 559
#define IDB_NAV_SEARCH 549
#define IDB_NAV_SEARCH_HOT 205
#define IDB_NAV_SEARCH_SELECTED 558
#define IDB_NAV_MARK_PLAYING 176
#define IDB_NAV_MARK_RECORDING 177
#define IDB_RETAILER 253

// Status displays.
#define IDB_STATE_PLAYING 134
#define IDB_STATE_PAUSED 535
#define IDB_STATE_RECORDING 133
#define IDB_STATE_LOOKUP 231
#define IDB_STATUS_SEPARATOR 217
#define IDB_STEREO_MARK 239
#define IDB_LOOKUP_LARGE 159
#define IDB_LOOKUP_SMALL 244
#define IDB_FORMAT_VELL 241
#define IDB_FORMAT_MP3 240
#define IDB_FORMAT_WAVE 242
#define IDB_FORMAT_CD 243
#define IDB_FORMAT_MES 568

// Library pictures, in the order of the 16 x 16 image list.
#define IDB_NODE_GROUP_1 540
#define IDB_NODE_GROUP_2 550
#define IDB_NODE_GROUP_3 551
#define IDB_NODE_PLAYLIST 545
#define IDB_NODE_TRACK 542
#define IDB_NODE_ENTRY 547
#define IDB_NODE_PLAYLISTS 157
#define IDB_NODE_LIBRARY 563
#define IDB_NODE_GENRE 553
#define IDB_NODE_ARTIST 539
#define IDB_NODE_ALBUM 538
#define IDB_NODE_GROUPING 554
#define IDB_NODE_ALL_TRACKS 555
#define IDB_NODE_RECORDING 567
#define IDB_BUTTON_NEW_PLAYLIST 556

// Track list cells and column headers.
#define IDB_LIST_CURSOR_CELLS 525
#define IDB_LIST_CHECK_CELLS 524
#define IDB_HEADER_CURSOR 132
#define IDB_HEADER_CHECK 131

// Buttons of the pages.
#define IDB_BUTTON_CUT 168
#define IDB_BUTTON_COPY 173
#define IDB_BUTTON_PASTE 171
#define IDB_BUTTON_DELETE 169
#define IDB_BUTTON_MOVE_UP 167
#define IDB_BUTTON_MOVE_DOWN 170
#define IDB_BUTTON_CHECK_ALL 564
#define IDB_BUTTON_CHECK_NONE 565
#define IDB_BUTTON_DRIVE 536
#define IDB_SEARCH_LOGO 213

// Start-up and dialogs.
#define IDB_SPLASH 234
#define IDB_WIZARD_SIDE 186

// Icons, cursors and the import animation (resource type "AVI").
#define IDI_CANTARO 144
#define IDCUR_HAND 103
#define IDCUR_SPLITTER 104
#define IDR_IMPORT_ANIMATION 178

// The tray companion's icons, one per play state; 3000-3099 holds artwork
// of the companion programs.
#define IDI_TRAY_STOPPED 3001
#define IDI_TRAY_PLAYING 3002
#define IDI_TRAY_PAUSED 3003
#define IDI_TRAY_RECORDING 3004

// Resource, command and control ids of the main window (mainwnd/). The
// numbers are those the program has always used; pages, dialogs and the
// tray program rely on them.
//
// Menus 101 and 218; accelerator table 99; strings 5100 to 5199; commands
// 123 to 245, 600 to 699, 9000 to 9099 (the source menu) and 40015 to 40067;
// controls 277, 278, 1001 to 1024 and 1401 to 1403.
#pragma once

// Menus and accelerators.
#define IDR_MAIN_MENU 101
#define IDR_CONTEXT_MENU 218
#define IDR_ACCELERATORS 99

// Strings.
#define IDS_IMPORT_WHILE_RECORDING 5117

// File.
#define ID_FILE_OPEN 40016
#define ID_FILE_EXIT 40021

// Edit: handled by the pages, which observe the frame's commands.
#define ID_EDIT_CUT 40022
#define ID_EDIT_COPY 40023
#define ID_EDIT_PASTE 40024
#define ID_EDIT_DELETE 40025
#define ID_EDIT_SELECT_ALL 40026
#define ID_EDIT_SELECT_NONE 40027
#define ID_EDIT_RENAME 209

// View.
#define ID_GET_CD_INFO 40030
#define ID_VIEW_COMPACT 40032
#define ID_VIEW_CD 40033
#define ID_VIEW_LIBRARY 40034
#define ID_VIEW_GET_MUSIC 133
#define ID_VIEW_REFRESH 204
#define ID_VIEW_TOPMOST 237

// Play.
#define ID_PLAY_RECORD 40039
#define ID_PLAY_PLAY 40041
#define ID_PLAY_PAUSE 40042
#define ID_PLAY_STOP 40043
#define ID_PLAY_PREVIOUS 40046
#define ID_PLAY_NEXT 40047
#define ID_PLAY_CONTINUOUS 40048
#define ID_PLAY_SHUFFLE 40049
#define ID_VOLUME_POPUP 40050
#define ID_PLAY_EJECT 211
#define ID_PLAY_MUTE 40067
#define ID_PLAY_WHEN_RECORDING 228

// Options.
#define ID_OPTIONS_WIZARD 207
#define ID_OPTIONS_SEARCH_DISK 40015
#define ID_OPTIONS_IMPORT_DISCRELAY 40064
#define ID_OPTIONS_IMPORT_DISCRELAY_2 125
#define ID_OPTIONS_PREFERENCES 124

// Colour schemes of the context menu: ID_COLOR_FIRST + scheme index.
#define ID_COLOR_FIRST 232
#define ID_COLOR_STEEL 232
#define ID_COLOR_BLUE 233
#define ID_COLOR_LIME 234
#define ID_COLOR_RED 235
#define ID_COLOR_PURPLE 236
#define ID_COLOR_LAST 236

// Help.
#define ID_HELP_CONTENTS 40061
#define ID_HELP_TUTORIAL 245
#define ID_HELP_QUESTIONS 242
#define ID_HELP_KNOWLEDGE_BASE 243
#define ID_HELP_SUPPORT 241
#define ID_HELP_EXTRA_PAGE 244
#define ID_HELP_UPGRADE 40062
#define ID_HELP_ABOUT 40063

// Sent by pages and dialogs; no menu entry.
#define ID_ENCODING_OPTIONS 123
#define ID_DOWNLOAD_MANAGER 205
#define ID_RECORDING_OPTIONS 40053
#define ID_FILE_STORAGE_OPTIONS 40054
#define ID_CD_DRIVE_OPTIONS 40056
#define ID_CDINFO_SETTINGS 40057
#define ID_DEBUG_FAKE_CD 238

// The Sites menu: its placeholder item and the range of site ids.
#define ID_SITES_PLACEHOLDER 212
#define ID_SITES_FIRST 600
#define ID_SITES_LAST 699

// The source menu (tracked by the frame, never sent as commands).
#define ID_SOURCE_FILES 9000
#define ID_SOURCE_NONE 9001
#define ID_SOURCE_FIRST_DRIVE 9002

// Controls of the main window.
#define IDC_RETURN_TO_PLAYING 1001
#define IDC_RECORD 1002
#define IDC_PLAY 1003
#define IDC_PAUSE 1004
#define IDC_STOP 1005
#define IDC_PREVIOUS 1006
#define IDC_NEXT 1007
#define IDC_EJECT 1008
#define IDC_CONTINUOUS 1009
#define IDC_SHUFFLE 1010
#define IDC_POSITION_SLIDER 1011
#define IDC_GET_CD_INFO 1012
#define IDC_VOLUME_BUTTON 1013
#define IDC_PLAY_STATUS 1016
#define IDC_REC_STATUS 1017
#define IDC_SOURCE 1018
#define IDC_CLOSE 1019
#define IDC_MINIMIZE 1020
#define IDC_NORMAL_MODE 1021
#define IDC_COMPACT_MODE 1022
#define IDC_LAUNCH 1023
#define IDC_RETAILER 1024
// The navigation bar shares its id with the Previous button; it raises no
// notification of its own, so the id never leads to it.
#define IDC_NAV_BAR 1006
#define IDC_VOLUME_BAR 277
#define IDC_VOLUME_BAR_SLIDER 278
#define IDC_VOLUME_POPUP 1401
#define IDC_VOLUME_POPUP_SLIDER 1402
#define IDC_MUTE 1403

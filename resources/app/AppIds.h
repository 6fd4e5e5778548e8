// Resource ids of the application shell (app/). The numbers are those that
// the program has always used; the main window's resources keep theirs.
//
// Dialogs 160, 206, 210. Controls 1007, 1009, 1110 to 1112, 1249, 1250,
// 1253 to 1256, 5000. Strings 288, 1300 to 1364, 1429, 1430.
#pragma once

// The file that a track names has gone: ask where it is.
#define IDD_FILE_NOT_FOUND 160
#define IDC_FNF_REMOVE 1110
#define IDC_FNF_PATH 1111
#define IDC_FNF_BROWSE 1112
#define IDC_FNF_TEXT 1113

// The error dialog.
#define IDD_ERROR 206
#define IDC_ERROR_MORE_INFO 1007
#define IDC_ERROR_MESSAGE 1009
#define IDC_ERROR_LABEL 1249
#define IDC_ERROR_ICON 1250
#define IDC_ERROR_OK 1256
#define IDC_ERROR_DETAIL 5000

// Not enough disk space for a recording.
#define IDD_DISK_SPACE 210
#define IDC_DISK_LOCATION 1253
#define IDC_DISK_AVAILABLE 1254
#define IDC_DISK_NEEDED 1255

// The question of the missing-component repair.
#define IDS_MISSING_COMPONENT 288
// The first and last error texts; see app/ErrorTexts.cpp for the codes.
#define IDS_ERROR_FIRST 1300
#define IDS_ERROR_NOT_SET_UP 1362
#define IDS_ERROR_PATH_TOO_LONG 1363
#define IDS_ERROR_PLAY_FAILED 1364

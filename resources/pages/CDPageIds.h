// Resource and control ids of the CD page (pages/cd/). The numbers are those
// the program has always used; the frame and the tray program rely on some.
//
// Dialogs 146 and 232; controls 1005 (the track list), 1074 to 1076, 1101 to
// 1114 and 1400; the drive menu's commands 9002 and up.
#pragma once

// Dialogs.
#define IDD_RECORDING_CONFIRM 146
#define IDD_MIXED_MODE_CD 232

// "Recording": what to do with tracks recorded before.
#define IDC_RECORD_SKIP 1074
#define IDC_RECORD_ADDITIONAL 1075
#define IDC_RECORD_DONT_ASK 1076
#define IDC_RECORD_OVERWRITE 1400
#define IDC_RECORD_QUESTION 1077

// "Mixed Mode CD".
#define IDC_MIXED_MODE_TEXT 1078

// Controls of the page.
#define IDC_CD_TRACK_LIST 1005
#define IDC_LISTEN_SWITCH 1101
#define IDC_CD_TITLE 1103
#define IDC_CD_ARTIST 1104
#define IDC_CD_GENRE 1105
#define IDC_CD_DRIVE 1106
#define IDC_CD_TITLE_LABEL 1107
#define IDC_CD_ARTIST_LABEL 1108
#define IDC_CD_GENRE_LABEL 1109
#define IDC_CD_DISK_SPACE 1110
#define IDC_CHECK_ALL 1112
#define IDC_CHECK_NONE 1113
#define IDC_CD_DISK_IMAGE 1114

// The drive menu: one command per drive, from the first.
#define ID_CD_DRIVE_FIRST 9002

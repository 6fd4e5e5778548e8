// Resource ids of the About dialog and its two module lists
// (dialogs/about/). The numbers are those the program has always used.
//
// Dialogs 113, 216, 248. Strings 34, 5118 to 5120.
#pragma once

// About Cantaro.
#define IDD_ABOUT 113
#define IDC_ABOUT_VERSION 1061
#define IDC_ABOUT_VERSION_INFO 1110
#define IDC_ABOUT_COPYRIGHTS 1125
#define IDC_ABOUT_CREDITS 1126
#define IDC_ABOUT_UPGRADE 1127
#define IDC_ABOUT_DATE 1237
#define IDC_ABOUT_PICTURE 1444

// Cantaro Version Information.
#define IDD_VERSION_INFO 216
#define IDC_VERSION_LIST 1257

// Copyrights.
#define IDD_COPYRIGHTS 248
#define IDC_COPYRIGHTS_TEXT 1435

// Strings.
#define IDS_CREDITS_PAGE 34
#define IDS_NOTICE_CDINFO 5118
#define IDS_NOTICE_CDAUDIO 5119
#define IDS_NOTICE_DISCRELAY 5120

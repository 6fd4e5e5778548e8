// Resource ids of the recording set-up dialogs (dialogs/recording/). The
// numbers are those the program has always used.
//
// Dialogs 137, 138, 145, 148, 187, 201, 202, 221, 224, 250.
#pragma once

// Insert CD.
#define IDD_INSERT_CD 137

// Examining System: the drive test's progress.
#define IDD_EXAMINING_SYSTEM 138
#define IDC_EXAMINE_PROGRESS 1053

// Advanced CD Recording Options.
#define IDD_ADVANCED_RECORDING 145
#define IDC_ADV_BLOCKS 1049
#define IDC_ADV_FRAME_BEGIN 1065
#define IDC_ADV_FRAME_END 1066
#define IDC_ADV_FRAME_DISCARD 1067
#define IDC_ADV_SPIN_UP 1068
#define IDC_ADV_FAIL_ON_SYNC 1077

// Test CD-ROM drive.
#define IDD_TEST_DRIVE 148

// How to Play Recordings.
#define IDD_HOW_TO_PLAY 187
#define IDC_HOW_TO_PLAY_SKIP 1219

// AutoStart.
#define IDD_AUTOSTART 201
#define IDC_AUTOSTART_PLAY 1246
#define IDC_AUTOSTART_RECORD 1247

// Playback Error.
#define IDD_PLAYBACK_ERROR 202
#define IDC_PLAYBACK_AUTO_OFF 1248

// Advanced Master Library Preferences.
#define IDD_ADVANCED_LIBRARY 221
#define IDC_LIBRARY_CD_ATTRIBUTES 1267
#define IDC_LIBRARY_TRACK_ATTRIBUTES 1268

// Advanced Encoding Options: the encoder thread's priority.
#define IDD_ADVANCED_ENCODING 224
#define IDC_ENCODING_PRIORITY 1085

// Use of Generic CD-ROM Driver.
#define IDD_GENERIC_DRIVER 250
#define IDC_GENERIC_MORE_INFO 1110
#define IDC_GENERIC_DONT_ASK 1436

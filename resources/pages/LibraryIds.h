// Resource, control and command ids of the Library page, its Add Tracks
// window and the grouping chooser.
#pragma once

// The Library page's controls.
#define IDC_LIBRARY_CUT 1302
#define IDC_LIBRARY_COPY 1303
#define IDC_LIBRARY_PASTE 1304
#define IDC_LIBRARY_DELETE 1305
#define IDC_LIBRARY_MOVE_UP 1306
#define IDC_LIBRARY_MOVE_DOWN 1307
#define IDC_LIBRARY_NEW_PLAYLIST 1311
#define IDC_LIBRARY_LIST 1312
#define IDC_LIBRARY_TREE 1313
#define IDC_LIBRARY_ADD_TRACKS 1314

// Commands of the page's menus.
#define ID_LIBRARY_NEW_PLAYLIST 126
#define ID_LIBRARY_ADD_TRACKS 555
#define ID_LIBRARY_EXPORT 40065
#define ID_GROUPING_ARTIST 4455
#define ID_GROUPING_ALBUM 4456
#define ID_GROUPING_GENRE 4457

// The "New Playlist" dialog.
#define IDD_NEW_PLAYLIST 601
#define IDC_NEW_PLAYLIST_NAME 1420

// The "Delete Tracks" dialog.
#define IDD_DELETE_TRACKS 162
#define IDC_DELETE_QUESTION 1405
#define IDC_DELETE_FROM_LIBRARY 1406
#define IDC_DELETE_FILES 1117
#define IDC_DELETE_SHOW_ME 1110
// Its help topic.
#define IDH_DELETE_TRACKS 53

// The Add Tracks window.
#define IDC_ADD_TRACKS_LOOK_IN 1501
#define IDC_ADD_TRACKS_OPEN 1502
#define IDC_ADD_TRACKS_ADD 1503
#define IDC_ADD_TRACKS_CLOSE 1504
#define IDC_ADD_TRACKS_LIST 1505

// The grouping chooser's list.
#define IDC_GROUPING_LIST 1005

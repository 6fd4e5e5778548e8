// Window messages that the main frame takes, or sends to its pages and to the
// tray program. The command-line requests are in app/CommandLine.h, the
// look-up's notices in engine/discinfo/DiscInfo.h and the library's change
// notices in library/LibraryNotices.h.
#pragma once

#include <windows.h>

// To the frame.
inline constexpr UINT WM_SET_EXTRACT_MODE = 1026;    // wParam: the extraction mode
inline constexpr UINT WM_FRAME_TASK = 1028;          // to the worker thread; wParam a FrameTask
inline constexpr UINT WM_TRACK_REMOVED = 1033;       // wParam: the track id; to every page
inline constexpr UINT WM_STORE_CD_INFO = 1034;       // SetCDInfo on the UI thread
inline constexpr UINT WM_EDIT_TARGET_CHANGED = 1035; // to the pages; wParam the command mask
inline constexpr UINT WM_DOWNLOAD_NOTIFY = 1038;     // the download manager's notice
inline constexpr UINT WM_GROUPING_CHANGED = 1041;    // to the Library page
inline constexpr UINT WM_LOAD_PLAYBACK_SDK = 1540;   // load the playback DLL now

// The frame's own: the engine events that its worker has taken, ready for the UI thread.
inline constexpr UINT WM_FRAME_ENGINE_EVENTS = WM_APP + 0x101;
// The frame's own: a player-state change asked for on another thread.
inline constexpr UINT WM_FRAME_SET_STATE = WM_APP + 0x102;

// Between the frame and the tray program.
inline constexpr UINT WM_TRAY_PLAY_STATE = 4624;
inline constexpr UINT WM_TRAY_UPDATE_NOTICE = 4628;
inline constexpr UINT WM_TRAY_TOGGLE_SHUFFLE = 4625;
inline constexpr UINT WM_TRAY_TOGGLE_CONTINUOUS = 4626;
inline constexpr UINT WM_TRAY_QUERY_ACTIVE = 4629;
inline constexpr UINT WM_TRAY_UPDATE_ENGINE = 4630;

// The names of the four messages that components of this process send the frame.
inline constexpr char kMsgSetPendingCdid[] = "SetPendingCdid";
inline constexpr char kMsgIsCdInDatabase[] = "IsCdInDatabase";
inline constexpr char kMsgGetPendingCdid[] = "GetPendingCdid";
inline constexpr char kMsgGetCdid[] = "GetCdid";

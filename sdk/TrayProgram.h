// The system-tray companion program (zsystray.exe) and the main window talk
// through window messages; both sides include this header. The names live in
// a namespace of their own, since the program's layers keep some of them too.
#pragma once

#include <windows.h>

namespace tray_program {

// The tray program's hidden window, found by its class.
inline constexpr char kWindowClass[] = "CantaroSystray";
// The running program's hidden beacon window; its user data holds the main
// window.
inline constexpr char kBeaconClass[] = "CantaroClassDJX";
// The program beside the tray program, and the tray program itself.
inline constexpr char kProgramFile[] = "Cantbox.exe";
inline constexpr char kTrayFile[] = "zsystray.exe";

// To the tray program. wParam: kStopped, kPlaying (also listening), kPaused;
// lParam: 1 while recording.
inline constexpr UINT WM_TRAY_PLAY_STATE = 4624;
inline constexpr WPARAM kStopped = 0;
inline constexpr WPARAM kPlaying = 1;
inline constexpr WPARAM kPaused = 2;
inline constexpr LPARAM kRecording = 1;
// To the tray program: the update engine has a notice (wParam; 1 a newer
// version). Sent, with a time-out.
inline constexpr UINT WM_TRAY_UPDATE_NOTICE = 4628;
inline constexpr WPARAM kNoticeNewVersion = 1;
// The tray program also ends on WM_CLOSE.

// To the main window, from the tray program.
inline constexpr UINT WM_TRAY_TOGGLE_SHUFFLE = 4625;
inline constexpr UINT WM_TRAY_TOGGLE_CONTINUOUS = 4626;
// Sent; answers 1 while the program plays or records, or has a disc ready.
inline constexpr UINT WM_TRAY_QUERY_ACTIVE = 4629;
// Runs the update engine's automatic check (the tray program asks for it
// once when it starts, in place of the program).
inline constexpr UINT WM_TRAY_UPDATE_ENGINE = 4630;

// The main window's actions, with 0 and 0 (also "/action:<name>").
inline constexpr UINT WM_ACTION_PLAY = 2874;
inline constexpr UINT WM_ACTION_PAUSE = 2876;
inline constexpr UINT WM_ACTION_NEXT = 2877;
inline constexpr UINT WM_ACTION_PREV = 2878;
inline constexpr UINT WM_ACTION_LIBRARY = 2879;
inline constexpr UINT WM_ACTION_EJECT = 2881;
inline constexpr UINT WM_ACTION_STOP = 2884;
inline constexpr UINT WM_ACTION_UPGRADE = 2885;

} // namespace tray_program

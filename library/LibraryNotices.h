// The change notices the library posts to its notify window.
#pragma once

#include <windows.h>

inline constexpr UINT WM_LIBRARY_TRACK_ADDED = 8567;      // track id, 0
inline constexpr UINT WM_LIBRARY_TRACK_DELETED = 8568;    // track id, 0
inline constexpr UINT WM_LIBRARY_TRACK_CHANGED = 8569;    // track id, field index or -1
inline constexpr UINT WM_LIBRARY_PLAYLIST_ADDED = 8570;   // playlist id, 0
inline constexpr UINT WM_LIBRARY_PLAYLIST_DELETED = 8571; // playlist id, 0
inline constexpr UINT WM_LIBRARY_PLAYLIST_CHANGED = 8572; // playlist id, 0
inline constexpr UINT WM_LIBRARY_ENTRY_ADDED = 8573;      // entry id, 0
inline constexpr UINT WM_LIBRARY_ENTRY_DELETED = 8574;    // entry id, 0
inline constexpr UINT WM_LIBRARY_ENTRY_CHANGED = 8575;    // entry id, field index
// entry id, new playlist id << 16 | low 16 bits of the old one
inline constexpr UINT WM_LIBRARY_ENTRY_MOVED = 8576;
inline constexpr UINT WM_LIBRARY_TRACKS_DELETED = 8577; // 0, 0

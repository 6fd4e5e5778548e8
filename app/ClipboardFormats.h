// The program's four clipboard formats, registered once at start-up and
// read by the lists, the tree and drag and drop. 0 until registered.
#pragma once

#include <windows.h>

inline constexpr char kFormatTrack[] = "ZUNDO_TRACK";
inline constexpr char kFormatPlaylist[] = "ZUNDO_PLAYLIST";
inline constexpr char kFormatPlaylistEntry[] = "ZUNDO_PLAYLISTENTRY";
inline constexpr char kFormatPlaylistGroup[] = "ZUNDO_PLAYLISTGROUP";

struct ClipboardFormats
{
    UINT track = 0;
    UINT playlist = 0;
    UINT playlistEntry = 0;
    UINT playlistGroup = 0;
};

// UI thread; later calls give the same ids.
void RegisterClipboardFormats();
const ClipboardFormats& GetClipboardFormats();

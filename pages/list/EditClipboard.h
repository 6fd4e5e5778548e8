// The clipboard as the edit targets use it, and the file a dragged playlist
// is handed over as.
//
// UI thread only.
#pragma once

#include <windows.h>

#include <set>
#include <string>

// True when the clipboard holds one of the formats.
bool ClipboardHasFormat(HWND window, UINT first, UINT second);
// Puts the block on the clipboard under the format; the clipboard owns it
// from then on. Shows what failed in a message box over the window; false then.
bool PutOnClipboard(HWND window, UINT format, HGLOBAL block);

// Writes the playlist as a ".vqp" package into the folder of temporary
// recordings, named after the playlist, and gives its path ("" when it could
// not be written). Characters that would make the name a path are replaced.
// Paths in taken are not used again (two playlists of one name in one drag);
// the path is added to it.
std::string ExportPlaylistForDrag(int playlist, std::set<std::string>* taken = nullptr);
// The name a playlist's file gets: separators, drive colons, wildcards and
// control characters become "_".
std::string PlaylistFileName(const char* name);
// The folder the files go to; empty means the program's temporary-audio folder.
void SetPlaylistDragFolder(const char* folder);

// The music scan's filter: which of the files that the search finds are
// imported. It runs on the search thread.
#pragma once

#include <windows.h>

#include <string>

// The CFileSearch callback. dialog: the "Music Scan" dialog, which gets IDOK
// when the search has ended and a progress step per first-level folder.
void IsMusicFileToImport(const WIN32_FIND_DATAA* entry, const char* folder, void* dialog);

// The folders whose files are never imported: the recycle bins, the temporary
// folders of the user, the system and the browser, and the program's own
// temporary audio folder (tempAudio, may be empty).
bool IsSkippedScanFolder(const char* folder, const std::string& tempAudio);

// Whether a file of the scan extensions is kept: playlists always, other
// files from 100 KB on, and a "vq" file unless it is a video clip.
bool IsScanFileKept(const char* folder, const WIN32_FIND_DATAA& entry);

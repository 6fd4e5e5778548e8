// Checking the folders that the user types for music, temporary and
// downloaded files, and creating them. UI thread (the checks may ask).
#pragma once

#include <windows.h>

// Creates the folder and every missing parent; a trailing '\' is dropped.
// False when a part cannot be created or no '\' is left to climb.
bool CreateDirectoryPath(const char* path);

// True when the path names an existing folder. A path with neither "\\" nor
// ':' is refused with a message; a missing folder is created after a
// question (at once when quiet); a path that is a file is refused quietly.
bool ValidateDestinationDirectory(const char* path, HWND owner, bool quiet);

// Whether the text looks like a folder of a drive or a share.
bool HasDriveOrShare(const char* path);

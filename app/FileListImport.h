// Importing a file list (the command line's, or one that a second instance
// handed over): entries separated by tabs, with a progress window for two
// or more. UI thread.
#pragma once

#include <windows.h>

#include <string>

// selectAndPlay: the imported track is selected and played, as for a file
// the user opened.
void ImportFileList(const std::string& list, HWND owner, bool selectAndPlay);

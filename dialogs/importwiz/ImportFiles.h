// The import of files that the user chooses in an open dialog
// (CApp::ImportMusicFiles), and the texts that tell what it did.
#pragma once

#include <string>
#include <vector>

// The paths of an open dialog's multiple-selection buffer: one full path, or
// a folder followed by names. folderOut receives the folder to remember
// (with its trailing backslash).
std::vector<std::string> SplitChosenFiles(const char* buffer, std::string& folderOut);

// "Cantaro has imported (3) tracks. ..." for what was imported.
std::string MakeImportResultText(int tracks, int playlists);

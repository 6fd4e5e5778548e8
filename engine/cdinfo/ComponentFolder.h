// Where the look-up client finds its component DLLs and their settings.
#pragma once

#include <string>

// The folder, ending with a backslash: the program's own folder unless
// SetComponentFolder chose another. Any thread.
std::string GetComponentFolder();
// Start-up, before any look-up client or connection check is made.
void SetComponentFolder(const std::string& folder);

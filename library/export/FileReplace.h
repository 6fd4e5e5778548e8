// Writing a file that replaces one of the user's.
#pragma once

#include <windows.h>

#include <string>

// Writes text to a new file beside path and renames it into place, so a
// failure at any point leaves an older file whole. S_OK or the error.
HRESULT ReplaceFileWithText(const std::string& path, const std::string& text);

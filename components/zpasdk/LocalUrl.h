// The path of a local file from its address.
#pragma once

#include <windows.h>

#include <string>

// "zfile://" followed by the path as it stands, or a "file://" URL (with
// %XX escapes and forward slashes). kPlayErrUnsupportedUrl for anything else.
HRESULT PathFromUrl(const char* url, std::string& path);

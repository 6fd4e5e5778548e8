// The local page through which a service address is opened in the browser:
// it sends the browser straight on to the address.
#pragma once

#include "common/DynString.h"

#include <windows.h>

// The page's file name in the system's temporary folder.
inline constexpr char kRedirectPageName[] = "Q5Play.htm";

// Writes the page for the URL and gives its path (also when writing fails).
// 0 on success; E_OUTOFMEMORY without a file object; else the file error.
HRESULT WriteRedirectPage(const char* url, CDynString& path);

// The URL as it may stand inside the page's double-quoted attribute: double
// quotes, angle brackets and control characters percent-encoded.
CDynString EncodeUrlForPage(const char* url);

// Shortcut files met by the import: ".lnk" files stand for their target,
// ".url" files name a web page.
#pragma once

#include <windows.h>

#include <string>

// Resolves a ".lnk" file (no user interface, any match) into target, a
// buffer of MAX_PATH bytes. 0 or E_FAIL; a failure is reported with the
// shortcut's path (kErrShortcutTargetMissing). COM must be initialised.
HRESULT ResolveShortcut(const char* shortcutPath, char* target);
// The same without the report.
bool ResolveShortcutTarget(const char* shortcutPath, std::string& target);

// The address of a ".url" file (section "InternetShortcut", key "URL").
std::string ReadUrlShortcut(const char* path);
// Only web pages are opened from a shortcut: http and https addresses.
bool IsWebAddress(const std::string& url);

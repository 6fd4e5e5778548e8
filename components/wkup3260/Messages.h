// What the update engine tells the user.
#pragma once

#include <windows.h>

#include <string>

inline constexpr char kUpgradeCaption[] = "Cantaro Upgrade";

int ShowNotSetUp(HWND owner);
int ShowCheckFailed(HWND owner, const std::string& reason);
int ShowUpToDate(HWND owner, const std::string& current);
// OK (open the page) and Cancel when there is a page, else OK alone.
int ShowNewerVersion(HWND owner, const std::string& newer, const std::string& current,
                     bool hasPage);
int ShowRepairDeclined(HWND owner, const std::string& product);
int ShowComponentDeclined(HWND owner);

// Opens a web page in the user's browser; false when it cannot.
bool OpenPage(HWND owner, const std::string& url);

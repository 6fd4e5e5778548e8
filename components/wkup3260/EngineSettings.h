// What the update engine reads of the program's settings.
#pragma once

#include "kits/http/HttpGet.h"

#include <windows.h>

#include <string>

// The folder of a full path, with its trailing backslash.
std::string FolderOf(const std::string& path);

// The address of [services] update in components.ini of the folder,
// without a comment after it; empty when it has none.
std::string ReadUpdateAddress(const std::string& programFolder);

// The program's proxy (the settings shared with the maker's programs).
http::HttpProxy ReadProgramProxy();

// Today as the day number the snooze is stored in: seconds since 1970 / 86400.
long Today();

// Whether the automatic notification is snoozed today ("TempDisableUpgradeNotif"
// holds a later day, at most 30 days ahead).
bool IsNotificationSnoozed(long today);

// Set by DllMain.
extern HMODULE g_module;

// The DiscRelay import: a five-page wizard property sheet that finds the
// DiscRelay installations on the fixed drives, lets the user pick one and
// choose between moving and copying its files, and imports its titles and
// playlists.
#pragma once

#include <windows.h>

#include <string>

// Whether the file lies in the folder or in any folder below it; path
// receives its full path.
bool FindFileInFolder(const char* folder, const char* fileName, std::string& path);

// The CFileSearch callback of the search page; page: the page window.
void DiscRelaySearchCallback(const WIN32_FIND_DATAA* entry, const char* folder, void* page);

// The installations found by the running import's search, in the order found.
int GetDiscRelayFolderCount();
std::string GetDiscRelayFolder(int index);
// Starts an empty table for a run (the tests' way into the callback).
void ResetDiscRelayFolders();

INT_PTR CALLBACK DiscRelayIntroPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DiscRelaySearchPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DiscRelayFolderPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DiscRelayCopyModePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DiscRelayImportPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

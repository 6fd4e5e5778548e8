// "Import Results - Details" (198): the paths that the scan imported, as
// tracks or as playlists (the scan state's show-tracks flag).
#pragma once

#include <windows.h>

INT_PTR RunImportDetailsDialog(HWND owner);
INT_PTR CALLBACK ImportDetailsDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

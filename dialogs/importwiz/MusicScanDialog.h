// The "Music Scan" dialog (191): runs the search for the chosen root of the
// scan state with its progress bar until the search ends or the user
// cancels. IDOK when the search ended, IDCANCEL when cancelled.
#pragma once

#include <windows.h>

INT_PTR RunMusicScanDialog(HWND owner);
INT_PTR CALLBACK MusicScanDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog procedures of the Preferences pages. Each also runs alone
// through RunPageAlone where a launcher needs it.
#pragma once

#include <windows.h>

INT_PTR CALLBACK GeneralPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RecordingOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EncodingOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CdDriveOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FileStoragePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NamingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK InternetSettingsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LibraryPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK UpgradePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The open Recording Options page, to which the drive test posts its result
// (command IDC_REC_TEST_RESULT, the mode in lParam); null when none is open.
HWND GetRecordingOptionsWindow();
void SetRecordingOptionsWindow(HWND window);

// True while the Preferences sheet is open.
bool IsPreferencesSheetOpen();

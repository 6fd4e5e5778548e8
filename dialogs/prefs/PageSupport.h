// What the preference pages share: the sheet's notifications, check boxes,
// texts, and running a page alone as a modal dialog with OK and Cancel.
//
// Pages are plain dialog procedures that read their settings on
// WM_INITDIALOG and write them on WM_COMMAND IDOK. Inside the sheet a page
// never ends the sheet's dialog itself; alone, it ends its own dialog when
// its settings were taken. UI thread only.
#pragma once

#include <windows.h>

#include <string>

// PSN_APPLY becomes IDOK and PSN_RESET IDCANCEL; answers 0.
INT_PTR HandlePropertyPageNotify(HWND window, int id, const NMHDR* header);

// Runs the page as a modal dialog over owner, centred, with OK and Cancel
// added under it; answers IDOK when its settings were taken, IDCANCEL
// otherwise. Inside the sheet the sheet places its pages.
INT_PTR RunPageAlone(HWND owner, int dialogId, DLGPROC proc);
// True while the page runs alone (RunPageAlone), false inside the sheet.
bool IsPageAlone(HWND window);
// Ends a page that runs alone; inside the sheet it does nothing.
void EndPageIfAlone(HWND window, INT_PTR result);

void SetCheck(HWND window, int id, bool checked);
bool IsChecked(HWND window, int id);
void EnableItem(HWND window, int id, bool enabled);

// A text of the string table: the resource-string DLL's, else the program's own.
std::string LoadText(UINT id);
// A message box over the window with texts of the string table.
int ShowTextBox(HWND owner, UINT textId, UINT captionId, UINT style);

// The DWORD preferences as check boxes: 1 when checked, 0 otherwise.
void CheckFromUserPref(HWND window, int id, const char* name, DWORD defaultValue);
void CheckFromPref(HWND window, int id, const char* name, DWORD defaultValue);
void WriteUserPrefFromCheck(HWND window, int id, const char* name);
void WritePrefFromCheck(HWND window, int id, const char* name);

// The CD page's two questions before a recording: "Recording" (what to do
// with tracks recorded before) and "Mixed Mode CD".
#pragma once

#include <windows.h>

// IDOK with "RecordPrefs" and "UIPrefs" stored, or IDCANCEL.
INT_PTR ShowRecordingConfirm(HWND owner);
// IDYES or IDNO.
INT_PTR ShowMixedModeQuestion(HWND owner);

INT_PTR CALLBACK RecordingConfirmDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam);
INT_PTR CALLBACK MixedModeCDDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

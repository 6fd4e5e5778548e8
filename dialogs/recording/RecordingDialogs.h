// The procedures of the small recording dialogs that the launchers of
// CApp (RecordingLaunchers.cpp) run, and what the pages need of them.
#pragma once

#include <windows.h>

INT_PTR CALLBACK AdvancedRecordingDialogProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
INT_PTR CALLBACK InsertCdDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TestDriveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ExaminingSystemDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GenericDriverDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AdvancedEncodingDialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
INT_PTR CALLBACK PlaybackErrorDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AutoStartDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK HowToPlayDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AdvancedLibraryDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The encoder thread's priority, from the lowest to the highest CPU use.
inline constexpr int kPriorityLowest = -2;
inline constexpr int kPriorityHighest = 2;

// Runs "Advanced Encoding Options" over owner starting at priority; true
// with the chosen priority (any of -2 to 2, -1 included) after OK, false
// after Cancel.
bool ChooseEncoderPriority(HWND owner, int* priority);

// "Examining System" ends with this when the test ran to its end.
inline constexpr INT_PTR kTestRanToEnd = 1;
// "Insert CD" ends with these.
inline constexpr INT_PTR kInsertCdReady = 0;
inline constexpr INT_PTR kInsertCdCancelled = 1;

// The dialog in which the user ticks the file types that the program is to play.
#pragma once

#include <windows.h>

#include <vector>

// ticks: one per file type, in and out. False when the user cancelled.
bool RunFileTypesDialog(HMODULE module, HWND owner, const char* title, const char* prompt,
                        std::vector<bool>& ticks);

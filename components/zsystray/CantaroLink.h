// The tray program's way to Cantaro: the running program's main window, or
// the program file beside the tray program to start.
#pragma once

#include <windows.h>

// The running program's main window, or null.
HWND FindCantaroWindow();

// Posts a message to the running program; false when none runs.
bool PostToCantaro(UINT message);

// Starts Cantbox.exe from the tray program's folder with these arguments
// (may be empty). A running program takes them over from the new one.
bool StartCantaro(const char* arguments);

// Shows the running program (restored and in front), else starts it.
void OpenCantaro();

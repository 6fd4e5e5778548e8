// Bringing a window of this program to the front, also where the system
// would only flash its button.
#pragma once

#include <windows.h>

// With force on Windows 98 the foreground lock is lifted for the moment, so
// that a window of a process in the background still comes to the front.
void BringWindowToFront(HWND window, bool force);

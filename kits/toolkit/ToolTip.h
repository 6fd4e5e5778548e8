// One tool-tip window serves every toolkit window that has a tip.
#pragma once

#include <windows.h>

bool VLToolTipSet(HWND window, const char* text);
void VLToolTipRemove(HWND window);
// The shared tip window, or null before the first tip.
HWND VLToolTipWindow();
// Ends the shared tip window (VLGuiTerminate).
void VLToolTipEnd();

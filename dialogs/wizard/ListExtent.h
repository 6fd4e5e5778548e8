// List boxes of paths: a path can be wider than its list, which then scrolls
// sideways as far as the widest row.
#pragma once

#include <windows.h>

// Measures every row with the list's own font; call after filling it.
void FitListExtentToRows(HWND list);

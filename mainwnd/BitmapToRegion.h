// The window region of a skin: every pixel of the bitmap that is not the key
// colour (give or take the tolerance, per channel and upwards).
#pragma once

#include <windows.h>

// The caller owns the region; null for no bitmap or when nothing is opaque.
HRGN BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance);

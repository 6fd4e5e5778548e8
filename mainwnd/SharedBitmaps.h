// Bitmaps that the status windows and the pages share for the life of the
// main frame: loaded once, each on first use, and freed by FreeSharedBitmaps.
#pragma once

#include <windows.h>

enum SharedBitmap {
    kSharedPlaying,      // 134: play status, playing
    kSharedPaused,       // 535: play status, paused (blinks)
    kSharedRecording,    // 133: record status
    kSharedSeparator,    // 217: Compact-mode separator
    kSharedLookup,       // 231: record status, CD information
    kSharedHeaderCursor, // 132: header of the cursor column
    kSharedHeaderCheck,  // 131: header of the check-box column
    kSharedStereo,       // 239: the stereo mark
    kSharedPoweredBy,    // 252: the About dialog's badge
    kSharedBitmapCount
};

// Null when the bitmap cannot be loaded. Loads on first use (UI thread).
HBITMAP GetSharedBitmap(SharedBitmap which);
// Loads every shared bitmap now (the frame does so when it is created).
void LoadSharedBitmaps();
void FreeSharedBitmaps();

// Paints the 3-D face colour over every pixel of the colour of the bitmap's
// top left pixel (its key), for pictures that are drawn opaque.
void ReplaceCornerColor(HBITMAP bitmap);

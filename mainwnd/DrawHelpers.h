// Drawing and window helpers that the frame, the track lists and the dialogs
// share. They draw into a toolkit device context and take their pens and
// brushes from the application's caches; without them (a full cache, or no
// application object) drawing goes on with what the context holds.
#pragma once

#include "kits/toolkit/DC.h"

#include <windows.h>

// DrawCellText flags.
inline constexpr UINT kCellLeft = 1;
inline constexpr UINT kCellRight = 2;
inline constexpr UINT kCellCenter = 4;
inline constexpr UINT kCellVCenter = 8;

// A segmented bar: a frame in the on colour over the back colour, then
// (width - 3) / 2 one-pixel segments, the first percent of them in the on
// colour and the rest in the off colour.
void DrawProgressBar(CVLDC& dc, int percent, const RECT& rect, COLORREF on, COLORREF off,
                     COLORREF back);
// Segments as in DrawProgressBar, green up to 70 %, yellow up to 90 % and red
// above; the segments beyond the level are dimmed. Level 0 still lights the first.
void DrawLevelMeter(CVLDC& dc, int level, const RECT& rect);
// A line in the 3-D shadow colour with its highlight one pixel right (a
// vertical line) or below (any other).
void DrawEtchedLine(CVLDC& dc, int x1, int y1, int x2, int y2);
// Every other pixel of the outline; phase shifts the dots of the top row.
void DrawDottedRect(CVLDC& dc, const RECT& rect, COLORREF color, int phase);
// One line of text, shortened with "..." to fit 4 pixels inside the cell,
// drawn opaque and clipped to it. Returns the width of the text drawn.
int DrawCellText(CVLDC& dc, const RECT& rect, const char* text, UINT flags);

// Shortens a text in place until it fits width - 4 pixels, ending it with
// "..." when it had to be cut and the buffer has room. Returns its width.
int FitTextWithEllipsis(HDC dc, char* text, size_t size, int width);

// Centres the window on the rectangle, or on its parent without one (nothing
// without a parent), keeping it inside the desktop's work area.
void CenterWindow(HWND window, const RECT* rect);
void MoveWindowToRect(HWND window, const RECT& rect);

// Shows the busy cursor for its scope, or until Restore.
class CWaitCursor
{
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { Restore(); }
    void Restore();

private:
    HCURSOR m_previous = nullptr;
    bool m_restored = false;
};

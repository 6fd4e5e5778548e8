/*
 * Draws segmented bars, etched and dotted lines and shortened cell text, and places windows. The
 * bar functions share SegmentCount and DrawSegment, so both use the same spacing and differ in how
 * they choose the pens. DrawCellText relies on FitTextWithEllipsis to cut its own copy of the
 * text, then aligns it by the width that comes back. CenterWindow works out a screen rectangle and
 * passes it to MoveWindowToRect, and CWaitCursor swaps the cursor and puts the old one back once.
 */
#include "mainwnd/DrawHelpers.h"

#include "mainwnd/GdiCache.h"

#include "common/BoundedCopy.h"
#include "common/Dbcs.h"
#include "kits/toolkit/ScopedDC.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSegmentStart = 2; // the first segment's offset inside the frame
constexpr int kSegmentPitch = 2;
constexpr int kCellMargin = 2;
constexpr int kCellInset = 4;
constexpr size_t kCellTextMax = 256;
constexpr char kEllipsis[] = "...";

constexpr COLORREF kMeterGreen = RGB(0, 0xFF, 0);
constexpr COLORREF kMeterGreenDim = RGB(0, 0x80, 0);
constexpr COLORREF kMeterYellow = RGB(0xFF, 0xFF, 0);
constexpr COLORREF kMeterYellowDim = RGB(0x80, 0x80, 0);
constexpr COLORREF kMeterRed = RGB(0xFF, 0, 0);
constexpr COLORREF kMeterRedDim = RGB(0x80, 0, 0);
constexpr int kMeterGreenPercent = 70;
constexpr int kMeterYellowPercent = 90;

int SegmentCount(const RECT& rect)
{
    // Each segment takes two pixels, itself and a gap, after 3 pixels for the frame and first gap:
    // a width of 103 gives 50 segments. A rectangle too narrow for one gives 0, not a negative
    // count.
    return std::max(0L, (rect.right - rect.left - 3) / 2);
}

void DrawSegment(CVLDC& dc, const RECT& rect, int index, HPEN pen)
{
    // Without a pen the context is passed as null too, so the line is drawn with whatever pen is
    // already selected.
    CScopedPen scoped(pen ? &dc : nullptr, pen);
    const int x = rect.left + kSegmentStart + kSegmentPitch * index;
    dc.DrawLine(x, rect.top + kSegmentStart, x, rect.bottom - kSegmentStart);
}

int TextWidth(HDC dc, const char* text)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size.cx;
}

} // namespace

void DrawProgressBar(CVLDC& dc, int percent, const RECT& rect, COLORREF on, COLORREF off,
                     COLORREF back)
{
    HPEN onPen = CachedPen(on);
    HPEN offPen = CachedPen(off);
    HBRUSH backBrush = CachedBrush(back);
    {
        CScopedPen pen(onPen ? &dc : nullptr, onPen);
        CScopedBrush brush(backBrush ? &dc : nullptr, backBrush);
        RECT frame = rect;
        // An even width would leave a wider gap after the last segment: a width of 104 also holds
        // 50 segments, so its frame is drawn 103 wide.
        if ((frame.right - frame.left) % 2 == 0)
            --frame.right;
        dc.DrawRectangle(frame);
    }
    const int count = SegmentCount(rect);
    // Multiplying before dividing matters in whole numbers: 55 percent of 50 segments is 2750 /
    // 100, so 27 are lit, while 55 / 100 alone would be 0.
    const int lit = std::clamp(percent, 0, 100) * count / 100;
    for (int i = 0; i < count; ++i)
        DrawSegment(dc, rect, i, i < lit ? onPen : offPen);
}

void DrawLevelMeter(CVLDC& dc, int level, const RECT& rect)
{
    const int count = SegmentCount(rect);
    const int lit = std::clamp(level, 0, 100) * count / 100;
    const int greenEnd = count * kMeterGreenPercent / 100;
    const int yellowEnd = count * kMeterYellowPercent / 100;
    for (int j = 0; j <= count; ++j) {
        // With 50 segments the green ends before 35 and the yellow before 45. Level 80 gives lit
        // 40, so 35 to 40 are bright yellow, 41 to 44 dim yellow and the red ones dim.
        const bool dim = j > lit;
        COLORREF color = 0;
        if (j < greenEnd)
            color = dim ? kMeterGreenDim : kMeterGreen;
        else if (j < yellowEnd)
            color = dim ? kMeterYellowDim : kMeterYellow;
        else
            color = dim ? kMeterRedDim : kMeterRed;
        DrawSegment(dc, rect, j, CachedPen(color));
    }
}

void DrawEtchedLine(CVLDC& dc, int x1, int y1, int x2, int y2)
{
    HPEN shadow = CachedPen(GetSysColor(COLOR_3DSHADOW));
    HPEN highlight = CachedPen(GetSysColor(COLOR_3DHIGHLIGHT));
    {
        CScopedPen pen(shadow ? &dc : nullptr, shadow);
        dc.DrawLine(x1, y1, x2, y2);
    }
    const int dx = (x1 == x2) ? 1 : 0;
    const int dy = (x1 == x2) ? 0 : 1;
    CScopedPen pen(highlight ? &dc : nullptr, highlight);
    dc.DrawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
}

void DrawDottedRect(CVLDC& dc, const RECT& rect, COLORREF color, int phase)
{
    for (long x = rect.left; x <= rect.right; ++x) {
        // The parity of x + y picks the dots, which continues the pattern from one side to the
        // next when phase is even. The test is against 0 because the remainder of a negative odd
        // sum is -1, not 1.
        if ((x + rect.top + phase) % 2 != 0)
            dc.DrawPixel(x, rect.top, color);
        if ((x + rect.bottom - 1) % 2 != 0)
            dc.DrawPixel(x, rect.bottom - 1, color);
    }
    for (long y = rect.top; y <= rect.bottom; ++y) {
        if ((rect.left + y) % 2 != 0)
            dc.DrawPixel(rect.left, y, color);
        if ((rect.right - 1 + y) % 2 != 0)
            dc.DrawPixel(rect.right - 1, y, color);
    }
}

int FitTextWithEllipsis(HDC dc, char* text, size_t size, int width)
{
    if (!text || size == 0)
        return 0;
    const int room = width - kCellInset;
    if (TextWidth(dc, text) <= room)
        return TextWidth(dc, text);
    const size_t ellipsis = std::strlen(kEllipsis);
    char trial[kCellTextMax + 8] = {};
    for (;;) {
        const size_t length = std::strlen(text);
        // Stepping back by whole characters keeps a double-byte character from being cut in half.
        // The loop never removes the first character, so in a very narrow cell the returned width
        // can exceed the room.
        char* last = DbcsCharPrev(text, text + length);
        if (last <= text)
            break;
        *last = '\0';
        // Cutting goes on until the ellipsis and the terminator fit the buffer as well, whatever
        // the width on screen.
        if (std::strlen(text) + ellipsis + 1 > size)
            continue;
        // The candidate is measured in a copy, so that text itself stays without an ellipsis while
        // it is still being shortened. If letters are 10 pixels wide and dots 5, eight letters in
        // a room of 60 end as four letters and the dots, 55 wide.
        CopyTextCut(trial, sizeof trial, text);
        std::strncat(trial, kEllipsis, sizeof trial - std::strlen(trial) - 1);
        if (TextWidth(dc, trial) <= room)
            break;
    }
    const size_t kept = std::strlen(text);
    if (kept + ellipsis + 1 <= size)
        std::memcpy(text + kept, kEllipsis, ellipsis + 1);
    return TextWidth(dc, text);
}

int DrawCellText(CVLDC& dc, const RECT& rect, const char* text, UINT flags)
{
    char buffer[kCellTextMax + 1] = {};
    CopyTextCut(buffer, sizeof buffer, text);
    const int cellWidth = rect.right - rect.left;
    const int width = FitTextWithEllipsis(dc.GetHDC(), buffer, sizeof buffer, cellWidth);
    int offset = 0;
    // The margin is taken off here because the drawing call adds it again: text 40 wide in a cell
    // of 100 gets offset 28 and starts at 30. Right-aligned text gets 58, starts at 60 and ends at
    // the cell's edge. Centring wins if both flags are set.
    if (flags & kCellCenter)
        offset = (cellWidth - width) / 2 - kCellMargin;
    else if (flags & kCellRight)
        offset = cellWidth - width - kCellMargin;
    int y = rect.top;
    if (flags & kCellVCenter) {
        TEXTMETRICA metrics = {};
        dc.GetFontMetrics(metrics);
        y = rect.top + ((rect.bottom - rect.top) - metrics.tmHeight) / 2;
    }
    // ETO_OPAQUE fills the whole cell with the background colour, so the previous text is erased
    // without a separate fill.
    ExtTextOutA(dc.GetHDC(), rect.left + kCellMargin + offset, y, ETO_CLIPPED | ETO_OPAQUE, &rect,
                buffer, static_cast<UINT>(std::strlen(buffer)), nullptr);
    return width;
}

void MoveWindowToRect(HWND window, const RECT& rect)
{
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CenterWindow(HWND window, const RECT* rect)
{
    if (!window)
        return;
    RECT around = {};
    if (rect) {
        around = *rect;
    } else {
        HWND parent = GetParent(window);
        if (!parent)
            return;
        GetWindowRect(parent, &around);
    }
    RECT own = {};
    GetWindowRect(window, &own);
    const long width = own.right - own.left;
    const long height = own.bottom - own.top;
    long left = around.left + ((around.right - around.left) - width) / 2;
    long top = around.top + ((around.bottom - around.top) - height) / 2;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The far edges are limited first and 0 last, so the top left corner wins for a window larger
    // than the work area: 1200 wide on 1024 gives -176, then 0.
    left = std::min(left, work.right - width);
    top = std::min(top, work.bottom - height);
    left = std::max(left, 0L);
    top = std::max(top, 0L);
    RECT target = {left, top, left + width, top + height};
    // MoveWindow expects a child's position in its parent's client coordinates, while everything
    // so far is in screen coordinates. The rectangle is mapped as its two corner points.
    if (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&target), 2);
    MoveWindowToRect(window, target);
}

CWaitCursor::CWaitCursor() : m_previous(SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING))) {}

// The flag makes a second call do nothing, so the destructor does not overwrite a cursor that was
// set after an early Restore.
void CWaitCursor::Restore()
{
    if (!m_restored) {
        SetCursor(m_previous);
        m_restored = true;
    }
}

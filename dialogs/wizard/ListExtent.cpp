/*
 * Sets how far a list box scrolls sideways by measuring its rows in the list's own font and
 * keeping the widest. The extent is a snapshot, so it has to be set again when rows change.
 */
#include "dialogs/wizard/ListExtent.h"

#include "kits/toolkit/UniqueHandle.h"

#include <algorithm>
#include <vector>

void FitListExtentToRows(HWND list)
{
    UniqueWindowDC dc(list, GetDC(list));
    if (!dc)
        return;
    const auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
    // A fresh DC holds the system font, whose widths would not match what the list draws.
    HGDIOBJ old = SelectObject(dc.get(), font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc.get(), &metrics);
    int widest = 0;
    const LRESULT rows = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < rows; ++row) {
        const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        // Skips empty rows and LB_ERR, which is negative.
        if (length <= 0)
            continue;
        // One byte more for the terminating null that LB_GETTEXT writes; the measuring below
        // leaves it out.
        std::vector<char> text(static_cast<size_t>(length) + 1);
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text.data()));
        SIZE size = {};
        GetTextExtentPoint32A(dc.get(), text.data(), static_cast<int>(length), &size);
        widest = std::max<int>(widest, size.cx);
    }
    // The DC gets its first font back before it is released.
    SelectObject(dc.get(), old);
    // A character's room more, so that the last one is not at the very edge.
    const long extent = widest + metrics.tmAveCharWidth;
    // With a widest row of 240 and an average character of 6, the extent is 246.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

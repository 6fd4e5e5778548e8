// Drawing a track list: each row cell by cell through its columns, the marks
// of the cursor and focus rows, the strips below the last row, and the raw
// messages that the list view hands its owner.
#include "pages/list/TrackList.h"

#include "mainwnd/DrawHelpers.h"

#include <algorithm>
#include <utility>

namespace {

constexpr COLORREF kCursorMarkColor = RGB(0, 0xFF, 0);

} // namespace

// Answers the messages that Windows sends to a list view's owner, as well as the list's own erase
// and timer messages. True means that the message was dealt with here; false leaves it to further
// handling, which some header notices need even after they were acted on.
bool CTrackList::OnRawMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    switch (message) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item || item->hwndItem != GetWindowHandle())
            return false;
        DrawRow(*item);
        event.SetResult(TRUE);
        return true;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // A MEASUREITEMSTRUCT carries no window handle, so the control type is the only test here,
        // unlike the handle test of WM_DRAWITEM.
        if (!item || item->CtlType != ODT_LISTVIEW)
            return false;
        item->itemHeight = static_cast<UINT>(m_rowHeight);
        event.SetResult(TRUE);
        return true;
    }
    case WM_ERASEBKGND:
        EraseBelowRows(reinterpret_cast<HDC>(wParam));
        // A nonzero result tells Windows that the background is done, so no default erase paints
        // over the rows and makes them flicker.
        event.SetResult(1);
        return true;
    case WM_TIMER:
        if (wParam != kPendingEditTimer)
            return false;
        OnPendingEditTimer();
        return true;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // This test must come before the cast to NMHEADERA: only the header's notices can have
        // that larger structure behind the NMHDR.
        if (!header || header->hwndFrom != m_header)
            return false;
        const auto* change = reinterpret_cast<const NMHEADERA*>(lParam);
        switch (header->code) {
        case HDN_BEGINTRACKA:
        case HDN_BEGINTRACKW: {
            const CListColumn* object = GetColumn(change->iItem);
            // TRUE stops the header from starting to track the divider, which keeps a column of
            // fixed width as it is. An index without a column object gives FALSE and lets tracking
            // begin.
            event.SetResult(object && !object->IsResizable());
            return true;
        }
        case HDN_ENDTRACKA:
        case HDN_ENDTRACKW:
            // Posted rather than sent, so the parent acts on it only after the header's notice has
            // returned.
            PostMessageA(GetParentHandle(), WM_TRACKLIST_COLUMNS_CHANGED, 0, 0);
            Invalidate(true);
            return false;
        case HDN_DIVIDERDBLCLICKA:
        case HDN_DIVIDERDBLCLICKW:
            AutoSizeColumn(change->iItem);
            event.SetResult(TRUE);
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

CVLWindow* CTrackList::FindFillTarget() const
{
    return FromHandle(GetParentHandle());
}

// Has the parent fill a row's node on first use; a row without a node or one already filled costs
// only the test. A target gets the message by direct call, while null sends it to the parent's
// window.
void CTrackList::FillRow(int row, CVLWindow* target)
{
    CLibraryNode* node = GetRowNode(row);
    if (!node || node->IsRowFilled())
        return;
    // The row is drawn or compared next: its cells need no redraw of their own.
    const int outer = std::exchange(m_fillingRow, row);
    const auto wParam = static_cast<WPARAM>(row);
    const auto lParam = reinterpret_cast<LPARAM>(node);
    if (target) {
        // The parent is a toolkit window on this thread: the message goes to
        // its handlers as a send would take it, without a trip through the
        // window system for each of thousands of rows.
        LRESULT ignored = 0;
        try {
            target->OnWndMsg(WM_TRACKLIST_FILL_ROW, wParam, lParam, ignored);
        } catch (...) {
            // As in a window procedure: a failed filling leaves the row empty.
        }
    } else {
        SendMessageA(GetParentHandle(), WM_TRACKLIST_FILL_ROW, wParam, lParam);
    }
    // Puts back the outer row instead of clearing the field, because fills can nest: if filling
    // row 5 fills row 9 on the way, the field goes 5, 9, 5 and then back to its first value.
    m_fillingRow = outer;
}

void CTrackList::DrawRow(const DRAWITEMSTRUCT& item)
{
    const int row = static_cast<int>(item.itemID);
    if (!RowAt(row))
        return;
    FillRow(row);
    // Filling runs the parent's handler, which may change the rows, so the row is looked up again
    // before anything reads it.
    if (!RowAt(row))
        return;
    CVLDC dc(item.hDC);
    HFONT oldFont = m_listFont ? dc.SetFont(m_listFont) : nullptr;
    const DWORD flags = GetRowFlags(row);
    const int image = GetRowImage(row);
    int left = item.rcItem.left;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = GetColumnWidth(column);
        // Cells are laid end to end from the row's left edge, which is negative when scrolled.
        // From -30, widths of 20, 100 and 50 give -30 to -10, -10 to 90 and 90 to 140.
        RECT cell = {left, item.rcItem.top, left + width, item.rcItem.bottom};
        left += width;
        if (cell.right <= cell.left)
            continue;
        if (CListColumn* object = GetColumn(column))
            object->DrawCell(dc, cell, GetCellTextPtr(row, column), flags, image);
    }
    // The mark ends with the last column, not with the item's rectangle, and leaves out a first
    // column of fixed width. With the widths above and a fixed first column it runs from -10 to
    // 140.
    RECT mark = item.rcItem;
    mark.right = left;
    const CListColumn* first = GetColumn(0);
    if (first && !first->IsResizable())
        mark.left += GetColumnWidth(0);
    DrawRowMarks(dc, mark, row, flags);
    if (oldFont)
        dc.SetFont(oldFont);
}

void CTrackList::DrawRowMarks(CVLDC& dc, const RECT& rect, int, DWORD flags)
{
    const bool cursor = (flags & ROW_CURSOR) != 0;
    const bool focus = (flags & ROW_FOCUS) != 0;
    // The focus row shows its mark only while all three conditions hold; otherwise a row that is
    // both cursor and focus gets the plain cursor frame.
    const bool focusShown = focus && IsSingleFocusKind() && IsActiveLook();
    if (cursor && focusShown) {
        DrawDottedRect(dc, rect, kCursorMarkColor, 0);
    } else if (cursor) {
        HBRUSH brush = CreateSolidBrush(kCursorMarkColor);
        dc.FrameWithBrush(rect, brush);
        DeleteObject(brush);
    } else if (focusShown) {
        dc.DrawFocus(rect);
    }
}

void CTrackList::EraseBelowRows(HDC hdc)
{
    if (!hdc)
        return;
    CVLDC dc(hdc);
    RECT client = {};
    GetClientRect(GetWindowHandle(), &client);
    int top = client.top;
    int rowsLeft = client.left;
    if (!m_rows.empty()) {
        RECT last = {};
        // LVM_GETITEMRECT reads from left which rectangle is wanted, then overwrites it with the
        // answer.
        last.left = LVIR_BOUNDS;
        const int count = GetItemCount();
        if (SendMsg(LVM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                    reinterpret_cast<LPARAM>(&last))) {
            // A last row that ends above the client area must not pull the strips up with it: a
            // bottom of -40 becomes the client's top.
            top = std::max<int>(last.bottom, client.top);
            rowsLeft = last.left;
        }
    } else if (m_header && IsWindowVisible(m_header)) {
        RECT header = {};
        GetWindowRect(m_header, &header);
        // Without rows, the strips start under a visible header. Its rectangle is in screen
        // coordinates, so only the height is used.
        top = header.bottom - header.top;
    }
    int left = rowsLeft;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = GetColumnWidth(column);
        const CListColumn* object = GetColumn(column);
        COLORREF back = m_back;
        if (object && object->GetDesc().backColor != kColumnRowColor)
            back = object->GetDesc().backColor;
        RECT strip = {left, top, left + width, client.bottom};
        // When the rows reach the bottom of the window, top is at or below client.bottom and no
        // strip is left to fill.
        if (strip.bottom > strip.top && strip.right > strip.left)
            dc.FillSolid(strip, back);
        left += width;
    }
    // Right of the last column, the window colour from the top of the rows.
    RECT right = {std::max<int>(left, client.left), client.top, client.right, client.bottom};
    // Columns ending at 500 in a client area 640 wide leave 500 to 640 to fill; columns that reach
    // past the right edge leave nothing.
    if (right.right > right.left)
        dc.FillSolid(right, GetSysColor(COLOR_WINDOW));
}

// The list's header: dividers of fixed columns keep the arrow and ignore
// presses; a double click on a resizable column's divider fits its cells.
#include "pages/list/TrackList.h"

#include "kits/toolkit/DC.h"

#include <algorithm>

namespace {

// A column no cell needs any width of still keeps this much.
constexpr int kMinimumFitWidth = 10;

} // namespace

// The header's user data leads back to its list: reading it asks nothing of
// the system, unlike a window property, and the header gets many messages.
void CTrackList::SubclassHeader()
{
    if (!m_header)
        return;
    // The list pointer goes in before the procedure is replaced, so HeaderProc can find its list
    // from the first message on.
    SetWindowLongPtrA(m_header, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_headerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HeaderProc)));
}

// Undoes SubclassHeader. It can be called repeatedly, because the cleared procedure marks the work
// as done.
void CTrackList::RestoreHeader()
{
    if (!m_header || !m_headerProc)
        return;
    if (IsWindow(m_header)) {
        // The old procedure goes back before the list pointer is cleared. In the other order, a
        // message in between would reach HeaderProc without a list and miss the header's own
        // handling.
        SetWindowLongPtrA(m_header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_headerProc));
        SetWindowLongPtrA(m_header, GWLP_USERDATA, 0);
    }
    m_headerProc = nullptr;
}

// Offers each message to OnHeaderMessage first and passes on to the header's own procedure what
// that does not handle.
LRESULT CALLBACK CTrackList::HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* list = reinterpret_cast<CTrackList*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!list || !list->m_headerProc)
        return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    if (list->OnHeaderMessage(message, wParam, lParam, result))
        return result;
    // Copied because the branch below clears the member, while the final message must still reach
    // the old procedure.
    WNDPROC previous = list->m_headerProc;
    // This is the last message a window gets. Clearing both members here keeps the list from using
    // a dead handle, and RestoreHeader then has nothing to do.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        list->m_headerProc = nullptr;
        list->m_header = nullptr;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

// The column whose right divider lies under the point, or -1.
int CTrackList::HeaderDividerAt(POINT client) const
{
    HDHITTESTINFO hit = {};
    // Testing one pixel to the left favours the column that ends at the point over the one that
    // starts there: x = 100 is tested as 99.
    hit.pt = POINT{client.x - 1, client.y};
    const int item =
        static_cast<int>(SendMessageA(m_header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The second flag is for the divider of a column of zero width, which counts as well.
    if (item < 0 || !(hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)))
        return -1;
    return item;
}

bool CTrackList::OnHeaderMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETCURSOR: {
        // The cursor message carries no position, so it is asked of the system and converted for
        // the header.
        POINT point = {};
        GetCursorPos(&point);
        ScreenToClient(m_header, &point);
        const int divider = HeaderDividerAt(point);
        const CListColumn* object = GetColumn(divider);
        if (divider >= 0 && object && !object->IsResizable()) {
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            // TRUE tells the system that the cursor has been set, which stops further handling
            // that could change it again.
            result = TRUE;
            return true;
        }
        return false;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Coordinates are signed 16-bit values, but LOWORD gives them unsigned. Without the cast,
        // -5 would be read as 65531.
        const POINT point = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
        const int divider = HeaderDividerAt(point);
        const CListColumn* object = GetColumn(divider);
        if (divider < 0 || !object)
            return false;
        // The press is swallowed before the header control sees it, so the control never starts
        // dragging this divider.
        if (!object->IsResizable()) {
            result = 0;
            return true;
        }
        if (message == WM_LBUTTONDBLCLK) {
            AutoSizeColumn(divider);
            result = 0;
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// Fits the column to its widest cell by measuring every row, so the cost grows with the length of
// the list.
void CTrackList::AutoSizeColumn(int column)
{
    CListColumn* object = GetColumn(column);
    if (!object || !object->IsResizable())
        return;
    CVLClientDC dc(GetWindowHandle());
    // A new device context does not hold the list's font, and widths measured without it would not
    // match the drawn text. The old font is put back before the context goes away.
    HFONT old = m_listFont ? dc.SetFont(m_listFont) : nullptr;
    int widest = 0;
    CVLWindow* target = FindFillTarget();
    for (int row = 0; row < GetItemCount(); ++row) {
        // Rows appended by node have no texts until they are filled. Measured unfilled, they would
        // count as empty and the column would come out too narrow.
        FillRow(row, target);
        widest = std::max(widest, object->Measure(dc, GetCellTextPtr(row, column)));
    }
    if (old)
        dc.SetFont(old);
    SetColumnWidth(column, widest > 0 ? widest : kMinimumFitWidth);
    Invalidate(true);
    // Posted, so the parent reacts after this call, and the header's double click that may have
    // led here, are over.
    PostMessageA(GetParentHandle(), WM_TRACKLIST_COLUMNS_CHANGED, 0, 0);
}

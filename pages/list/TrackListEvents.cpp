// Mouse, keys, timer and window events of a track list. The list view's own
// selection and drag handling never runs: the list takes every button and
// navigation key itself.
#include "pages/list/TrackList.h"

#include "pages/Page.h"

#include <cstdlib>

namespace {

// The pointer must travel this far from the press before a drag starts.
constexpr int kDragDistance = 4;
// A point this far above the header's lower edge hits no cell.
constexpr int kHeaderSlack = 3;
// Enter has no pointer to name a cell, so it activates the focus row's cell in this column.
constexpr int kEnterColumn = 1;
constexpr WPARAM kTabCharacter = 9;

POINT PointOf(const CVLEvent& event)
{
    const CVLxPoint point = event.GetPoint();
    return POINT{point.x, point.y};
}

} // namespace

bool CTrackList::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventMouse:
        return OnMouseEvent(event);
    case kEventKeyboard:
        return OnKeyEvent(event);
    case kEventRawMessage:
        return OnRawMessage(event);
    case kEventWindow:
        return OnWindowEvent(event);
    default:
        return false;
    }
}

// Button events return true because the list has dealt with them, even when they hit no cell.
// Moves, entering and leaving return false, so the list only looks on there.
bool CTrackList::OnMouseEvent(CVLEvent& event)
{
    const POINT point = PointOf(event);
    switch (event.GetCode()) {
    case kMouseButtonDown:
        if (event.GetButton() == kMouseButtonRight)
            OnRightDown(point);
        else
            OnLeftDown(point, event.GetModifiers());
        return true;
    case kMouseButtonUp:
        if (event.GetButton() == kMouseButtonRight) {
            POINT screen = point;
            // The event gives client coordinates, while the popup menu is placed in screen
            // coordinates.
            ClientToScreen(GetWindowHandle(), &screen);
            ShowContextMenu(screen);
        } else {
            OnLeftUp(point);
        }
        return true;
    case kMouseMove:
        OnMouseMove(point);
        return false;
    case kMouseEnter:
        // Coordinates of -1 mean that no drag is armed. If the button was let go outside the
        // window, no release came to clear the press point, and the next move inside would start a
        // drag.
        m_dragStart = POINT{-1, -1};
        return false;
    case kMouseLeave:
        // While a cell holds the capture it is still in use, so the pointer going out of the
        // window is not reported to its column as a leave.
        if (m_hoverCellRow >= 0 && m_capturedRow < 0) {
            const int row = m_hoverCellRow;
            const int column = m_hoverCellColumn;
            // The hover cell is cleared before the column is told, so a handler that leads back
            // here cannot report the same leave twice.
            m_hoverCellRow = m_hoverCellColumn = -1;
            if (CListColumn* object = GetColumn(column))
                object->OnMouseLeave(row, column);
        }
        return false;
    case kMouseDoubleClick:
        if (event.GetButton() == kMouseButtonLeft)
            OnDoubleClick(point);
        return true;
    default:
        return false;
    }
}

void CTrackList::OnLeftDown(POINT point, int modifiers)
{
    // This arms a drag. OnMouseMove begins it once the pointer has gone far enough, and OnLeftUp
    // disarms it.
    m_dragStart = point;
    int row = -1;
    int column = -1;
    HitTest(point.x, point.y, &row, &column);
    // The pointer is over this cell now, whether or not it moved there first.
    m_hoverCellRow = row;
    m_hoverCellColumn = column;
    CListColumn* object = PressedColumn(row, column);
    if (!object)
        return;
    // The column's press handler can run code that destroys this list. The watch is taken before
    // the call, and neither the list nor the column object is touched again until it has been
    // checked.
    const auto alive = WatchWindow();
    object->OnMouseDown(row, column, modifiers);
    if (!IsAlive(alive))
        return;
    SelectRow(row, (modifiers & kModifierShift) != 0, (modifiers & kModifierCtrl) != 0,
              object->SelectsOnClick());
}

// Settles which cell a press belongs to. The row and column go in as the hit cell and are
// overwritten by the captured cell if there is one, so the caller must go on with the changed
// values. Null means that the press ends here: no row was hit, the row is disabled, or there is no
// such column.
CListColumn* CTrackList::PressedColumn(int& row, int& column)
{
    if (m_capturedRow >= 0) {
        row = m_capturedRow;
        column = m_capturedColumn;
    }
    // Focus is taken before the row is tested, so a click on empty space or on a disabled row
    // still gives the list the keyboard.
    SetFocus();
    if (row < 0 || (GetRowFlags(row) & ROW_DISABLED))
        return nullptr;
    return GetColumn(column);
}

// The press only selects the row, without modifiers and without arming a drag. The menu follows on
// the release, when the selection it depends on is already in place.
void CTrackList::OnRightDown(POINT point)
{
    int row = -1;
    int column = -1;
    HitTest(point.x, point.y, &row, &column);
    CListColumn* object = PressedColumn(row, column);
    if (!object)
        return;
    object->OnMouseDown(row, column, 0);
    SelectRow(row, false, false, object->SelectsOnClick());
}

void CTrackList::OnLeftUp(POINT point)
{
    m_dragStart = POINT{-1, -1};
    int row = -1;
    int column = -1;
    // The cell that holds the capture gets the release wherever the pointer is by then, so a
    // column that saw the press also sees its end.
    if (m_capturedRow >= 0) {
        row = m_capturedRow;
        column = m_capturedColumn;
    } else {
        HitTest(point.x, point.y, &row, &column);
    }
    CListColumn* object = GetColumn(column);
    // A release that hits no cell drops the pending deselect. Left set, it would be carried over
    // to a later click on some other row.
    if (row < 0 || !object) {
        m_pendingDeselect = false;
        return;
    }
    if (object->SelectsOnClick())
        CompletePendingDeselect(row);
    m_pendingDeselect = false;
    object->OnMouseUp(row, column);
}

// Tells columns when the pointer crosses from one cell to another, the old cell first and then the
// new one. Disabled rows get neither call. The cell is found by HitTest even during a capture, so
// hovering follows the real pointer.
void CTrackList::OnMouseMove(POINT point)
{
    int row = -1;
    int column = -1;
    HitTest(point.x, point.y, &row, &column);
    if (row != m_hoverCellRow || column != m_hoverCellColumn) {
        const int oldRow = m_hoverCellRow;
        const int oldColumn = m_hoverCellColumn;
        // The new cell is stored before either handler runs, so a move handled inside them
        // compares against the current cell and does not repeat the calls.
        m_hoverCellRow = row;
        m_hoverCellColumn = column;
        CListColumn* oldObject = GetColumn(oldColumn);
        if (oldObject && oldRow >= 0 && !(GetRowFlags(oldRow) & ROW_DISABLED))
            oldObject->OnMouseLeave(oldRow, oldColumn);
        CListColumn* newObject = GetColumn(column);
        if (newObject && row >= 0 && !(GetRowFlags(row) & ROW_DISABLED))
            newObject->OnMouseEnter(row, column);
    }
    // Each axis is tested by itself. After a press at (100, 50), a move to (103, 53) starts
    // nothing, as both distances are 3, while (104, 50) starts the drag.
    if (m_dragStart.x != -1 && (std::abs(point.x - m_dragStart.x) >= kDragDistance ||
                                std::abs(point.y - m_dragStart.y) >= kDragDistance)) {
        // Disarmed before the drag begins, so that moves arriving during or after it do not begin
        // a second one.
        m_dragStart = POINT{-1, -1};
        BeginDrag();
    }
}

void CTrackList::OnDoubleClick(POINT point)
{
    int row = -1;
    int column = -1;
    HitTest(point.x, point.y, &row, &column);
    ActivateCell(row, column);
}

// Shared by the double click and the Enter key. Callers may pass -1 for a missed cell or a missing
// focus row, and nothing happens then.
void CTrackList::ActivateCell(int row, int column)
{
    if (row < 0 || column < 0 || (GetRowFlags(row) & ROW_DISABLED))
        return;
    if (CListColumn* object = GetColumn(column))
        object->OnActivate(row, column);
}

// A key that returns false is left to others. Enter comes under an event code of its own and must
// be looked at before the test for key presses, which would turn it away.
bool CTrackList::OnKeyEvent(CVLEvent& event)
{
    if (event.GetCode() == kKeyEnter) {
        ActivateCell(GetFocusRow(), kEnterColumn);
        return true;
    }
    if (event.GetCode() != kKeyDown)
        return false;
    const int focus = GetFocusRow();
    // For an empty list this is -1. End, Page Down and Down then give a target that GoToRow
    // refuses, so no case needs its own test for emptiness.
    const int last = GetItemCount() - 1;
    // One row less than fits, so that a row of the old page stays in sight. With 20 visible rows a
    // page is 19: Page Down from row 5 goes to 24, and Page Up from row 5 stops at 0. The lower
    // limit of 1 keeps the keys moving in a very low window.
    const int page = std::max(GetVisibleRowCount() - 1, 1);
    int target = -1;
    switch (event.GetKey()) {
    case VK_TAB:
        // The list does not act on Tab itself but posts it to its page as a typed character.
        // Without a page the key is used up all the same.
        if (m_ownerPage)
            PostMessageA(m_ownerPage->GetWindowHandle(), WM_CHAR, kTabCharacter, 0);
        return true;
    case VK_PRIOR:
        target = std::max(focus - page, 0);
        break;
    case VK_NEXT:
        target = std::min(focus + page, last);
        break;
    case VK_END:
        target = last;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_UP:
        // Focus 1, focus 0 and no focus at all (-1) lead to the first row, so the target cannot
        // become negative.
        target = focus <= 1 ? 0 : focus - 1;
        break;
    case VK_DOWN:
        target = std::min(focus + 1, last);
        break;
    default:
        return false;
    }
    GoToRow(target);
    return true;
}

// Moves the selection for the keyboard. A key has no button release to finish what SelectRow
// leaves pending, so the deselect that OnLeftUp would complete is completed here at once. Rows out
// of range are ignored.
void CTrackList::GoToRow(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    SelectRow(row, false, false, true);
    CompletePendingDeselect(row);
    m_pendingDeselect = false;
    EnsureRowVisible(row);
}

bool CTrackList::OnWindowEvent(CVLEvent& event)
{
    switch (event.GetCode()) {
    case kWindowScrolled:
    case kWindowWheel:
        SetEndEditFlag(true);
        return false;
    case kWindowFocusGained:
    case kWindowFocusLost:
        Invalidate(false);
        return false;
    case kWindowShown:
        FindHeader();
        // The text appears only if there are no rows and the owning page, where there is one, is
        // active. The list is passed as shown because this event says so, where the form with one
        // argument would ask the window.
        if (event.GetFlag() && m_rows.empty() && !(m_ownerPage && !m_ownerPage->IsActive()))
            ShowEmptyText(true, true);
        else if (!event.GetFlag())
            m_emptyControl.reset();
        return false;
    case kWindowSized:
        if (event.GetWParam() == SIZE_RESTORED || event.GetWParam() == SIZE_MINIMIZED)
            Invalidate(true);
        // Every layout sizes the list too: only the focused control takes the Edit commands back.
        if (event.GetWParam() == SIZE_RESTORED && HasFocus())
            RegisterEditTarget();
        return false;
    default:
        return false;
    }
}

void CTrackList::SetPendingEdit(int row, int column)
{
    m_pendingEditRow = row;
    m_pendingEditColumn = column;
}

void CTrackList::ForgetPendingEdit()
{
    m_pendingEditRow = m_pendingEditColumn = -1;
}

// Opens the editor for the cell stored by SetPendingEdit, unless the cell has gone or the page
// refuses.
void CTrackList::OnPendingEditTimer()
{
    // A window timer keeps firing until it is stopped, and this one is meant to act once.
    StopTimer(kPendingEditTimer);
    const int row = m_pendingEditRow;
    const int column = m_pendingEditColumn;
    // The cell is copied and forgotten before the page is asked, so nothing that runs during that
    // message finds the same edit still pending.
    ForgetPendingEdit();
    if (row < 0 || !GetColumn(column) || !RowAt(row))
        return;
    // The page can veto the edit by answering zero. The message is sent, not posted, because the
    // answer is needed now. A list without a page needs no permission.
    if (m_ownerPage && !SendMessageA(m_ownerPage->GetWindowHandle(), WM_TRACKLIST_CAN_EDIT,
                                     static_cast<WPARAM>(row), column))
        return;
    EditCell(row, column);
}

// From here until ReleaseCell, presses and releases go to this cell whatever lies under the
// pointer. The window capture makes them arrive from outside the window too.
void CTrackList::CaptureCell(int row, int column)
{
    m_capturedRow = row;
    m_capturedColumn = column;
    SetCapture(GetWindowHandle());
}

// May be called when nothing is held. The cell is forgotten first because ReleaseCapture notifies
// the window at once, and a handler that came back here must find nothing to release. A capture
// that has since passed to another window is left alone.
void CTrackList::ReleaseCell()
{
    const bool held = m_capturedRow >= 0;
    m_capturedRow = m_capturedColumn = -1;
    if (held && GetCapture() == GetWindowHandle())
        ReleaseCapture();
}

// Either pointer may be null. Without a capture the outputs are -1 and the result is false.
bool CTrackList::GetCapturedCell(int* row, int* column) const
{
    if (row)
        *row = m_capturedRow;
    if (column)
        *column = m_capturedColumn;
    return m_capturedRow >= 0;
}

// Works out the cell from the top row's rectangle and the column widths, relying on rows of equal
// height. The outputs are set to -1 at the start, so callers that ignore the result can test them
// instead. Either pointer may be null.
bool CTrackList::HitTest(int x, int y, int* row, int* column) const
{
    if (row)
        *row = -1;
    if (column)
        *column = -1;
    if (!IsValid() || m_rows.empty())
        return false;
    if (m_header && IsWindowVisible(m_header)) {
        RECT header = {};
        GetWindowRect(m_header, &header);
        // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points, its
        // corners, into the list's client area.
        MapWindowPoints(nullptr, GetWindowHandle(), reinterpret_cast<POINT*>(&header), 2);
        if (y < header.bottom - kHeaderSlack)
            return false;
    }
    RECT first = {};
    // The list view reads from the left field which rectangle is wanted, and then overwrites it
    // with the answer.
    first.left = LVIR_BOUNDS;
    const int top = static_cast<int>(SendMsg(LVM_GETTOPINDEX));
    if (!SendMsg(LVM_GETITEMRECT, static_cast<WPARAM>(top), reinterpret_cast<LPARAM>(&first)))
        return false;
    const int height = std::max<int>(first.bottom - first.top, 1);
    if (y < first.top)
        return false;
    // With top row 10 starting at y = 24 and rows 18 high, y = 65 gives 10 + 41 / 18, which is row
    // 12. The height is at least 1, so the division cannot be by zero.
    const int hit = top + (y - first.top) / height;
    if (hit >= GetItemCount())
        return false;
    int left = first.left;
    for (int at = 0; at < GetColumnCount(); ++at) {
        const int width = GetColumnWidth(at);
        // The right edge belongs to the next column. With two columns of 50 starting at 0, x = 49
        // is column 0 and x = 50 is column 1. A column of zero width cannot be hit.
        if (x >= left && x < left + width) {
            if (row)
                *row = hit;
            if (column)
                *column = at;
            return true;
        }
        left += width;
    }
    return false;
}

void CTrackList::RedrawRow(int row)
{
    if (!IsValid() || row < 0 || row >= GetItemCount())
        return;
    // Rows off the screen are drawn when they come into view: filling a
    // large list then costs no window-system call per cell.
    const int top = static_cast<int>(SendMsg(LVM_GETTOPINDEX));
    // The count per page covers whole rows only, so one more is let through for a row cut off at
    // the bottom. With top row 10 and 20 per page, row 30 is still drawn and row 31 is not.
    if (row < top || row > top + GetVisibleRowCount())
        return;
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    if (SendMsg(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect))) {
        RECT client = {};
        GetClientRect(GetWindowHandle(), &client);
        // The row is widened to the client area, so the space to the right of the last column is
        // redrawn with it.
        rect.left = client.left;
        rect.right = client.right;
        InvalidateRect(GetWindowHandle(), &rect, FALSE);
    }
}

void CTrackList::EnsureRowVisible(int row)
{
    // FALSE means that a partly visible row does not count as visible: it is scrolled in whole.
    if (IsValid() && row >= 0 && row < GetItemCount())
        SendMsg(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// Row 0 stands for all rows, which are of one height. Without rows, or if the list view gives no
// rectangle, the stored height is returned.
int CTrackList::GetRowHeight() const
{
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    if (!m_rows.empty() && SendMsg(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)))
        return std::max<int>(rect.bottom - rect.top, 1);
    return m_rowHeight;
}

// Counts whole rows only and gives 0 before the window exists, so callers that need a step of at
// least one must raise it themselves.
int CTrackList::GetVisibleRowCount() const
{
    return IsValid() ? static_cast<int>(SendMsg(LVM_GETCOUNTPERPAGE)) : 0;
}

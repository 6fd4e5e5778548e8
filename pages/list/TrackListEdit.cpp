// In-place editing of a track list's cells: starting an edit, moving on to
// the next or previous editable cell, and committing through the owner page.
#include "pages/list/TrackList.h"

#include "pages/Page.h"

#include <algorithm>
#include <cstring>

namespace {

// Set to end a running in-place edit; shared by the editor, its subclass,
// the lists and the library tree. UI thread only.
bool g_endEdit = false;

} // namespace

void CTrackList::SetEndEditFlag(bool set)
{
    g_endEdit = set;
}

bool CTrackList::GetEndEditFlag()
{
    return g_endEdit;
}

// Used for stepping from cell to cell, which stops at text columns only. EditCell does not ask it,
// so an edit can still start in another kind of column. An index without a column gives false.
bool CTrackList::IsTextEditable(int column) const
{
    const CListColumn* object = GetColumn(column);
    return object && object->IsEditable() && dynamic_cast<const CTextColumn*>(object);
}

// Looks to the right of the column without wrapping; -1 starts at the first column.
int CTrackList::NextEditableColumn(int column) const
{
    for (int at = column + 1; at < GetColumnCount(); ++at) {
        if (IsTextEditable(at))
            return at;
    }
    return -1;
}

// Looks to the left of the column; passing the column count starts at the last one, and larger
// values are clamped to it.
int CTrackList::PreviousEditableColumn(int column) const
{
    for (int at = std::min(column, GetColumnCount()) - 1; at >= 0; --at) {
        if (IsTextEditable(at))
            return at;
    }
    return -1;
}

void CTrackList::ScrollColumnIntoView(int column)
{
    int left = 0;
    for (int at = 0; at < column; ++at)
        left += GetColumnWidth(at);
    const int right = left + GetColumnWidth(column);
    RECT client = {};
    GetClientRect(GetWindowHandle(), &client);
    const int scrolled = GetScrollPos(GetWindowHandle(), SB_HORZ);
    // With a client width of 300 and no scroll, a column from 250 to 400 overshoots by 100 and
    // scrolls by 100. One from 250 to 650 overshoots by 350 but scrolls by only 250, so that its
    // left edge stays in view.
    int delta = 0;
    if (left < scrolled)
        delta = left - scrolled;
    else if (right > scrolled + client.right)
        delta = std::min<int>(right - (scrolled + client.right), left - scrolled);
    if (delta != 0)
        SendMsg(LVM_SCROLL, static_cast<WPARAM>(delta), 0);
}

void CTrackList::EditFocusCell(int column)
{
    const int row = GetFocusRow();
    // A pending edit is dropped before any test, so the timer cannot start a second edit after
    // this one.
    StopTimer(kPendingEditTimer);
    ForgetPendingEdit();
    if (row < 0 || !GetColumn(column))
        return;
    // The owner page can veto the edit by answering zero; without a page the edit goes ahead.
    if (m_ownerPage && !SendMessageA(m_ownerPage->GetWindowHandle(), WM_TRACKLIST_CAN_EDIT,
                                     static_cast<WPARAM>(row), column))
        return;
    EditCell(row, column);
}

// Runs edits one after another until an answer names no further cell. BeginEdit returns only when
// its edit has ended, and the answer says whether to move on or back.
void CTrackList::EditCell(int row, int column)
{
    if (!RowAt(row) || !GetColumn(column))
        return;
    const auto alive = WatchWindow();
    m_editing = true;
    bool first = true;
    // The row and the column object are looked up on each pass, because an edit's commit can
    // change the list.
    while (RowAt(row)) {
        CListColumn* object = GetColumn(column);
        if (!object)
            break;
        if (!first)
            ScrollColumnIntoView(column);
        first = false;
        const int answer = object->BeginEdit(row, column);
        // The window may be destroyed during the edit; after that no member may be touched, not
        // even to clear m_editing.
        if (!IsAlive(alive))
            return;
        int next = -1;
        if (answer == kEditNextCell) {
            next = NextEditableColumn(column);
            // With columns 1 and 3 editable, going on from column 3 of row 4 leads to column 1 of
            // row 5, and going back from there returns. Past the last or first row next stays -1
            // and the loop ends.
            if (next < 0 && row + 1 < GetItemCount()) {
                next = NextEditableColumn(-1);
                if (next >= 0)
                    GoToRow(++row);
            }
        } else if (answer == kEditPreviousCell) {
            next = PreviousEditableColumn(column);
            if (next < 0 && row > 0) {
                next = PreviousEditableColumn(GetColumnCount());
                if (next >= 0)
                    GoToRow(--row);
            }
        }
        if (next < 0)
            break;
        column = next;
    }
    m_editing = false;
    Invalidate(false);
}

// The owner page decides first, and its refusal leaves the cell's text alone. Null text counts as
// empty.
bool CTrackList::CommitCellEdit(int row, int column, const char* text)
{
    if (!RowAt(row))
        return false;
    const char* value = text ? text : "";
    if (m_ownerPage && !m_ownerPage->OnCellEdited(this, row, column, value))
        return false;
    // The page's handler may have removed the row or set the text already, so the row is checked
    // again and an equal value is not written twice.
    if (RowAt(row) && std::strcmp(GetCellTextPtr(row, column), value) != 0)
        SetCell(row, column, value);
    return true;
}

RECT CTrackList::GetCellEditRect(int row, int column)
{
    RECT rect = {};
    RECT item = {};
    item.left = LVIR_BOUNDS;
    if (!RowAt(row) ||
        !SendMsg(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)))
        return rect;
    int left = 0;
    for (int at = 0; at < column; ++at)
        left += GetColumnWidth(at);
    int width = GetColumnWidth(column);
    int indent = 0;
    if (CListColumn* object = GetColumn(column)) {
        CVLClientDC dc(GetWindowHandle());
        HFONT old = m_listFont ? dc.SetFont(m_listFont) : nullptr;
        // Text wider than its column widens the rectangle, so the editor can show all of it.
        width = std::max(width, object->Measure(dc, GetCellTextPtr(row, column)));
        if (old)
            dc.SetFont(old);
        indent = object->GetIndent();
    }
    // Content coordinates: the editor takes off the horizontal scroll.
    rect.left = left + indent;
    // The indent shifts both edges and does not narrow the cell: left 100, width 80 and indent 16
    // give 116 to 196.
    rect.right = left + width + indent;
    rect.top = item.top;
    rect.bottom = item.bottom;
    return rect;
}

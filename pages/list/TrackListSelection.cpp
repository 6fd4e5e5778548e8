// Selection, focus mark, play cursor and hover marker, all kept in the row
// nodes' flags; column 0 of a list with a cursor column shows the markers.
#include "pages/list/TrackList.h"

#include <algorithm>

namespace {

const char kMarkerNone[] = "0";
const char kMarkerCursor[] = "2";
const char kMarkerHover[] = "4";

} // namespace

// A row without a node reads as 0, so a caller can test a bit without looking for the node first.
DWORD CTrackList::GetRowFlags(int row) const
{
    const CLibraryNode* node = GetRowNode(row);
    return node ? node->GetRowFlags() : 0;
}

// Writes the whole flag word, so a caller that means one bit must read the word, change the bit
// and pass the rest back. An unchanged word returns before the redraw, which is why clearing a bit
// on the whole list repaints only the rows that had it.
void CTrackList::SetRowFlags(int row, DWORD flags)
{
    CLibraryNode* node = GetRowNode(row);
    if (!node || node->GetRowFlags() == flags)
        return;
    node->SetRowFlags(flags);
    RedrawRow(row);
}

void CTrackList::SetRowSelected(int row, bool selected)
{
    const DWORD flags = GetRowFlags(row);
    SetRowFlags(row, selected ? flags | ROW_SELECTED : flags & ~ROW_SELECTED);
}

void CTrackList::SetRowFocused(int row, bool focused)
{
    const DWORD flags = GetRowFlags(row);
    SetRowFlags(row, focused ? flags | ROW_FOCUS : flags & ~ROW_FOCUS);
}

// Keys each selected node by kind, level and id instead of by row index, so the result still fits
// after the rows have been refilled or reordered. It comes back sorted and without duplicate keys,
// and RestoreNodeFlags depends on both.
CTrackList::NodeFlags CTrackList::GetSelectedNodeFlags() const
{
    NodeFlags kept;
    for (const Row& row : m_rows) {
        const CLibraryNode* node = row.node.get();
        if (node && (node->GetRowFlags() & ROW_SELECTED))
            kept.emplace_back(NodeKey{node->GetKind(), node->GetLevel(), node->GetId()},
                              node->GetRowFlags());
    }
    // A node listed twice keeps the flags of its first row.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               kept.end());
    return kept;
}

// Expects the form GetSelectedNodeFlags returns: the lookup is a binary search by key, which fails
// on an unsorted list. Each entry is used once, and the walk ends as soon as all are used, so two
// kept nodes found in rows 0 and 1 leave the rest of a long list unread.
void CTrackList::RestoreNodeFlags(const NodeFlags& kept)
{
    std::vector<bool> given(kept.size(), false);
    size_t left = kept.size();
    bool changed = false;
    for (Row& row : m_rows) {
        if (left == 0)
            break;
        CLibraryNode* node = row.node.get();
        if (!node)
            continue;
        const NodeKey key{node->GetKind(), node->GetLevel(), node->GetId()};
        const auto found = std::lower_bound(
            kept.begin(), kept.end(), key,
            [](const auto& entry, const NodeKey& wanted) { return entry.first < wanted; });
        if (found == kept.end() || found->first != key)
            continue;
        const size_t at = static_cast<size_t>(found - kept.begin());
        // When a node is listed in several rows, the first one takes the entry and the later ones
        // are passed over.
        if (given[at])
            continue;
        given[at] = true;
        --left;
        // The kept word replaces the node's flags whole, but it never carries the play cursor in,
        // since that may have moved in the meantime.
        const DWORD flags = found->second & ~ROW_CURSOR;
        // Writes to the node directly instead of through the row method, so many changed rows cost
        // one Invalidate at the end.
        if (node->GetRowFlags() != flags) {
            node->SetRowFlags(flags);
            changed = true;
        }
    }
    if (changed)
        Invalidate(false);
}

int CTrackList::GetSelectedCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& row) {
        return row.node && (row.node->GetRowFlags() & ROW_SELECTED);
    }));
}

int CTrackList::GetFirstSelected() const
{
    return GetNextSelected(-1);
}

int CTrackList::GetNextSelected(int after) const
{
    // Starts at the row after the given one. With -1 that is row 0, which is how GetFirstSelected
    // uses it.
    for (int at = std::max(after + 1, 0); at < GetItemCount(); ++at) {
        if (GetRowFlags(at) & ROW_SELECTED)
            return at;
    }
    return -1;
}

// An empty selection counts as contiguous. With rows 2, 3 and 4 selected the run ends at 4 and no
// later row is found, so the result is true; with row 6 selected as well, the search after 4
// returns 6 and the result is false.
bool CTrackList::IsSelectionContiguous() const
{
    const int first = GetFirstSelected();
    if (first < 0)
        return true;
    int at = first;
    while (at + 1 < GetItemCount() && (GetRowFlags(at + 1) & ROW_SELECTED))
        ++at;
    return GetNextSelected(at) < 0;
}

int CTrackList::GetFocusRow() const
{
    for (int at = 0; at < GetItemCount(); ++at) {
        if (GetRowFlags(at) & ROW_FOCUS)
            return at;
    }
    return -1;
}

// Takes the mark from the old row before giving it to the new one, so the two never hold it
// together. A row that RowAt does not find leaves the focus where it is; removing it altogether is
// left to ClearFocus.
void CTrackList::SetFocusRow(int row)
{
    if (!RowAt(row))
        return;
    const int old = GetFocusRow();
    if (old == row)
        return;
    if (old >= 0)
        SetRowFocused(old, false);
    SetRowFocused(row, true);
}

void CTrackList::ClearSelection()
{
    for (int at = 0; at < GetItemCount(); ++at)
        SetRowSelected(at, false);
}

void CTrackList::ClearFocus()
{
    for (int at = 0; at < GetItemCount(); ++at)
        SetRowFocused(at, false);
}

// With selects false, no row gains the focus, the anchor or the selected bit; the call can then
// only clear the selection or put that off.
void CTrackList::SelectRow(int row, bool shift, bool ctrl, bool selects)
{
    if (row < 0 || row >= GetItemCount() || !m_selectionEnabled)
        return;
    if (shift || ctrl || !(GetRowFlags(row) & ROW_SELECTED))
        StopTimer(kPendingEditTimer);
    if (selects)
        SetFocusRow(row);
    // A plain call on a row that is already selected keeps the whole selection for now. With rows
    // 2 to 5 selected, a call on row 3 leaves all four and sets m_pendingDeselect;
    // CompletePendingDeselect(3) later reduces them to row 3.
    if (!ctrl && !(shift && !selects)) {
        if (GetRowFlags(row) & ROW_SELECTED)
            m_pendingDeselect = true;
        else
            ClearSelection();
    }
    if (selects && shift) {
        // The anchor stays put while a range is extended, so the next shift call measures from the
        // same row: anchor 5 and row 2 select 2 to 5, and 5 remains the anchor. An anchor outside
        // the list is replaced by the row itself.
        if (m_anchorRow < 0 || m_anchorRow >= GetItemCount()) {
            m_anchorRow = row;
            SetRowSelected(row, true);
        } else {
            const int from = std::min(m_anchorRow, row);
            const int to = std::max(m_anchorRow, row);
            for (int at = from; at <= to; ++at)
                SetRowSelected(at, true);
        }
    } else if (selects) {
        m_anchorRow = row;
        if (ctrl)
            SetRowSelected(row, !(GetRowFlags(row) & ROW_SELECTED));
        else
            SetRowSelected(row, true);
    }
    PostSelChange();
    RegisterEditTarget();
}

void CTrackList::CompletePendingDeselect(int row)
{
    if (!m_pendingDeselect)
        return;
    // Reset before the row is checked, so a request for a row that is gone is used up and cannot
    // act on a later call.
    m_pendingDeselect = false;
    if (!RowAt(row))
        return;
    ClearSelection();
    SetRowSelected(row, true);
    PostSelChange();
}

// The cast gives null for a null column as well, so a list without columns answers false.
bool CTrackList::HasCursorColumn() const
{
    return dynamic_cast<const CCursorColumn*>(GetColumn(0)) != nullptr;
}

// Lists without a cursor column keep their column 0 text.
void CTrackList::SetMarker(int row, const char* text)
{
    if (HasCursorColumn())
        SetCellTextIfChanged(row, 0, text);
}

// The cursor and hover markers share one cell, so no row holds both and the cursor wins. A row
// past the end is treated as -1, which removes the marker in question.
void CTrackList::SetCursorRow(int row, bool hover)
{
    if (!IsSingleFocusKind())
        return;
    if (m_rows.empty()) {
        (hover ? m_hoverRow : m_cursorRow) = -1;
        return;
    }
    if (row >= GetItemCount())
        row = -1;
    if (hover) {
        if (row == m_hoverRow)
            return;
        if (m_hoverRow >= 0 && m_hoverRow != m_cursorRow)
            SetMarker(m_hoverRow, kMarkerNone);
        if (row >= 0 && row != m_cursorRow)
            SetMarker(row, kMarkerHover);
        // Hovering over the cursor row is stored as no hover: with the cursor on 4, a hover on 4
        // clears the old hover marker, leaves row 4 alone and stores -1.
        m_hoverRow = row == m_cursorRow ? -1 : row;
        return;
    }
    if (row != m_cursorRow) {
        // A disabled row cannot take the cursor, but the old cursor row still loses it, so the
        // list ends up with none.
        if (row >= 0 && (GetRowFlags(row) & ROW_DISABLED))
            row = -1;
        if (m_cursorRow >= 0) {
            SetMarker(m_cursorRow, kMarkerNone);
            SetRowFlags(m_cursorRow, GetRowFlags(m_cursorRow) & ~ROW_CURSOR);
        }
        if (row >= 0) {
            SetMarker(row, kMarkerCursor);
            SetRowFlags(row, GetRowFlags(row) | ROW_CURSOR);
            if (m_hoverRow == row)
                m_hoverRow = -1;
        }
        m_cursorRow = row;
    }
    // Also reached when the cursor has not moved, so setting the same row again scrolls it back
    // into view.
    if (m_cursorRow >= 0 && IsShown())
        EnsureRowVisible(m_cursorRow);
}

int CTrackList::GetCursorRow(bool hover) const
{
    if (hover)
        return m_hoverRow;
    return m_rows.empty() ? -1 : m_cursorRow;
}

// ROW_CURSOR sits on the node and moves with it, while m_cursorRow is only an index. This finds
// the index again after rows have changed places; the first flagged row wins.
void CTrackList::RecomputeCursor()
{
    m_cursorRow = -1;
    for (int at = 0; at < GetItemCount(); ++at) {
        if (GetRowFlags(at) & ROW_CURSOR) {
            m_cursorRow = at;
            return;
        }
    }
}

// The rows of a track list: their nodes, their raw cell texts, insertion,
// deletion and moves. The list view holds only the row count.
#include "pages/list/TrackList.h"

#include "pages/list/EmptyListText.h"
#include "pages/Page.h"

#include "common/BoundedCopy.h"
#include "library/db/MusicDatabase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Returns null for a row out of range, which is how most methods here check their row. The pointer
// leads into the vector, so it must not be used after rows are inserted or erased.
CTrackList::Row* CTrackList::RowAt(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(row)];
}

const CTrackList::Row* CTrackList::RowAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(row)];
}

// Tells the list view the new count without repainting or scrolling, so callers invalidate what
// they changed. Before the window exists the rows are simply kept.
void CTrackList::SyncItemCount()
{
    if (IsValid())
        SendMsg(LVM_SETITEMCOUNT, m_rows.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// Each node stores its row index as its view handle. After an insertion or a deletion this must
// run from the first row that changed place, or the nodes behind it name the wrong rows.
void CTrackList::Renumber(int from)
{
    for (size_t at = from > 0 ? static_cast<size_t>(from) : 0; at < m_rows.size(); ++at) {
        if (m_rows[at].node)
            m_rows[at].node->SetViewHandle(static_cast<INT_PTR>(at));
    }
}

// Text for column 0 inserts a new row, while other columns change a row that exists. To change
// column 0 of an existing row, use SetCell.
bool CTrackList::SetCellText(int row, int column, const char* text)
{
    if (column < 0 || row < 0)
        return false;
    if (column != 0)
        return SetCell(row, column, text);
    const int count = GetItemCount();
    // A row past the end is appended: with 5 rows, asking for row 9 makes row 5.
    if (row > count)
        row = count;
    Row added;
    added.cells.resize(m_columns.empty() ? 1 : m_columns.size());
    added.cells[0] = text ? text : "";
    m_rows.insert(m_rows.begin() + row, std::move(added));
    // Stored row numbers at or behind the new row move down with their rows. An index of -1 stays
    // as it is, since the row is not negative here.
    auto shift = [row](int& index) {
        if (index >= row)
            ++index;
    };
    shift(m_cursorRow);
    shift(m_hoverRow);
    shift(m_anchorRow);
    Renumber(row);
    SyncItemCount();
    // A row added at the end moves no other, so the list is repainted only for an insertion in
    // between.
    if (row < count)
        Invalidate(false);
    ShowEmptyText(false);
    return true;
}

bool CTrackList::SetCell(int row, int column, const char* text)
{
    Row* at = RowAt(row);
    if (!at || column < 0)
        return false;
    // Rows appended by node get their cells when they are first filled,
    // all columns at once.
    if (static_cast<int>(at->cells.size()) <= column)
        at->cells.resize(std::max(static_cast<size_t>(column) + 1, m_columns.size()));
    at->cells[static_cast<size_t>(column)] = text ? text : "";
    // The row being filled is not invalidated cell by cell. If it is being filled in order to be
    // drawn, that would ask for yet another drawing.
    if (row != m_fillingRow)
        RedrawRow(row);
    return true;
}

// Takes exactly count arguments of type const char*, which the compiler cannot check. It returns
// the row where the texts really landed, or -1 if one could not be set.
int CTrackList::AddRow(int row, int count, ...)
{
    va_list texts;
    va_start(texts, count);
    int result = row;
    for (int column = 0; column < count; ++column) {
        const char* text = va_arg(texts, const char*);
        if (!SetCellText(row, column, text)) {
            result = -1;
            break;
        }
        // The insertion may have moved the row to the end. In an empty list, row 100 becomes 0,
        // and the remaining texts must go there too.
        if (column == 0)
            row = std::min(row, GetItemCount() - 1);
    }
    va_end(texts);
    return result == -1 ? -1 : row;
}

// Takes over the nodes and leaves the caller's vector empty. The new rows have no cells yet, and
// GetCellTextPtr gives "" for them until they are filled.
void CTrackList::AppendNodeRows(std::vector<std::unique_ptr<CLibraryNode>>& nodes)
{
    const size_t first = m_rows.size();
    m_rows.reserve(first + nodes.size());
    for (auto& node : nodes) {
        Row added;
        added.node = std::move(node);
        m_rows.push_back(std::move(added));
    }
    nodes.clear();
    Renumber(static_cast<int>(first));
    SyncItemCount();
    if (!m_rows.empty())
        ShowEmptyText(false);
}

// Takes ownership of the node in each case. If the row does not exist the node is deleted, so the
// caller must not use it after a false result. The row's former node is destroyed.
bool CTrackList::SetRowNode(int row, CLibraryNode* node)
{
    Row* at = RowAt(row);
    if (!at) {
        delete node;
        return false;
    }
    at->node.reset(node);
    if (node) {
        node->SetViewHandle(row);
        if (node->GetRowFlags() & ROW_CURSOR)
            RecomputeCursor();
    }
    RedrawRow(row);
    return true;
}

CLibraryNode* CTrackList::GetRowNode(int row) const
{
    const Row* at = RowAt(row);
    return at ? at->node.get() : nullptr;
}

// Ownership passes to the caller, while the row stays with its texts. The view handle is reset so
// that the node no longer claims a row.
CLibraryNode* CTrackList::DetachRowNode(int row)
{
    Row* at = RowAt(row);
    if (!at || !at->node)
        return nullptr;
    at->node->SetViewHandle(kNoViewHandle);
    return at->node.release();
}

void CTrackList::SetRowImage(int row, int image)
{
    if (CLibraryNode* node = GetRowNode(row)) {
        node->SetImage(image);
        RedrawRow(row);
    }
}

int CTrackList::GetRowImage(int row) const
{
    const CLibraryNode* node = GetRowNode(row);
    return node ? node->GetImage() : -1;
}

const char* CTrackList::GetCellTextPtr(int row, int column) const
{
    const Row* at = RowAt(row);
    if (!at || column < 0 || column >= static_cast<int>(at->cells.size()))
        return "";
    return at->cells[static_cast<size_t>(column)].c_str();
}

// Text that does not fit is cut, and the result is the length of what is in the buffer, not of the
// cell.
int CTrackList::GetCellText(int row, int column, char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    const Row* at = RowAt(row);
    if (!at) {
        buffer[0] = '\0';
        return 0;
    }
    CopyTextCut(buffer, static_cast<size_t>(size), GetCellTextPtr(row, column));
    return static_cast<int>(std::strlen(buffer));
}

int CTrackList::GetCellInt(int row, int column) const
{
    return static_cast<int>(ParseCellNumber(GetCellTextPtr(row, column)));
}

std::int64_t CTrackList::GetCellInt64(int row, int column) const
{
    return ParseCellNumber(GetCellTextPtr(row, column));
}

void CTrackList::SetCellInt(int row, int column, std::int64_t value)
{
    if (!RowAt(row))
        return;
    const char* current = GetCellTextPtr(row, column);
    // An equal number is not written again, which saves a redraw. An empty cell is not compared,
    // so a 0 still gets written into it.
    if (*current && ParseCellNumber(current) == value)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    SetCell(row, column, text);
}

// True means that the text differed and was stored. Null counts as empty text.
bool CTrackList::SetCellTextIfChanged(int row, int column, const char* text)
{
    if (!RowAt(row))
        return false;
    if (std::strcmp(GetCellTextPtr(row, column), text ? text : "") == 0)
        return false;
    return SetCell(row, column, text);
}

// Compares kind, level and id, not addresses, so a different node object for the same item finds
// the row. A null node gives 0, a node without a row -1.
int CTrackList::FindNodeRow(const CLibraryNode* node) const
{
    if (!node)
        return 0;
    for (size_t at = 0; at < m_rows.size(); ++at) {
        const CLibraryNode* other = m_rows[at].node.get();
        if (other && other->GetKind() == node->GetKind() && other->GetLevel() == node->GetLevel() &&
            other->GetId() == node->GetId())
            return static_cast<int>(at);
    }
    return -1;
}

// Compares the id alone, whatever the node's kind, and returns the first match.
int CTrackList::FindRowById(int id) const
{
    for (size_t at = 0; at < m_rows.size(); ++at) {
        if (m_rows[at].node && m_rows[at].node->GetId() == id)
            return static_cast<int>(at);
    }
    return -1;
}

int CTrackList::GetItemCount() const
{
    return static_cast<int>(m_rows.size());
}

// With fixUp false the cursor is neither passed on nor recomputed. MoveRow uses that, as it puts
// the row back and recomputes the cursor itself.
void CTrackList::DeleteRow(int row, bool fixUp)
{
    if (!RowAt(row))
        return;
    // Noted before the shift below, which sets the cursor index to -1 when its row goes.
    const bool wasCursor = row == m_cursorRow;
    m_rows.erase(m_rows.begin() + row);
    auto shift = [row](int& index) {
        if (index == row)
            index = -1;
        else if (index > row)
            --index;
    };
    shift(m_hoverRow);
    shift(m_anchorRow);
    shift(m_cursorRow);
    if (m_pendingEditRow == row)
        ForgetPendingEdit();
    if (m_capturedRow == row)
        ReleaseCell();
    if (fixUp) {
        // The cursor passes to the row above: deleting row 5 gives it to row 4. Deleting row 0
        // hands it to no one.
        if (wasCursor && row > 0) {
            if (CLibraryNode* node = GetRowNode(row - 1))
                node->SetRowFlags(node->GetRowFlags() | ROW_CURSOR);
            SetMarker(row - 1, "2");
        }
        RecomputeCursor();
    }
    Renumber(row);
    SyncItemCount();
    Invalidate(true);
    if (m_rows.empty())
        ShowEmptyText(true);
}

void CTrackList::DeleteAllRows()
{
    // Asked before the rows are cleared, since afterwards nothing would be selected and the parent
    // would not learn of the change.
    const bool hadSelection = GetSelectedCount() > 0;
    m_rows.clear();
    // Each stored index named a row that is now gone, so they are reset together.
    m_cursorRow = m_hoverRow = m_anchorRow = -1;
    m_hoverCellRow = m_hoverCellColumn = -1;
    m_pendingDeselect = false;
    ForgetPendingEdit();
    ReleaseCell();
    SyncItemCount();
    if (hadSelection)
        PostSelChange();
    Invalidate(true);
    ShowEmptyText(true);
    m_firstSort = true;
    // A new filling is in the order it was given.
    ShowSortMark(false);
}

// The second argument is the row to follow, and -1 puts the row first. Numbers out of range leave
// the list unchanged.
void CTrackList::MoveRow(int from, int to)
{
    Row* at = RowAt(from);
    if (!at || to < -1 || to >= GetItemCount())
        return;
    Row moved = std::move(*at);
    if (moved.node)
        moved.node->SetRowFlags(moved.node->GetRowFlags() | ROW_SELECTED);
    at->node.reset();
    DeleteRow(from, false);
    // Counted after the row was taken out. Moving 1 behind 4, the target has slipped to 3, so the
    // row goes to 4. Moving 4 behind 1, the target has not moved, so the row goes to 2.
    const int index = to > from ? to : to + 1;
    if (m_ownerPage) {
        // The page takes over the node and makes a row for it. The old texts are not carried along
        // on this path.
        m_ownerPage->InsertNodeRow(index, moved.node.release(), this);
    } else {
        // Without a page to fill it again the row goes back as it was.
        SetCellText(index, 0, moved.cells.empty() ? "" : moved.cells[0].c_str());
        Row& placed = m_rows[static_cast<size_t>(std::min(index, GetItemCount() - 1))];
        moved.cells.resize(std::max(moved.cells.size(), placed.cells.size()));
        placed.cells = std::move(moved.cells);
        placed.node = std::move(moved.node);
        // SetCellText numbered the rows while this one had no node yet, so the node put in
        // afterwards still carries its old index.
        Renumber(0);
    }
    RecomputeCursor();
    if (m_kind == LIST_ENTRIES && m_ownerPage)
        m_ownerPage->OnItemMoved(from, index);
    Invalidate(false);
}

// Writes each entry's row position as its order in the playlist. The node's own keys follow only
// if the database took the number, so both stay in step. The result is the number of rows, not of
// entries saved.
int CTrackList::SaveEntryOrder()
{
    CMusicDatabase& db = CLibraryNode::Database();
    for (size_t at = 0; at < m_rows.size(); ++at) {
        CLibraryNode* node = m_rows[at].node.get();
        if (!node || node->GetKind() != NODE_ENTRY)
            continue;
        const int order = static_cast<int>(at);
        if (db.SetPlaylistEntryNumber(PLAYTRAX_ORDER, node->GetId(), order)) {
            const LibraryEntryKeys& keys = node->GetKeys();
            node->SetKeys(keys.entry, keys.track, keys.playlist, order);
        }
    }
    return GetItemCount();
}

int CTrackList::GetCheckedRows(std::vector<int>& rows) const
{
    constexpr int kCheckColumn = 1;
    rows.clear();
    for (int at = 0; at < GetItemCount(); ++at) {
        if (GetCellInt(at, kCheckColumn) == kCheckCellChecked)
            rows.push_back(at);
    }
    return static_cast<int>(rows.size());
}

void CTrackList::InsertNodeRow(int index, CLibraryNode* node)
{
    if (m_ownerPage)
        m_ownerPage->InsertNodeRow(index, node, this);
}

// Posted, so the parent looks at the selection only after the current change to the list is
// finished.
void CTrackList::PostSelChange()
{
    PostMessageA(GetParentHandle(), WM_TRACKLIST_SELCHANGE, 0, 0);
}

void CTrackList::ShowEmptyText(bool show)
{
    ShowEmptyText(show, IsValid() && IsWindowVisible(GetWindowHandle()));
}

// Creates the text control when it is first needed and reuses it until the text is hidden, which
// destroys it. A list without a text of its own shows nothing.
void CTrackList::ShowEmptyText(bool show, bool listShown)
{
    if (!IsValid())
        return;
    if (!show) {
        m_emptyControl.reset();
        return;
    }
    if (!m_emptyText)
        return;
    if (!m_emptyControl) {
        auto control = std::make_unique<CEmptyListText>();
        if (!control->CreateOver(GetWindowHandle(), m_emptyText, m_listFont, listShown))
            return;
        // Kept only once its window exists, so a failed creation leaves the pointer empty and the
        // next call tries again.
        m_emptyControl = std::move(control);
    } else {
        m_emptyControl->PlaceOver(GetWindowHandle(), listShown);
    }
}

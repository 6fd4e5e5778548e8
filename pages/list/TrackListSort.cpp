// Sorting a track list by a column, with a progress dialog for the first
// large sort of a filling, and the insertion mark of a drop.
#include "pages/list/TrackList.h"

#include "pages/Page.h"
#include "pages/list/ListCommandIds.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char kSortingText[] = "Sorting...";
constexpr int kPercentMax = 100;
// The drop mark: a bar this high, ticks this wide and tall at each end.
constexpr int kMarkBarHeight = 2;
constexpr int kMarkInset = 2;
constexpr int kMarkTickWidth = 2;
constexpr int kMarkTickAbove = 4;
constexpr int kMarkTickBelow = 6;

INT_PTR CALLBACK SortProgressProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetDlgItemTextA(dialog, IDC_SORT_TEXT, kSortingText);
        HWND bar = GetDlgItem(dialog, IDC_SORT_PROGRESS);
        SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, kPercentMax));
        SendMessageA(bar, PBM_SETSTEP, 1, 0);
        CenterWindow(dialog, nullptr);
        return TRUE;
    }
    case WM_TRACKLIST_SORT_PROGRESS: {
        HWND bar = GetDlgItem(dialog, IDC_SORT_PROGRESS);
        SendMessageA(bar, PBM_STEPIT, 0, 0);
        // Paints the bar at once, because the sort does not return to a message loop between
        // steps.
        UpdateWindow(bar);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// The progress of one sort: the dialog, the frame it disables, and the count.
class CSortProgress
{
public:
    // The owner is disabled only once the dialog exists. If creation fails, IsOpen() is false,
    // Count() does nothing and the destructor has nothing to undo.
    CSortProgress(HWND owner, std::int64_t expected) : m_owner(owner), m_expected(expected)
    {
        m_dialog = CreateDialogParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_SORT_PROGRESS),
                                      owner, SortProgressProc, 0);
        if (!m_dialog)
            return;
        ShowWindow(m_dialog, SW_SHOW);
        UpdateWindow(m_dialog);
        if (m_owner)
            EnableWindow(m_owner, FALSE);
    }
    CSortProgress(const CSortProgress&) = delete;
    CSortProgress& operator=(const CSortProgress&) = delete;
    ~CSortProgress()
    {
        if (!m_dialog)
            return;
        // The owner is enabled before the dialog goes. In the other order Windows finds it still
        // disabled when it looks for a window to activate, and may bring another program to the
        // front.
        if (m_owner)
            EnableWindow(m_owner, TRUE);
        DestroyWindow(m_dialog);
    }

    bool IsOpen() const { return m_dialog != nullptr; }

    // Sends a step only when the whole percentage rises. With 9000 comparisons expected, the 90th
    // gives 90 * 100 / 9000 = 1 and moves the bar for the first time. Comparisons beyond the
    // estimate give more than 100 and are ignored, so the bar just stays full.
    void Count()
    {
        if (!m_dialog || m_expected <= 0)
            return;
        ++m_made;
        const std::int64_t percent = m_made * kPercentMax / m_expected;
        if (percent > m_reported && percent <= kPercentMax) {
            m_reported = percent;
            SendMessageA(m_dialog, WM_TRACKLIST_SORT_PROGRESS, 0, 0);
        }
    }

private:
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
    std::int64_t m_expected = 0;
    // Comparisons made so far, in 64 bits so that multiplying by 100 does not overflow on a long
    // sort.
    std::int64_t m_made = 0;
    // The last percentage sent to the dialog.
    std::int64_t m_reported = 0;
};

// Goes from the nearest frame outwards: the owner page's, the edit frame, the main window, and at
// last the root window above the list. The window returned is the one CSortProgress disables.
HWND CTrackList::FindDialogOwner() const
{
    if (m_ownerPage && m_ownerPage->GetFrame())
        return m_ownerPage->GetFrame()->GetWindowHandle();
    if (m_editFrame)
        return m_editFrame->GetWindowHandle();
    if (g_app && g_app->GetMainWindowHandle())
        return g_app->GetMainWindowHandle();
    return GetAncestor(GetWindowHandle(), GA_ROOT);
}

// The order used when sort keys could not be made. A row with too few cells compares as if its
// text were empty.
int CTrackList::CompareRows(const Row& a, const Row& b, bool numeric, int column) const
{
    if (!a.node || !b.node)
        return 0;
    const size_t at = static_cast<size_t>(column);
    const char* left = at < a.cells.size() ? a.cells[at].c_str() : "";
    const char* right = at < b.cells.size() ? b.cells[at].c_str() : "";
    if (numeric) {
        const std::int64_t x = ParseCellNumber(left);
        const std::int64_t y = ParseCellNumber(right);
        // Compares instead of subtracting, since the difference of two 64-bit numbers can overflow
        // and change its sign.
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return lstrcmpiA(left, right);
}

void CTrackList::FillUnfilledRows()
{
    CVLWindow* target = FindFillTarget();
    for (int row = 0; row < GetItemCount(); ++row)
        FillRow(row, target);
}

// Builds one key for each row, with key.row holding the row's present index so that the sorted
// keys say where each row comes from. False means a text key could not be made; the keys are then
// incomplete and must not be used. Numeric columns do not fail.
bool CTrackList::MakeSortKeys(int column, bool numeric, std::vector<SortKey>& keys) const
{
    keys.resize(m_rows.size());
    const size_t at = static_cast<size_t>(column);
    const LCID locale = GetThreadLocale();
    for (size_t index = 0; index < m_rows.size(); ++index) {
        const Row& row = m_rows[index];
        SortKey& key = keys[index];
        key.row = index;
        key.hasNode = row.node != nullptr;
        const char* text = at < row.cells.size() ? row.cells[at].c_str() : "";
        if (numeric) {
            key.number = ParseCellNumber(text);
            continue;
        }
        // The locale's sort key orders byte by byte as lstrcmpiA orders the
        // texts, so each text is weighed once instead of at every comparison.
        const int size =
            LCMapStringA(locale, LCMAP_SORTKEY | NORM_IGNORECASE, text, -1, nullptr, 0);
        if (size <= 0)
            return false;
        // The call above only measured the key. This one has to write exactly that many bytes, or
        // the caller falls back to CompareRows.
        key.text.resize(static_cast<size_t>(size));
        if (LCMapStringA(locale, LCMAP_SORTKEY | NORM_IGNORECASE, text, -1, key.text.data(),
                         size) != size)
            return false;
    }
    return true;
}

// Sorts the rows themselves, so everything held as a row index goes stale and is found again
// afterwards: the cursor by its flag, the hover and anchor rows by their nodes.
void CTrackList::SortByColumn(int column)
{
    const CListColumn* object = GetColumn(column);
    if (!object || !object->IsSortable())
        return;
    std::unique_ptr<CSortProgress> progress;
    const int count = GetItemCount();
    if (m_firstSort && count > kSortDialogRows) {
        // Estimates the comparisons as n times ln n; 10000 rows give 10000 * 9.2103, about 92103.
        const auto expected =
            static_cast<std::int64_t>(count * std::log(static_cast<double>(count)));
        progress = std::make_unique<CSortProgress>(FindDialogOwner(), expected);
        m_firstSort = false;
    }
    CWaitCursor wait;
    // Sorting by the same column again flips the direction, 1 to -1 and back; another column
    // starts at 1. m_sortColumn must still hold the old column here, so it is set afterwards.
    m_sortDirection = column == m_sortColumn ? -m_sortDirection : 1;
    m_sortColumn = column;

    // Rows that the owner has not filled yet are filled before they are compared.
    FillUnfilledRows();
    // The nodes are noted before any row moves, because the indexes mean other rows once the sort
    // is done.
    const CLibraryNode* hover = GetRowNode(m_hoverRow);
    const CLibraryNode* anchor = GetRowNode(m_anchorRow);
    const bool numeric = object->IsNumeric();
    const int direction = m_sortDirection;
    CSortProgress* counter = progress && progress->IsOpen() ? progress.get() : nullptr;
    std::vector<SortKey> keys;
    if (MakeSortKeys(column, numeric, keys)) {
        std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
            if (counter)
                counter->Count();
            // A row without a node is equal to every other.
            if (!a.hasNode || !b.hasNode)
                return false;
            int order = 0;
            if (numeric)
                order = a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
            else
                order = a.text.compare(b.text);
            // Multiplying by the direction reverses the order but leaves ties at 0, so equal rows
            // keep their previous order both ways. With order 1 and direction -1 the product is
            // -1, and a goes first.
            return order * direction < 0;
        });
        // Only the keys were sorted; each row is moved once, straight to its final place. This
        // needs every key.row to occur exactly once, as a second move from the same row would find
        // it emptied.
        std::vector<Row> sorted;
        sorted.reserve(m_rows.size());
        for (const SortKey& key : keys)
            sorted.push_back(std::move(m_rows[key.row]));
        m_rows = std::move(sorted);
    } else {
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
            if (counter)
                counter->Count();
            return CompareRows(a, b, numeric, column) * direction < 0;
        });
    }
    // Has to come before the hover and anchor rows are set below, which read their new index from
    // the node's view handle.
    Renumber(0);
    RecomputeCursor();
    m_hoverRow = hover ? static_cast<int>(hover->GetViewHandle()) : -1;
    m_anchorRow = anchor ? static_cast<int>(anchor->GetViewHandle()) : -1;
    // Closes the dialog and enables its owner before the list is redrawn.
    progress.reset();
    ShowSortMark(true);
    Invalidate(false);
}

void CTrackList::ShowSortMark(bool shown)
{
    if (!m_header)
        return;
    const int count = static_cast<int>(SendMessageA(m_header, HDM_GETITEMCOUNT, 0, 0));
    // Visits every header item, not just the sorted one, so the arrow also leaves the column that
    // had it before. With shown false all arrows go.
    for (int at = 0; at < count; ++at) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!Header_GetItem(m_header, at, &item))
            continue;
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        // A picture header keeps its picture alone.
        if (shown && at == m_sortColumn && !(format & HDF_BITMAP))
            format |= m_sortDirection > 0 ? HDF_SORTUP : HDF_SORTDOWN;
        if (format != item.fmt) {
            item.fmt = format;
            Header_SetItem(m_header, at, &item);
        }
    }
}

int CTrackList::UpdateDropMark(int screenX, int screenY)
{
    return UpdateDropMark(screenX, screenY, true);
}

// Returns the index to insert before, from 0 to the row count, or -1 when nothing can be dropped
// there; the mark on screen follows the result. The point (-1, -1) only removes the mark.
int CTrackList::UpdateDropMark(int screenX, int screenY, bool ownRows)
{
    if (screenX == -1 && screenY == -1) {
        DrawDropMark(-1);
        return -1;
    }
    POINT point = {screenX, screenY};
    ScreenToClient(GetWindowHandle(), &point);
    const int height = GetRowHeight();
    int row = -1;
    // Testing half a row lower turns the row under the pointer into the nearest gap. With rows 20
    // high and row 3 at 60 to 79, a pointer at 65 tests 75 and gives 3, while one at 75 tests 85
    // and gives 4.
    HitTest(point.x, point.y + height / 2, &row, nullptr);
    int index = row;
    // A point below the last row means append. One near the top that hits no row stays at -1.
    if (index < 0 && point.y > height)
        index = GetItemCount();
    if (index < 0) {
        DrawDropMark(-1);
        return -1;
    }
    // Dragged rows cannot be dropped beside themselves, where the move would change nothing: with
    // row 3 selected, both index 3 and index 4 are refused.
    const bool onDragged =
        ownRows && ((GetRowFlags(index) & ROW_SELECTED) || (GetRowFlags(index - 1) & ROW_SELECTED));
    if (onDragged) {
        DrawDropMark(-1);
        return -1;
    }
    DrawDropMark(index);
    return index;
}

void CTrackList::DrawDropMark(int index)
{
    // Returning on an unchanged index matters, since drawing the same mark twice would remove it.
    if (index == m_dropMark || !IsValid())
        return;
    HDC dc = GetDC(GetWindowHandle());
    auto draw = [&](int at) {
        if (at < 0)
            return;
        const int count = GetItemCount();
        RECT row = {};
        // LVM_GETITEMRECT reads the wanted kind of rectangle from left before it fills the
        // structure.
        row.left = LVIR_BOUNDS;
        int y = 0;
        // Without rows there is no item to ask, so the mark goes right under the header, across
        // the client area.
        if (count == 0) {
            RECT header = {};
            if (m_header)
                GetClientRect(m_header, &header);
            y = header.bottom;
            GetClientRect(GetWindowHandle(), &row);
        } else {
            // An index past the end has no row of its own and uses the bottom of the last one:
            // with 5 rows, index 5 asks for row 4 and takes its lower edge.
            const int source = std::min(at, count - 1);
            SendMsg(LVM_GETITEMRECT, static_cast<WPARAM>(source), reinterpret_cast<LPARAM>(&row));
            y = at >= count ? row.bottom : row.top;
        }
        const int left = row.left + GetColumnWidth(0) + kMarkInset;
        const int right = row.right - kMarkInset;
        RECT bar = {left, y, right, y + kMarkBarHeight};
        RECT tickLeft = {left, y - kMarkTickAbove, left + kMarkTickWidth, y + kMarkTickBelow};
        RECT tickRight = {right - kMarkTickWidth, y - kMarkTickAbove, right, y + kMarkTickBelow};
        // DrawFocusRect inverts the pixels, so a later call with the same rectangles restores what
        // was there.
        DrawFocusRect(dc, &bar);
        DrawFocusRect(dc, &tickLeft);
        DrawFocusRect(dc, &tickRight);
    };
    // Drawing a mark again erases it.
    draw(m_dropMark);
    draw(index);
    m_dropMark = index;
    ReleaseDC(GetWindowHandle(), dc);
}

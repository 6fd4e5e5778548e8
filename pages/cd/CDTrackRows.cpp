/*
 * Builds the CD track list and gives the page access to it by row. All row data lives in the
 * list's cells and flags: ticks, status and length are stored there as text or numbers and read
 * back on each call, so there is no second copy to keep in step. CreateCDTrackList sets up the
 * columns, Add fills a row, and the getters and setters work on it from then on. Without a list,
 * the getters return neutral values and the setters do nothing.
 */
#include "pages/cd/CDTrackRows.h"

#include "pages/cd/CDRecordRules.h"
#include "pages/Page.h"
#include "pages/list/ListColumn.h"
#include "pages/list/TrackList.h"

#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/pages/CDPageIds.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int kRowImageHeight = 14;
// Cell texts of the check-box column; IsTicked reads them back as a number and compares it with
// kCheckCellChecked.
constexpr char kTicked[] = "2";
constexpr char kUnticked[] = "0";
constexpr char kNoCursor[] = "0";
constexpr int kCellLength = 300;

// Heading, starting width in pixels and alignment of one column.
struct ColumnSpec
{
    const char* title;
    int width;
    int format;
};

// The order is that of the kColumn indexes, since CreateCDTrackList uses one index for both this
// table and MakeColumn. Add passes its cells in the same order.
constexpr ColumnSpec kColumns[kCDColumnCount] = {
    {"Cursor", 20, LVCFMT_CENTER},
    {"CheckBox", 20, LVCFMT_CENTER},
    {"#", 20, LVCFMT_RIGHT},
    {"Track Name", 210, LVCFMT_LEFT},
    {"Record Status", 120, LVCFMT_LEFT},
    {"Length", 50, LVCFMT_RIGHT},
};

// The header pictures of the cursor and check-box columns; the list shows
// them but does not own them, so they live as long as the program.
struct HeaderPictures
{
    UniqueBitmap cursor;
    UniqueBitmap check;
};

// Loads each picture on first use. One that failed to load is still empty and is tried again on
// the next call.
HeaderPictures& Pictures()
{
    static HeaderPictures pictures;
    auto load = [](UINT id) {
        return static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(id),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    };
    if (!pictures.cursor)
        pictures.cursor.reset(load(IDB_HEADER_CURSOR));
    if (!pictures.check)
        pictures.check.reset(load(IDB_HEADER_CHECK));
    return pictures;
}

// Makes the object that draws and edits one column. The two picture columns can be neither resized
// nor sorted, and clicks there do not select; only the check box and the name are editable. Any
// index without a case of its own gets the time column.
std::unique_ptr<CListColumn> MakeColumn(int index, CTrackList& list, HIMAGELIST rowImages,
                                        HIMAGELIST smallImages)
{
    CColumnDesc desc;
    desc.list = &list;
    switch (index) {
    case kColumnCursor:
        desc.resizable = false;
        desc.sortable = false;
        desc.selects = false;
        desc.alignment = kColumnAlignCenter;
        desc.images = rowImages;
        desc.headerBitmap = Pictures().cursor.get();
        return std::make_unique<CCursorColumn>(desc);
    case kColumnCheck:
        desc.resizable = false;
        desc.sortable = false;
        desc.selects = false;
        desc.editable = true;
        desc.alignment = kColumnAlignCenter;
        desc.images = smallImages;
        desc.headerBitmap = Pictures().check.get();
        return std::make_unique<CCheckBoxColumn>(desc);
    case kColumnNumber:
        desc.numeric = true;
        return std::make_unique<CTextColumn>(desc);
    case kColumnName:
        desc.editable = true;
        return std::make_unique<CTextColumn>(desc);
    case kColumnStatus:
        desc.numeric = true;
        return std::make_unique<CStatusColumn>(desc);
    default:
        desc.numeric = true;
        return std::make_unique<CTimeColumn>(desc);
    }
}

} // namespace

// Creates the list control, sets its look and inserts the columns. It returns false at the first
// failure, and columns inserted before that stay in the list.
bool CreateCDTrackList(CTrackList& list, CPage* page, HIMAGELIST rowImages, HIMAGELIST smallImages)
{
    if (!list.Create(IDC_CD_TRACK_LIST, page, 0, 0, 1, 1, WS_VISIBLE | kStyleTabStop,
                     kTrackListViewStyle))
        return false;
    if (page)
        list.SetFont(page->GetFont());
    list.SetSmallImageSize(kRowImageHeight);
    list.SetColors(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW),
                   GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT));
    list.EnableSelection(true);
    list.SetEmptyText(kEmptyCdListText);
    list.SetKind(LIST_CD_TRACKS);
    list.SetOwnerPage(page);
    for (int i = 0; i < kCDColumnCount; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = kColumns[i].format;
        column.cx = kColumns[i].width;
        column.pszText = const_cast<char*>(kColumns[i].title);
        // release() hands the column object to the list.
        if (!list.InsertColumn(i, column, MakeColumn(i, list, rowImages, smallImages).release()))
            return false;
    }
    return true;
}

int CCDTrackRows::Count() const
{
    return m_list ? m_list->GetItemCount() : 0;
}

// Adds one track with its cells, its library node and, for a data track, the disabled flag. Audio
// tracks start ticked and data tracks unticked, so a new disc is ready to be recorded whole.
bool CCDTrackRows::Add(int row, bool audio, const char* name, LONG lengthMs)
{
    // The page keeps flags per row in arrays of kMaxCDRows, so no row beyond that is taken in.
    if (!m_list || row < 0 || row >= kMaxCDRows)
        return false;
    char number[16];
    // Rows count from 0 but are shown from 1: row 0 gets the number 1.
    std::snprintf(number, sizeof number, "%d", row + 1);
    char status[16];
    std::snprintf(status, sizeof status, "%d", kStatusNotRecorded);
    char length[32];
    std::snprintf(length, sizeof length, "%ld", static_cast<long>(lengthMs));
    if (m_list->AddRow(row, kCDColumnCount, kNoCursor, audio ? kTicked : kUnticked, number,
                       name ? name : "", status, length) < 0)
        return false;
    auto node = CLibraryNode::Make(NODE_TRACK, 0, kNodeImageTrack, name ? name : "", nullptr, 0);
    // The node is handed over to the list here, only after the row itself exists.
    m_list->SetRowNode(row, node.release());
    // Added to the flags the row already has. IsDisabled reads this bit, and through it Check All,
    // the cursor rule and the mixed-mode test recognise a data track.
    if (!audio)
        m_list->SetRowFlags(row, m_list->GetRowFlags(row) | ROW_DISABLED);
    return true;
}

void CCDTrackRows::Clear()
{
    if (m_list)
        m_list->DeleteAllRows();
}

bool CCDTrackRows::IsTicked(int row) const
{
    return m_list && m_list->GetCellInt(row, kColumnCheck) == kCheckCellChecked;
}

// Repaints the row only if the cell really changed, so setting the same tick again causes no
// flicker.
void CCDTrackRows::SetTicked(int row, bool ticked)
{
    if (m_list && m_list->SetCellTextIfChanged(row, kColumnCheck, ticked ? kTicked : kUnticked))
        m_list->RedrawRow(row);
}

bool CCDTrackRows::IsDisabled(int row) const
{
    return m_list && (m_list->GetRowFlags(row) & ROW_DISABLED) != 0;
}

int CCDTrackRows::GetStatus(int row) const
{
    return m_list ? m_list->GetCellInt(row, kColumnStatus) : 0;
}

void CCDTrackRows::SetStatus(int row, int status)
{
    // RefreshTrackStates sets the status of every row; the comparison keeps unchanged rows from
    // being repainted.
    if (m_list && m_list->GetCellInt(row, kColumnStatus) != status) {
        m_list->SetCellInt(row, kColumnStatus, status);
        m_list->RedrawRow(row);
    }
}

LONG CCDTrackRows::GetLengthMs(int row) const
{
    return m_list ? static_cast<LONG>(m_list->GetCellInt64(row, kColumnLength)) : 0;
}

void CCDTrackRows::SetLengthMs(int row, LONG lengthMs)
{
    if (m_list && m_list->GetCellInt64(row, kColumnLength) != lengthMs) {
        m_list->SetCellInt(row, kColumnLength, lengthMs);
        m_list->RedrawRow(row);
    }
}

std::string CCDTrackRows::GetName(int row) const
{
    char text[kCellLength] = {};
    if (m_list)
        m_list->GetCellText(row, kColumnName, text, sizeof text);
    return text;
}

void CCDTrackRows::SetName(int row, const char* name)
{
    if (m_list && m_list->SetCellTextIfChanged(row, kColumnName, name ? name : ""))
        m_list->RedrawRow(row);
}

int CCDTrackRows::GetCursor() const
{
    return m_list ? m_list->GetCursorRow(false) : -1;
}

void CCDTrackRows::SetCursor(int row)
{
    if (!m_list)
        return;
    // On a mixed-mode disc row 0 may be the data track, which the list
    // refuses the cursor: the nearest audio track takes it instead.
    if (row >= 0)
        row = CursorRowFor(row, Count(), [this](int at) { return IsDisabled(at); });
    m_list->SetCursorRow(row, false);
}

void CCDTrackRows::MakeVisible(int row)
{
    if (m_list)
        m_list->EnsureRowVisible(row);
}

int CCDTrackRows::GetFirstSelected() const
{
    return m_list ? m_list->GetFirstSelected() : -1;
}

int CCDTrackRows::GetSelectedCount() const
{
    return m_list ? m_list->GetSelectedCount() : 0;
}

int CCDTrackRows::GetFocusRow() const
{
    return m_list ? m_list->GetFocusRow() : -1;
}

void CCDTrackRows::EditFocusName()
{
    if (m_list)
        m_list->EditFocusCell(kColumnName);
}

// Fills rows with the ticked rows in ascending order, up to max of them. With rows null it only
// counts.
int CCDTrackRows::GetTicked(int max, int* rows) const
{
    int count = 0;
    for (int row = 0; row < Count() && count < max; ++row) {
        if (IsTicked(row)) {
            if (rows)
                rows[count] = row;
            ++count;
        }
    }
    return count;
}

int CCDTrackRows::GetHighestTicked() const
{
    for (int row = Count() - 1; row >= 0; --row) {
        if (IsTicked(row))
            return row;
    }
    return -1;
}

// The search starts behind the given row, so -1 finds the first ticked row of the list.
int CCDTrackRows::NextTickedAfter(int row) const
{
    for (int next = row + 1; next < Count(); ++next) {
        if (IsTicked(next))
            return next;
    }
    return -1;
}

// Finds where to go on after the end of the list: the first ticked row from the top, but never the
// given row or a later one. With 1 and 3 ticked, row 5 gives 1 and row 1 gives -1.
int CCDTrackRows::LowestTickedBefore(int row) const
{
    for (int earlier = 0; earlier < row && earlier < Count(); ++earlier) {
        if (IsTicked(earlier))
            return earlier;
    }
    return -1;
}

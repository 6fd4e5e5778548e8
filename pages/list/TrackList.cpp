/*
 * Sets up the list control and keeps its column objects, the header and the row cells in step.
 * m_columns uses the same indexes as the list view's columns, so InsertColumn and DeleteColumn
 * change both together and shift the cells of rows already present. The header may appear late;
 * FindHeader then decorates the columns added so far. The colour getters turn a row's flags into
 * the colours for painting it.
 */
#include "pages/list/TrackList.h"

#include "pages/list/EmptyListText.h"

#include "kits/toolkit/VLGui.h"
#include "mainwnd/SharedBitmaps.h"

const char kEmptyCdListText[] = "<Please insert an audio CD>";
const char kEmptyListText[] = "<There are no items to show in this view>";

namespace {

constexpr int kDefaultRowHeight = 16;
constexpr int kImageListGrow = 4;

// The header draws its pictures opaque: a copy shows the face colour where
// the picture has the colour of its corner pixel (the key).
HBITMAP FacedCopy(HBITMAP bitmap)
{
    // A DIB section gives ReplaceCornerColor pixels of its own to change, leaving the column's
    // bitmap as it was. The caller owns the copy, which is null on failure.
    auto copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (copy)
        ReplaceCornerColor(copy);
    return copy;
}

} // namespace

CTrackList::CTrackList() = default;

CTrackList::~CTrackList()
{
    // The drop target and the header are let go before the window is destroyed. m_headerPictures
    // is a member and outlives this body, so the header's bitmaps remain valid through Destroy.
    RevokeDropTarget();
    RestoreHeader();
    m_rows.clear();
    m_columns.clear();
    m_emptyControl.reset();
    Destroy();
}

bool CTrackList::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                        DWORD style, DWORD listStyle)
{
    // The rows live here; the list view only asks for what it draws.
    const DWORD classStyle = listStyle | LVS_OWNERDATA | LVS_REPORT | LVS_OWNERDRAWFIXED;
    if (!CreateSystem(WC_LISTVIEWA, id, parent, x, y, width, height, style | kStyleChild,
                      classStyle, nullptr))
        return false;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    FindHeader();
    m_rowHeight = kDefaultRowHeight;
    RegisterDropTarget();
    return true;
}

void CTrackList::SetFont(HFONT font)
{
    m_listFont = font;
    // The call is qualified because the one-argument SetFont hides the base's overload.
    CVLWindow::SetFont(font, true);
    if (m_emptyControl)
        m_emptyControl->SetFont(font, true);
}

void CTrackList::SetSmallImageSize(int size)
{
    m_smallImages.reset(ImageList_Create(size, size, ILC_COLOR, 1, kImageListGrow));
    SendMsg(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_smallImages.get()));
    m_rowHeight = size;
}

void CTrackList::SetColors(COLORREF back, COLORREF disabledBack, COLORREF text,
                           COLORREF disabledText)
{
    m_back = back;
    m_disabledBack = disabledBack;
    m_text = text;
    m_disabledText = disabledText;
    SendMsg(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    Invalidate(true);
}

void CTrackList::EnableSelection(bool enable)
{
    m_selectionEnabled = enable;
}

void CTrackList::SetEmptyText(const char* text)
{
    m_emptyText = text;
    if (m_emptyControl)
        m_emptyControl->SetText(text ? text : "");
    ShowEmptyText(m_rows.empty());
}

void CTrackList::SetKind(int kind)
{
    m_kind = kind;
}

bool CTrackList::IsSingleFocusKind() const
{
    return m_kind == LIST_CD_TRACKS || m_kind == LIST_ENTRIES || m_kind == LIST_VALUE_TRACKS ||
           m_kind == LIST_ALL_TRACKS;
}

// ----- Columns

bool CTrackList::InsertColumn(int index, const LVCOLUMNA& column, CListColumn* object)
{
    // Ownership is taken before the checks, so a failed insertion deletes the object and the
    // caller must not use it afterwards.
    std::unique_ptr<CListColumn> owned(object);
    if (!IsValid() || index < 0)
        return false;
    const int count = GetColumnCount();
    if (index > count)
        index = count;
    LVCOLUMNA copy = column;
    const int at = static_cast<int>(
        SendMsg(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&copy)));
    if (at < 0)
        return false;
    m_columns.insert(m_columns.begin() + at, std::move(owned));
    // A list made hidden gets its header only with its first column.
    if (!m_header)
        FindHeader();
    else
        DecorateHeaderItem(at);
    for (Row& row : m_rows) {
        // A row may hold fewer cells than there are columns, and a short row stays short. With two
        // cells, inserting at 1 makes three, while inserting at 2 changes nothing.
        if (static_cast<int>(row.cells.size()) > at)
            row.cells.insert(row.cells.begin() + at, std::string());
    }
    return true;
}

void CTrackList::FindHeader()
{
    // Returning early once the header is known keeps it from being subclassed twice.
    if (m_header || !IsValid())
        return;
    m_header = reinterpret_cast<HWND>(SendMsg(LVM_GETHEADER));
    if (!m_header)
        return;
    SubclassHeader();
    for (int at = 0; at < static_cast<int>(m_columns.size()); ++at)
        DecorateHeaderItem(at);
}

void CTrackList::DecorateHeaderItem(int at)
{
    const CListColumn* object = GetColumn(at);
    if (!m_header)
        return;
    HDITEMA item = {};
    item.mask = HDI_LPARAM | HDI_FORMAT;
    if (!Header_GetItem(m_header, at, &item))
        return;
    item.mask = HDI_LPARAM | HDI_FORMAT;
    item.lParam = reinterpret_cast<LPARAM>(object);
    // Replaces the alignment bits and keeps the item's other format bits.
    item.fmt = (item.fmt & ~HDF_JUSTIFYMASK) | HDF_CENTER;
    if (object && object->GetDesc().headerBitmap) {
        m_headerPictures.emplace_back(FacedCopy(object->GetDesc().headerBitmap));
        item.mask |= HDI_BITMAP;
        // Setting the whole format anew drops HDF_STRING, so the picture takes the place of the
        // caption.
        item.fmt = HDF_BITMAP | HDF_CENTER;
        item.hbm = m_headerPictures.back() ? m_headerPictures.back().get()
                                           : object->GetDesc().headerBitmap;
    }
    Header_SetItem(m_header, at, &item);
}

CListColumn* CTrackList::GetColumn(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

bool CTrackList::DeleteColumn(int index)
{
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    // The header item holds the raw object pointer in its lParam, so the item has to go before the
    // object is freed.
    SendMsg(LVM_DELETECOLUMN, static_cast<WPARAM>(index));
    m_columns.erase(m_columns.begin() + index);
    for (Row& row : m_rows) {
        if (static_cast<int>(row.cells.size()) > index)
            row.cells.erase(row.cells.begin() + index);
    }
    return true;
}

void CTrackList::DeleteAllColumns()
{
    // Deleting from the end leaves the remaining indexes unchanged.
    while (!m_columns.empty())
        DeleteColumn(static_cast<int>(m_columns.size()) - 1);
    // No header item shows a picture any more.
    m_headerPictures.clear();
}

int CTrackList::GetColumnCount() const
{
    return static_cast<int>(m_columns.size());
}

int CTrackList::GetColumnWidth(int column) const
{
    if (!GetColumn(column))
        return 0;
    return static_cast<int>(SendMsg(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
}

void CTrackList::SetColumnWidth(int column, int width)
{
    if (GetColumn(column))
        SendMsg(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0));
}

// ----- Colours

COLORREF CTrackList::GetRowTextColor(DWORD flags) const
{
    // Disabled wins over selected: a row with both flags gets m_disabledText. A selected row takes
    // the system highlight in single-focus kinds with the active look; otherwise it keeps m_text.
    if (flags & ROW_DISABLED)
        return m_disabledText;
    if ((flags & ROW_SELECTED) && IsSingleFocusKind() && IsActiveLook())
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    return m_text;
}

COLORREF CTrackList::GetRowBackColor(DWORD flags) const
{
    if (flags & ROW_DISABLED)
        return m_disabledBack;
    // The conditions must match those in GetRowTextColor, or highlight text could land on the
    // plain background.
    if ((flags & ROW_SELECTED) && IsSingleFocusKind() && IsActiveLook())
        return GetSysColor(COLOR_HIGHLIGHT);
    return m_back;
}

bool CTrackList::IsActiveLook() const
{
    // An in-place editor can hold the keyboard focus instead of the list, so m_editing keeps the
    // highlight during an edit.
    return m_editing || (IsValid() && GetFocus() == GetWindowHandle());
}

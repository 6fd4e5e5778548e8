/*
 * Shows one row per grouping, a check cell and a title, and turns the check cells into a bit mask
 * and back. Create builds in a fixed order, window, image lists, list, columns, rows, because each
 * step uses what the earlier ones made. No copy of the mask is kept: the cells are the state,
 * which GetGroupingMask reads and SetGroupingMask writes, with the row index as the bit number.
 * While there is no list, the mask reads as 0 and a new mask is dropped.
 */
#include "pages/grouping/GroupingChooser.h"

#include "pages/list/ListColumn.h"
#include "pages/list/TrackList.h"

#include "kits/toolkit/VLGui.h"
#include "library/grouping/GroupingDef.h"
#include "resources/art/ArtIds.h"
#include "resources/pages/LibraryIds.h"

#include <cstdio>

namespace {

constexpr int kRowImageWidth = 20;
constexpr int kRowImageHeight = 14;
constexpr int kSmallImageSize = 12;
constexpr int kInitialImages = 2;
// Pixels of this colour in a strip become the transparent part of its images.
constexpr COLORREF kImageKey = RGB(255, 0, 255);
constexpr int kInitialListSize = 100;
constexpr int kCheckColumnWidth = 20;
// The name column fills the window less the check column and a border.
constexpr int kNameColumnMargin = 24;
constexpr int kCheckColumn = 0;
constexpr int kNameColumn = 1;

// Cuts a bitmap strip into images of the given width, so a strip 60 pixels wide at width 20 gives
// three. Returns null only when the list itself can't be made; if the bitmap fails to load, the
// result is a valid but empty list. The caller owns it.
HIMAGELIST MakeImageList(UINT bitmapId, int width, int height, UINT colorFlag)
{
    HIMAGELIST list = ImageList_Create(width, height, colorFlag | ILC_MASK, kInitialImages, 0);
    if (!list)
        return nullptr;
    if (auto strip = static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(bitmapId),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        ImageList_AddMasked(list, strip, kImageKey);
        // The image list has copied the pixels, so the strip is no longer needed.
        DeleteObject(strip);
    }
    return list;
}

// The header picture of the check column; the list shows it without owning it.
HBITMAP CheckHeaderPicture()
{
    // Loaded on the first call and shared by all choosers, since the columns hold only the bare
    // handle.
    static UniqueBitmap picture(
        static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDB_HEADER_CHECK),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return picture.get();
}

} // namespace

CGroupingChooser::CGroupingChooser() = default;

CGroupingChooser::~CGroupingChooser()
{
    // The list must go before Destroy takes down its parent window; left to the member
    // destructors, it would go only afterwards.
    m_list.reset();
    Destroy();
}

bool CGroupingChooser::Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                              const char* title)
{
    if (!CVLWindow::Create(parent, x, y, width, height, style, title))
        return false;
    if (parent)
        SetFont(parent->GetFont(), false);
    m_rowImages.reset(
        MakeImageList(IDB_LIST_CURSOR_CELLS, kRowImageWidth, kRowImageHeight, ILC_COLOR16));
    m_smallImages.reset(
        MakeImageList(IDB_LIST_CHECK_CELLS, kSmallImageSize, kSmallImageSize, ILC_COLOR8));

    m_list = std::make_unique<CTrackList>();
    // The size is a placeholder until LayoutControls fits the list to the client area below.
    if (!m_list->Create(IDC_GROUPING_LIST, this, 0, 0, kInitialListSize, kInitialListSize,
                        WS_VISIBLE | kStyleTabStop, kTrackListViewStyleSortable))
        return false;
    m_list->SetFont(GetFont());
    if (!BuildColumns(width))
        return false;
    for (int grouping = 0; grouping < kGroupingCount; ++grouping) {
        const CGroupingDef* def = GetGroupingDef(grouping);
        char cell[16];
        std::snprintf(cell, sizeof cell, "%d", kCheckCellClear);
        // The two texts are the check state as a number and the title. A grouping without a
        // definition still gets a row, with an empty title, so that row numbers and mask bits stay
        // in step.
        m_list->AddRow(grouping, 2, cell, def ? def->title : "");
    }
    LayoutControls();
    return true;
}

bool CGroupingChooser::BuildColumns(int width)
{
    CColumnDesc check;
    check.list = m_list.get();
    check.resizable = false;
    check.editable = false;
    check.sortable = false;
    check.selects = false;
    check.alignment = kColumnAlignCenter;
    check.backColor = GetSysColor(COLOR_WINDOW);
    check.images = m_smallImages.get();
    check.headerBitmap = CheckHeaderPicture();

    CColumnDesc name;
    name.list = m_list.get();
    name.alignment = kColumnAlignLeft;
    name.backColor = GetSysColor(COLOR_WINDOW);

    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_CENTER;
    column.cx = kCheckColumnWidth;
    column.pszText = const_cast<char*>("CheckBox");
    if (!m_list->InsertColumn(kCheckColumn, column, new CCheckBoxColumn(check)))
        return false;
    // The text and width are replaced, while mask and centred format carry over from the check
    // column. A window 200 wide gives a name column of 176.
    column.cx = width - kNameColumnMargin;
    column.pszText = const_cast<char*>("Grouping");
    return m_list->InsertColumn(kNameColumn, column, new CTextColumn(name));
}

DWORD CGroupingChooser::GetGroupingMask() const
{
    DWORD mask = 0;
    if (!m_list)
        return mask;
    for (int grouping = 0; grouping < kGroupingCount; ++grouping) {
        // Rows 0 and 2 checked give 1 | 4 = 5.
        if (m_list->GetCellInt(grouping, kCheckColumn) == kCheckCellChecked)
            mask |= 1u << grouping;
    }
    return mask;
}

void CGroupingChooser::SetGroupingMask(DWORD mask)
{
    if (!m_list)
        return;
    for (int grouping = 0; grouping < kGroupingCount; ++grouping) {
        const int wanted = (mask & (1u << grouping)) ? kCheckCellChecked : kCheckCellClear;
        // Cells that already show the wanted state are not written again.
        if (m_list->GetCellInt(grouping, kCheckColumn) != wanted)
            m_list->SetCellInt(grouping, kCheckColumn, wanted);
    }
}

void CGroupingChooser::LayoutControls()
{
    if (!m_list)
        return;
    const CVLxRect client = GetClientArea();
    m_list->Move(client);
}

bool CGroupingChooser::OnEvent(CVLEvent& event)
{
    // The size is taken again when the window is shown; the event still goes on to the base class.
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowShown && event.GetFlag())
        LayoutControls();
    return CVLWindow::OnEvent(event);
}

/*
 * Runs a vertical strip of picture items that choose pages and tells the host which page to show.
 * Callers speak in page indices, while m_selected and m_hot are positions in m_items; FindItem and
 * ItemAt translate from a page and from a mouse position. A choice comes from the program through
 * SelectPage or from the mouse through OnPress, and both store the selection, inform the host,
 * save the preference and repaint. SetColors has to come before the pictures are added, because
 * the transparent colour is applied while adding.
 */
#include "mainwnd/NavBar.h"

#include "app/App.h"
#include "kits/toolkit/ScopedDC.h"

#include <commctrl.h>

namespace {

constexpr char kPrefNavPage[] = "NavPage";
// An item's pictures lie in the order normal, hot, selected. Item 2 owns images 6, 7 and 8: Paint
// takes 8 when it is selected, else 7 under the mouse, else 6.
constexpr int kImagesPerItem = 3;
constexpr int kDecorationOffset = 3;
constexpr int kImageGrowth = 3;

CVLxSize BitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap && GetObjectA(bitmap, sizeof info, &info))
        return CVLxSize(info.bmWidth, info.bmHeight);
    return CVLxSize();
}

} // namespace

bool CNavBar::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                     const char* text)
{
    if (!CVLControl::Create(id, parent, x, y, width, height, style, text))
        return false;
    if (parent)
        SetFont(parent->GetFont(), false);
    return true;
}

// Pictures already in the image lists keep the mask made with the earlier transparent colour; the
// other colours take effect at the next paint.
void CNavBar::SetColors(COLORREF text, COLORREF selectedBack, COLORREF back, COLORREF transparent)
{
    m_text = text;
    m_selectedBack = selectedBack;
    m_back = back;
    m_transparent = transparent;
    Invalidate();
}

void CNavBar::AddItem(int pageIndex, HBITMAP normal, HBITMAP hot, HBITMAP selected,
                      const char* label, DWORD mark)
{
    // The first usable normal picture fixes the size for the whole list. Later ones must match it,
    // since the image list derives the number of images from a bitmap's width, and one of double
    // width would take two places.
    if (!m_itemImages) {
        const CVLxSize size = BitmapSize(normal);
        if (size.cx > 0 && size.cy > 0)
            m_itemImages.reset(
                ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 0, kImageGrowth));
    }
    // Every item takes three places, so that item i's pictures stay 3i to 3i + 2.
    if (m_itemImages) {
        for (HBITMAP bitmap : {normal, hot, selected}) {
            if (!bitmap || ImageList_AddMasked(m_itemImages.get(), bitmap, m_transparent) < 0) {
                // A missing picture keeps its place with the normal one.
                ImageList_AddMasked(m_itemImages.get(), normal, m_transparent);
            }
        }
    }
    // A std::string must not be built from a null pointer, so a missing label becomes an empty
    // one.
    m_items.push_back(Item{pageIndex, label ? label : "", mark});
    Invalidate();
}

// The first bitmap fixes the size here too. An entry is kept only when its picture went into the
// list, so the image index of a decoration is valid.
void CNavBar::AddBackground(HBITMAP bitmap, DWORD markMask)
{
    if (m_decorations.size() >= kNavMaxDecorations || !bitmap)
        return;
    if (!m_decorationImages) {
        const CVLxSize size = BitmapSize(bitmap);
        if (size.cx <= 0 || size.cy <= 0)
            return;
        m_decorationImages.reset(
            ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 0, kNavMaxDecorations));
    }
    const int image = ImageList_AddMasked(m_decorationImages.get(), bitmap, m_transparent);
    if (image >= 0)
        m_decorations.push_back(Decoration{image, markMask});
}

int CNavBar::FindItem(int pageIndex) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].pageIndex == pageIndex)
            return static_cast<int>(i);
    }
    return -1;
}

// With 84-pixel items y = 83 gives item 0 and y = 84 gives item 1; with five items y = 420 gives
// 5, which is past the end, so -1. Negative values need their own test because -10 / 84 is 0 and
// would hit the first item.
int CNavBar::ItemAt(long y) const
{
    if (y < 0)
        return -1;
    const long index = y / kNavItemHeight;
    return index < static_cast<long>(m_items.size()) ? static_cast<int>(index) : -1;
}

int CNavBar::GetSelectedIndex() const
{
    return m_selected >= 0 ? m_items[static_cast<size_t>(m_selected)].pageIndex : -1;
}

// With nothing selected the stored page is kept; saving -1 as a DWORD would replace it with
// 0xFFFFFFFF.
void CNavBar::SaveSelection() const
{
    if (!m_compact && m_selected >= 0)
        CApp::SetUserPrefDWORD(kPrefNavPage, static_cast<DWORD>(GetSelectedIndex()));
}

// Calls the host even if the item is already selected, unlike OnPress. For an unknown page the
// selection is cleared, but the host is not told and the preference stays.
int CNavBar::SelectPage(int pageIndex)
{
    const int before = GetSelectedIndex();
    const int item = FindItem(pageIndex);
    m_selected = item;
    if (item < 0) {
        Invalidate();
        return -1;
    }
    if (m_host)
        m_host->ActivatePage(pageIndex);
    SaveSelection();
    Repaint();
    return before;
}

// Replaces the mark instead of adding to it, so the caller passes the bits combined.
void CNavBar::SetItemMark(int pageIndex, DWORD mark)
{
    const int item = FindItem(pageIndex);
    if (item < 0)
        return;
    m_items[static_cast<size_t>(item)].mark = mark;
    Invalidate();
}

DWORD CNavBar::GetItemMark(int pageIndex) const
{
    const int item = FindItem(pageIndex);
    return item < 0 ? 0 : m_items[static_cast<size_t>(item)].mark;
}

// The old page is deactivated before the new one is activated, and m_selected is set before either
// call. Pressing the selected item again just takes the focus.
void CNavBar::OnPress(long y)
{
    SetFocus();
    const int item = ItemAt(y);
    if (item < 0 || item == m_selected)
        return;
    const int old = m_selected;
    m_selected = item;
    if (m_host && old >= 0)
        m_host->SetPageActive(m_items[static_cast<size_t>(old)].pageIndex, false);
    SaveSelection();
    if (m_host)
        m_host->SetPageActive(m_items[static_cast<size_t>(item)].pageIndex, true);
    Repaint();
}

bool CNavBar::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventWindow:
        if (event.GetCode() == kWindowPaint) {
            if (CVLDC* dc = event.GetPaintDC())
                Paint(*dc);
            return true;
        }
        break;
    case kEventRawMessage:
        // Clears only the space under the items, from 420 down with five of them. Paint covers the
        // item rows in one copy, and erasing them first would flicker. The result 1 tells Windows
        // that the background is done.
        if (event.GetCode() == WM_ERASEBKGND) {
            CVLDC dc(reinterpret_cast<HDC>(event.GetWParam()));
            CVLxRect below = GetClientArea();
            below.top = static_cast<long>(m_items.size()) * kNavItemHeight;
            if (below.top < below.bottom)
                dc.FillSolid(below, m_back);
            event.SetResult(1);
            return true;
        }
        break;
    case kEventMouse: {
        const CVLxPoint point = event.GetPoint();
        if (event.GetCode() == kMouseMove) {
            // Mouse moves arrive in quick succession, so the bar is repainted only when the item
            // under the pointer changes.
            const int hot = ItemAt(point.y);
            if (hot != m_hot) {
                m_hot = hot;
                Invalidate();
            }
        } else if (event.GetCode() == kMouseLeave) {
            if (m_hot != -1) {
                m_hot = -1;
                Invalidate();
            }
        } else if (event.GetCode() == kMouseButtonDown && event.GetButton() == kMouseButtonLeft) {
            OnPress(point.y);
        }
        break;
    }
    default:
        break;
    }
    return CVLControl::OnEvent(event);
}

// Draws into a memory picture and copies it over in one go, so no half-drawn state shows.
void CNavBar::Paint(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    CScopedFont font(&picture, GetFont());
    picture.FillSolid(area, m_back);
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_itemImages)
        ImageList_GetIconSize(m_itemImages.get(), &imageWidth, &imageHeight);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int index = static_cast<int>(i);
        const CVLxRect item(area.left, index * kNavItemHeight, area.right,
                            (index + 1) * kNavItemHeight);
        if (index == m_selected)
            picture.FillSolid(item, m_selectedBack);
        // The labels stay unpainted: the pictures carry their captions.
        const int image = kImagesPerItem * index + (index == m_selected ? 2
                                                    : index == m_hot    ? 1
                                                                        : 0);
        if (m_itemImages) {
            const int x = item.left + (item.Width() - imageWidth) / 2;
            ImageList_Draw(m_itemImages.get(), image, picture.GetHDC(), x, item.top,
                           ILD_TRANSPARENT);
        }
        // One common bit is enough: a mask of 0x12 matches the playing mark 2 but not the
        // recording mark 8.
        for (const Decoration& decoration : m_decorations) {
            if (decoration.markMask & m_items[i].mark)
                ImageList_Draw(m_decorationImages.get(), decoration.image, picture.GetHDC(),
                               item.left + kDecorationOffset, item.top + kDecorationOffset,
                               ILD_TRANSPARENT);
        }
    }
    picture.CopyTo(dc);
}

/*
 * Makes the label that stands in for an empty list; CreateOver builds and styles it, then leaves
 * position and visibility to PlaceOver.
 */
#include "pages/list/EmptyListText.h"

bool CEmptyListText::CreateOver(HWND list, const char* text, HFONT font, bool listShown)
{
    CVLWindow* parent = CVLWindow::FromHandle(::GetParent(list));
    if (!parent)
        return false;
    if (!Create(kEmptyListTextId, parent, 0, 0, kEmptyTextWidth, kEmptyTextHeight, kStyleChild,
                text ? text : ""))
        return false;
    SetColors(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
    if (font)
        SetFont(font, false);
    PlaceOver(list, listShown);
    return true;
}

void CEmptyListText::PlaceOver(HWND list, bool listShown)
{
    RECT rect = {};
    GetWindowRect(list, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(::GetParent(list), &corner);
    // With the list's corner at (10, 40) in the parent, the label lands at (40, 60), on top so the
    // list does not cover it.
    SetWindowPos(GetWindowHandle(), HWND_TOP, corner.x + kEmptyTextOffsetX,
                 corner.y + kEmptyTextOffsetY, kEmptyTextWidth, kEmptyTextHeight,
                 SWP_NOACTIVATE | (listShown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// The text a track list shows while it has no rows: a self-drawn label in the
// list's parent, over the list's top-left corner.
#pragma once

#include "kits/toolkit/Text.h"

inline constexpr UINT kEmptyListTextId = 1100;
inline constexpr int kEmptyTextWidth = 300;
inline constexpr int kEmptyTextHeight = 20;
inline constexpr int kEmptyTextOffsetX = 30;
inline constexpr int kEmptyTextOffsetY = 20;

class CEmptyListText : public XVLCustomText
{
public:
    // Over the list window, in its parent; false when the parent is no
    // toolkit window. listShown: whether the list is (or is becoming) shown,
    // which the window system does not tell yet while the list is being shown.
    bool CreateOver(HWND list, const char* text, HFONT font, bool listShown);
    void PlaceOver(HWND list, bool listShown);
};

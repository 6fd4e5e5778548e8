// Lists of paths scroll sideways as far as their widest row.
#include "dialogs/wizard/ListExtent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Narrower than the long path, so that row has to scroll to be read in full.
constexpr int kListWidth = 100;
constexpr int kListHeight = 60;

TEST(ListExtent, ReachesTheWidestRowWhereverItIs)
{
    HWND list = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | WS_HSCROLL | LBS_HASSTRINGS, 0, 0,
                                kListWidth, kListHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Stands between two short rows, so measuring just the first or the last row would fail the
    // test.
    const std::string wide = "C:\\Music\\A folder with a long name\\and another one\\track.mp3";
    for (const char* row : {"C:\\a.mp3", wide.c_str(), "C:\\b.mp3"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));

    FitListExtentToRows(list);

    HDC dc = GetDC(list);
    // Without a font set, WM_GETFONT gives null; SelectObject then changes nothing and the text is
    // measured in the system font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
    SIZE size = {};
    GetTextExtentPoint32A(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    const auto extent = static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
    EXPECT_GT(extent, size.cx);
    EXPECT_GT(extent, kListWidth);
    DestroyWindow(list);
}

} // namespace

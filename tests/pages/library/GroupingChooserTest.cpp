/*
 * Checks the grouping chooser as a live child window: its rows, its layout, and the bit mask
 * behind its check boxes. Each test makes its own ChooserWindow, then reads the inner list or sets
 * and reads the mask.
 */
#include "tests/pages/library/Fixture.h"

#include "pages/grouping/GroupingChooser.h"
#include "pages/list/ListColumn.h"
#include "pages/list/TrackList.h"

namespace {

using librarytest::LibraryTest;

class ChooserWindow
{
public:
    ChooserWindow()
    {
        EXPECT_TRUE(m_parent.Create(nullptr, 10, 10, 300, 200,
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, "Prefs"));
        EXPECT_TRUE(
            m_chooser.Create(&m_parent, 10, 10, 200, 120, WS_VISIBLE | kStyleChild, "Groupings"));
    }
    CGroupingChooser& Chooser() { return m_chooser; }

private:
    // Declared before the chooser, so it is destroyed after its child.
    CVLWindow m_parent;
    CGroupingChooser m_chooser;
};

TEST(GroupingChooser, ListsTheGroupingsAndFillsTheWindow)
{
    ChooserWindow window;
    CTrackList* list = window.Chooser().GetList();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_STREQ("Artist", list->GetCellTextPtr(0, 1));
    EXPECT_STREQ("Album", list->GetCellTextPtr(1, 1));
    EXPECT_STREQ("Genre", list->GetCellTextPtr(2, 1));
    EXPECT_EQ(200 - 24, list->GetColumnWidth(1));
    const CVLxRect client = window.Chooser().GetClientArea();
    const CVLxRect placed = list->GetRectInParent();
    EXPECT_EQ(client.right, placed.right);
    EXPECT_EQ(client.bottom, placed.bottom);
}

// Only the low three bits count, one for each row: 8 reads back as 0, and 0x0E (binary 1110) as 6
// (binary 0110).
TEST(GroupingChooser, MaskRoundTripsAndIgnoresHigherBits)
{
    ChooserWindow window;
    CGroupingChooser& chooser = window.Chooser();
    const struct
    {
        DWORD set;
        DWORD read;
    } cases[] = {{5, 5}, {7, 7}, {8, 0}, {0x0E, 6}, {0, 0}};
    for (const auto& c : cases) {
        chooser.SetGroupingMask(c.set);
        EXPECT_EQ(c.read, chooser.GetGroupingMask()) << "mask " << c.set;
    }
}

TEST(GroupingChooser, ClickTogglesTheBoxWithoutSelectingTheRow)
{
    ChooserWindow window;
    CGroupingChooser& chooser = window.Chooser();
    chooser.SetGroupingMask(0);
    CTrackList* list = chooser.GetList();
    RECT rect = {};
    // LVM_GETITEMRECT takes the wanted part in rect.left and then overwrites it with the
    // coordinate.
    rect.left = LVIR_BOUNDS;
    SendMessageA(list->GetWindowHandle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    // Eight pixels in from the row's left edge, at half its height, which lands on the check box.
    const LPARAM point = MAKELPARAM(rect.left + 8, (rect.top + rect.bottom) / 2);
    SendMessageA(list->GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(list->GetWindowHandle(), WM_LBUTTONUP, 0, point);
    // Row 1 stands for bit 1, hence 2. SendMessage returns after the click is handled, so no pump
    // is needed.
    EXPECT_EQ(2u, chooser.GetGroupingMask());
    EXPECT_EQ(0, list->GetSelectedCount());
}

} // namespace

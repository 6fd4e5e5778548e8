/*
 * Checks that the scoped guards select a pen, font, brush, colour or mode into a device context
 * and put the former one back at the end of the block. The state is read back through plain GDI
 * calls, so the guards are not judged by their own account. A last test covers copying a CVLFont.
 */
#include "kits/toolkit/ScopedDC.h"

#include <gtest/gtest.h>

namespace {

class ScopedDC : public testing::Test
{
protected:
    // A small memory context, so no window is needed. The cast gives the null pointer the type
    // HDC.
    CVLMemoryDC dc{static_cast<HDC>(nullptr), 8, 8};
};

// The pen, font and brush are declared outside the blocks, so they outlive the guards. GDI objects
// must not be deleted while selected.
TEST_F(ScopedDC, NestedGuardsPutEverythingBack)
{
    const HGDIOBJ penBefore = GetCurrentObject(dc.GetHDC(), OBJ_PEN);
    const HGDIOBJ fontBefore = GetCurrentObject(dc.GetHDC(), OBJ_FONT);
    const HGDIOBJ brushBefore = GetCurrentObject(dc.GetHDC(), OBJ_BRUSH);
    CVLPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CVLFont font;
    ASSERT_TRUE(font.Create("Arial", 12));
    CVLBrush brush(RGB(0, 0, 255));
    {
        CScopedPen scopedPen(&dc, pen);
        EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_PEN), pen.GetHandle());
        {
            CScopedFont scopedFont(&dc, font);
            CScopedBrush scopedBrush(&dc, brush);
            EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_FONT), font.GetHandle());
            EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_BRUSH), brush.GetHandle());
        }
        // Ending the inner block restores the font but must leave the outer guard's pen selected.
        EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_FONT), fontBefore);
        EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_PEN), pen.GetHandle());
    }
    EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_PEN), penBefore);
    EXPECT_EQ(GetCurrentObject(dc.GetHDC(), OBJ_BRUSH), brushBefore);
}

TEST_F(ScopedDC, ColourAndModeComeBack)
{
    // Set to known values first, different from the guarded ones, so that a missed restore shows.
    SetTextColor(dc.GetHDC(), RGB(1, 2, 3));
    SetBkMode(dc.GetHDC(), OPAQUE);
    {
        CScopedTextColor color(&dc, RGB(200, 100, 50));
        CScopedBkMode mode(&dc, TRANSPARENT);
        EXPECT_EQ(GetTextColor(dc.GetHDC()), RGB(200, 100, 50));
        EXPECT_EQ(GetBkMode(dc.GetHDC()), TRANSPARENT);
    }
    EXPECT_EQ(GetTextColor(dc.GetHDC()), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc.GetHDC()), OPAQUE);
}

// Passes if the guards can be made and ended without a context; there is no state to compare.
TEST_F(ScopedDC, NullDeviceContextChangesNothing)
{
    CVLPen pen(PS_SOLID, 1, 0);
    CScopedPen scopedPen(nullptr, pen);
    CScopedTextColor color(nullptr, RGB(9, 9, 9));
    CScopedBkMode mode(nullptr, TRANSPARENT);
    SUCCEED();
}

TEST(Font, CopyIsAFontOfItsOwnWithTheSameLook)
{
    CVLFont original;
    ASSERT_TRUE(original.Create("Arial", 10, FW_BOLD, true));
    const CVLFont copy(original);
    ASSERT_NE(copy.GetHandle(), nullptr);
    // Two handles, not one shared: the copy is made from the description, which the checks below
    // compare field by field.
    EXPECT_NE(copy.GetHandle(), original.GetHandle());
    LOGFONTA a = {}, b = {};
    ASSERT_TRUE(original.GetDescription(a));
    ASSERT_TRUE(copy.GetDescription(b));
    EXPECT_EQ(a.lfHeight, b.lfHeight);
    EXPECT_EQ(a.lfWeight, b.lfWeight);
    EXPECT_EQ(a.lfUnderline, b.lfUnderline);
    EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
}

} // namespace

/*
 * Checks the arithmetic of rectangles and points, and how an event unpacks a point from its
 * message data. All of it works on plain values, so no window is needed.
 */
#include "kits/toolkit/Event.h"
#include "kits/toolkit/Geometry.h"

#include <gtest/gtest.h>

namespace {

struct ContainsCase
{
    long x, y;
    bool inside;
};

class RectContains : public testing::TestWithParam<ContainsCase>
{};

TEST_P(RectContains, EveryEdgeCountsAsInside)
{
    // Unlike PtInRect, Contains counts the right and bottom edges as inside: x = 10 is in, x = 11
    // is out.
    const CVLxRect rect(0, 0, 10, 10);
    const ContainsCase& c = GetParam();
    EXPECT_EQ(rect.Contains(CVLxPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(Edges, RectContains,
                         testing::Values(ContainsCase{0, 0, true}, ContainsCase{10, 10, true},
                                         ContainsCase{10, 0, true}, ContainsCase{0, 10, true},
                                         ContainsCase{5, 5, true}, ContainsCase{11, 5, false},
                                         ContainsCase{-1, 5, false}, ContainsCase{5, 11, false},
                                         ContainsCase{5, -1, false}));

TEST(Geometry, RectMeasuresMovesAndCopies)
{
    CVLxRect rect(3, 4, 13, 24);
    EXPECT_EQ(rect.Width(), 10);
    EXPECT_EQ(rect.Height(), 20);
    // Both corners move by the same amount, so the size stays: 3 - 5 = -2 and 13 - 5 = 8 across, 4
    // + 6 = 10 and 24 + 6 = 30 down.
    rect.Offset(-5, 6);
    EXPECT_EQ(rect, CVLxRect(-2, 10, 8, 30));
    CVLxRect copy;
    rect.CopyTo(copy);
    EXPECT_EQ(copy, rect);
    copy.Set(1, 2, 3, 4);
    EXPECT_EQ(copy, CVLxRect(1, 2, 3, 4));
}

TEST(Geometry, PointSetsAndMoves)
{
    CVLxPoint point(1, 2);
    point.Offset(-3, 5);
    EXPECT_EQ(point, CVLxPoint(-2, 7));
    point.Set(9, 8);
    EXPECT_EQ(point, CVLxPoint(9, 8));
}

TEST(Geometry, EventPointHalvesAreSigned)
{
    CVLEvent event(kEventMouse, kMouseMove, nullptr);
    // The low word, 5, is x. The high word, 0xFFFF, is y and must be read as -1, not 65535.
    event.SetData(3, static_cast<LPARAM>(0xFFFF0005u));
    EXPECT_EQ(event.GetPoint(), CVLxPoint(5, -1));
    // As a WORD, -20 is stored as 65516. Such values occur when a captured mouse is left of the
    // window, so the sign must survive.
    event.SetData(3, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-20), 300)));
    EXPECT_EQ(event.GetPoint(), CVLxPoint(-20, 300));
}

TEST(Geometry, EventKeepsItsResult)
{
    CVLEvent event(kEventRawMessage, WM_ERASEBKGND, nullptr);
    event.SetResult(1);
    EXPECT_EQ(event.GetResult(), 1);
}

} // namespace

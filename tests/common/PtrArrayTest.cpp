/*
 * Pins down how a pointer array grows, shrinks and closes gaps, watching size and capacity
 * separately. The elements are addresses of local variables that are only compared, never
 * followed.
 */
#include "common/PtrArray.h"

#include <gtest/gtest.h>

namespace {

TEST(PtrArray, SetAtBeyondTheEndGrowsWithNullElements)
{
    CPtrArray array;
    int object = 0;
    // An empty array allocates exactly what is asked: index 9 needs 10 elements, and the capacity
    // is 10.
    ASSERT_TRUE(array.SetAt(9, &object));
    EXPECT_EQ(array.GetSize(), 10);
    EXPECT_EQ(array.GetCapacity(), 10);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(array.GetAt(i), nullptr);
    EXPECT_EQ(array.GetAt(9), &object);

    // Automatic growth: an eighth of the size, at least 4.
    ASSERT_TRUE(array.SetAt(10, &object));
    EXPECT_EQ(array.GetSize(), 11);
    // 10 / 8 is 1, which is raised to the minimum of 4, so 10 + 4 gives 14.
    EXPECT_EQ(array.GetCapacity(), 14);
}

TEST(PtrArray, GrowthStepIsAnEighthBetween4And1024OrTheOneSet)
{
    CPtrArray array;
    array.SetSize(100);
    array.SetSize(101);
    EXPECT_EQ(array.GetCapacity(), 112); // 100 + 100 / 8
    array.SetSize(20000);
    array.SetSize(20001);
    // 20000 / 8 would be 2500; the cap makes it 20000 + 1024.
    EXPECT_EQ(array.GetCapacity(), 21024); // capped at 1024

    CPtrArray stepped;
    // The second argument sets the growth step and stays in force for later calls: 1 + 50 gives
    // 51.
    stepped.SetSize(1, 50);
    stepped.SetSize(2);
    EXPECT_EQ(stepped.GetCapacity(), 51);
    stepped.SetSize(500); // more than one step: exactly the size asked
    EXPECT_EQ(stepped.GetCapacity(), 500);
}

TEST(PtrArray, ShrinkingKeepsStorageAndRegrowingClears)
{
    CPtrArray array;
    int object = 0;
    for (int i = 0; i < 5; ++i)
        array.Add(&object);
    array.SetSize(2);
    EXPECT_EQ(array.GetCapacity(), 5);
    // Slots 2 to 4 still held the old pointer in the kept storage, so growing within the capacity
    // has to clear them.
    array.SetSize(5);
    EXPECT_EQ(array.GetAt(2), nullptr);
    EXPECT_EQ(array.GetAt(4), nullptr);
    // Size 0 is the exception to keeping storage: the block is freed.
    array.SetSize(0);
    EXPECT_EQ(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(PtrArray, RemoveAtClosesTheGap)
{
    CPtrArray array;
    int values[6] = {};
    for (int& value : values)
        array.Add(&value);
    // Removes indexes 1 to 3, so the elements from 4 and 5 move down to 1 and 2.
    array.RemoveAt(1, 3);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], &values[0]);
    EXPECT_EQ(array[1], &values[4]);
    EXPECT_EQ(array[2], &values[5]);
    array.RemoveAt(2, 5); // past the end: refused
    EXPECT_EQ(array.GetSize(), 3);
}

} // namespace

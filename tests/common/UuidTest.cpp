#include "common/Uuid.h"

#include "common/DynString.h"

#include <gtest/gtest.h>

namespace {

TEST(UuidTest, TextFormIsLowerCaseWithoutBraces)
{
    const GUID guid = {
        0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    CDynString text;
    EXPECT_EQ(GuidToString(guid, &text), S_OK);
    EXPECT_STREQ(text.GetText(), "01234567-89ab-cdef-0123-456789abcdef");

    const GUID small = {0x1234567, 0x1, 0x2, {0, 0, 0, 0, 0, 0, 0, 0x9}};
    GuidToString(small, &text);
    EXPECT_STREQ(text.GetText(), "01234567-0001-0002-0000-000000000009");
    EXPECT_EQ(GuidToString(small, nullptr), S_OK);
}

TEST(UuidTest, MakesDistinctGuids)
{
    CUuidGenerator generator;
    GUID first = {}, second = {};
    ASSERT_EQ(generator.CreateGuid(&first), S_OK);
    ASSERT_EQ(generator.CreateGuid(&second), S_OK);
    EXPECT_FALSE(IsEqualGUID(first, second));
    EXPECT_EQ(generator.CreateGuid(nullptr), E_FAIL);
}

} // namespace

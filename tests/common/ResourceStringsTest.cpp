#include "common/ResourceStrings.h"

#include "common/VersionedDllName.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(VersionedDllNameTest, NeedsRoomForTheStemAndThirtyTwo)
{
    char name[64];
    size_t size = 36;
    EXPECT_EQ(MakeVersionedDllName("vlrs", name, &size), 12u);
    EXPECT_EQ(size, 12u);
    EXPECT_STREQ(name, "vlrs3260.dll");

    size = sizeof(name);
    MakeVersionedDllName("wkup", name, &size);
    EXPECT_STREQ(name, "wkup3260.dll");

    std::memset(name, 'x', sizeof(name));
    size = 35;
    EXPECT_EQ(MakeVersionedDllName("vlrs", name, &size), 0u);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(name[0], '\0'); // cleared all the same
}

// The resource-string DLL is not beside this test program and no shared
// folder names it, so the texts stay empty; its own tests load it.
TEST(ResourceStringsTest, IdsAndAMissingDll)
{
    EXPECT_EQ(MakeResourceId(5118), 5118u); // no tag set yet
    SetResourceModuleTag(1601);
    EXPECT_EQ(MakeResourceId(5118), 0x064113FEu);
    EXPECT_EQ(MakeResourceId(0xFFFF1234u), 0x1234u);
    EXPECT_EQ(MakeResourceId(0x00021234u), 0x00021234u);

    char text[16] = "junk";
    EXPECT_EQ(LoadResString(5118, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
}

} // namespace

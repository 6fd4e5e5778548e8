#include "common/VersionInfo.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The resource-string DLL carries the version resource that every module of
// the program gets.
std::string ResourceDllPath()
{
    return testsupport::DistDir() + "vlrs3260.dll";
}

TEST(VersionInfoTest, DistCodeOfAModule)
{
    HMODULE module = LoadLibraryA(ResourceDllPath().c_str());
    ASSERT_NE(module, nullptr);
    char text[32];
    EXPECT_TRUE(GetDistCode(text, sizeof(text), module));
    EXPECT_STREQ(text, "CANTARO");

    // Cut to the caller's buffer, and terminated inside it.
    char small[5];
    std::memset(small, 'x', sizeof(small));
    EXPECT_TRUE(GetDistCode(small, 4, module));
    EXPECT_STREQ(small, "CAN");
    EXPECT_EQ(small[4], 'x');
    FreeLibrary(module);
}

TEST(VersionInfoTest, ModuleWithoutVersionResourceIsUnknown)
{
    char text[32] = "junk";
    EXPECT_FALSE(GetDistCode(text, sizeof(text), nullptr)); // the test program has none
    EXPECT_STREQ(text, "UNK");
}

TEST(VersionInfoTest, VersionNumbers)
{
    DWORD a = 9, b = 9, c = 9, d = 9;
    ASSERT_TRUE(QueryVersionNumbers(ResourceDllPath().c_str(), &a, &b, &c, &d));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(c, 0u);
    EXPECT_EQ(d, 0u);

    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_FALSE(QueryVersionNumbers(self, &a, &b, &c, &d));
}

} // namespace

#include "common/RegKey.h"

#include "common/ComResult.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(RegKeyTest, SettingsChangeOnlyWhileClosed)
{
    RegistrySandbox sandbox;
    RegistrySandbox::SetText(sandbox.User(), "Branch", nullptr, "x");
    CRegKey key;
    EXPECT_EQ(key.Open(), kErrNotReady); // no root
    ASSERT_TRUE(key.SetRoot(HKEY_CURRENT_USER));
    EXPECT_EQ(key.Open(), kErrNotReady); // no path
    ASSERT_TRUE(key.SetPath("\\Branch"));
    EXPECT_EQ(key.GetPath(), "Branch");
    ASSERT_EQ(key.Open(), S_OK);

    EXPECT_FALSE(key.SetRoot(HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(key.SetPath("Other"));
    EXPECT_FALSE(key.SetAccess(KEY_ALL_ACCESS));
    EXPECT_EQ(key.GetPath(), "Branch");

    EXPECT_EQ(key.Close(), S_OK);
    EXPECT_EQ(key.Close(), kErrNotReady);
    EXPECT_TRUE(key.SetPath("Missing"));
    EXPECT_EQ(key.Open(), Win32ErrorResult(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(key.IsOpen());
}

TEST(RegKeyTest, EnumeratesChildrenAsKeysOfTheirOwn)
{
    RegistrySandbox sandbox;
    for (const char* child : {"Branch\\A", "Branch\\B", "Branch\\C"})
        RegistrySandbox::SetText(sandbox.User(), child, nullptr, child);
    CRegKey key;
    key.SetRoot(HKEY_CURRENT_USER);
    key.SetPath("Branch");
    ASSERT_EQ(key.Open(), S_OK);

    std::set<std::string> seen;
    CRegKey child;
    while (key.EnumNext(&child)) {
        EXPECT_EQ(child.GetRoot(), key.GetKey());
        EXPECT_EQ(child.GetAccess(), static_cast<REGSAM>(KEY_READ));
        ASSERT_EQ(child.Open(), S_OK);
        seen.insert(child.GetPath());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST(RegKeyTest, DeleteTreeRemovesTheWholeBranch)
{
    RegistrySandbox sandbox;
    for (const char* path :
         {"Top\\Doomed\\A\\A1\\A11", "Top\\Doomed\\A\\A2", "Top\\Doomed\\B", "Top\\Kept"})
        RegistrySandbox::SetText(sandbox.User(), path, "v", "x");
    CRegKey top;
    top.SetRoot(HKEY_CURRENT_USER);
    top.SetPath("Top");
    top.SetAccess(KEY_ALL_ACCESS);

    EXPECT_EQ(top.DeleteTree("Doomed"), kErrNotReady); // not open yet
    ASSERT_EQ(top.Open(), S_OK);
    EXPECT_EQ(top.DeleteTree("Doomed"), S_OK);
    EXPECT_FALSE(RegistrySandbox::KeyExists(sandbox.User(), "Top\\Doomed"));
    EXPECT_TRUE(RegistrySandbox::KeyExists(sandbox.User(), "Top\\Kept"));
    EXPECT_EQ(top.DeleteTree("Doomed"), Win32ErrorResult(ERROR_FILE_NOT_FOUND));
}

} // namespace

// The drive test's dialog with a disc in a drive (the demo disc's image).
#include "engine/drivetest/DriveTest.h"
#include "tests/dialogs/prefs/DialogTestEnvironment.h"
#include "tests/engine/DiscEnvironment.h"

namespace {

TEST(DriveTestDialog, ATestThatCannotStartLeavesNoFlagAndWritesNothing)
{
    disctest::Prepare({{disctest::DemoDisc()}});
    dialogtest::ClearPreferences();
    ASSERT_TRUE(CCDAudio().IsReady());
    // The application has no drive test of its own here, so none can start.
    ASSERT_EQ(g_app->GetDriveTest(), nullptr);
    EXPECT_EQ(g_app->RunCdDriveTest(nullptr), 0);
    EXPECT_FALSE(CDriveTest::IsTestWindowActive());
    EXPECT_EQ(dialogtest::UserPref("AskedToTest", 99), 99u);
    EXPECT_EQ(dialogtest::MachinePref("ExtractMode", 99), 99u);
}

TEST(DriveTestDialog, InsertCdEndsByItselfOnceTheDiscIsReady)
{
    disctest::Prepare({{disctest::DemoDisc()}});
    ASSERT_TRUE(CCDAudio().IsReady());
    const DWORD start = GetTickCount();
    EXPECT_EQ(g_app->ShowInsertCdDialog(nullptr), 0);
    EXPECT_LT(GetTickCount() - start, 5000u);
}

} // namespace

/*
 * Checks how a drive's section in a settings file becomes a CDriveConfig, and when two reads of
 * the same place count as equal. The file cases share one small configuration written by
 * WriteConfig; the comparison works on byte arrays alone, so no drive is needed.
 */
#include "engine/drivetest/DriveConfig.h"
#include "engine/drivetest/DriveTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string WriteConfig()
{
    const std::string path = testsupport::MakeScratchSubdir("config") + "cdroms.cfg";
    // One section for each case: every key set, only a mode, a word that is no mode, and a mode
    // left empty.
    std::ofstream(path) << "[Fast Drive]\nmode=SYNC\noverride=1\ngeneric=0\nspeed=32\n"
                        << "[Plain Drive]\nmode=normal\n"
                        << "[Odd Drive]\nmode=quick\n"
                        << "[Empty Drive]\nmode=\nspeed=8\n";
    return path;
}

TEST(DriveConfigTest, ASectionGivesTheModeAndItsSettingsWithTheirDefaults)
{
    const std::string path = WriteConfig();
    CDriveConfig fast;
    ASSERT_EQ(ReadDriveConfigFile(path, "Fast Drive", &fast), S_OK);
    // The file says "SYNC" in capitals, so the mode word matches in any case. The other three
    // values differ from the defaults checked below, so a key that was ignored would show.
    EXPECT_EQ(fast.mode, 2);
    EXPECT_EQ(fast.override, 1);
    EXPECT_EQ(fast.generic, 0);
    EXPECT_EQ(fast.speed, 32);
    EXPECT_STREQ(fast.name, "Fast Drive");

    CDriveConfig plain;
    ASSERT_EQ(ReadDriveConfigFile(path, "Plain Drive", &plain), S_OK);
    EXPECT_EQ(plain.mode, 0);
    EXPECT_EQ(plain.speed, 20);
    EXPECT_EQ(plain.generic, 1);
    EXPECT_EQ(plain.override, 0);

    // A word that is no mode leaves the mode as it was.
    CDriveConfig odd;
    // Starts at 3, not 0, so that an untouched mode can be told from one reset to normal.
    odd.mode = 3;
    ASSERT_EQ(ReadDriveConfigFile(path, "Odd Drive", &odd), S_OK);
    EXPECT_EQ(odd.mode, 3);
}

TEST(DriveConfigTest, AnEmptyModeOrNoSectionMeansTheDriveHasNoSettings)
{
    const std::string path = WriteConfig();
    // This section exists and even has a speed, but the mode decides: without one the drive counts
    // as having no settings.
    EXPECT_EQ(ReadDriveConfigFile(path, "Empty Drive", nullptr), E_FAIL);
    EXPECT_EQ(ReadDriveConfigFile(path, "Other Drive", nullptr), E_FAIL);
    EXPECT_EQ(ReadDriveConfigFile(path + ".missing", "Plain Drive", nullptr), E_FAIL);
    EXPECT_EQ(ExtractModeOfWord("Analog"), 3);
    EXPECT_EQ(ExtractModeOfWord("burst"), -1);
}

TEST(DriveConfigTest, OnlyTwoGoodReadsOfTheSameBytesMatch)
{
    const BYTE a[] = {1, 2, 3, 4};
    // Differs from the first array in the last byte only, so the comparison has to cover the full
    // length.
    const BYTE b[] = {1, 2, 3, 5};
    EXPECT_TRUE(CDriveTest::ReadsMatch(a, 4, S_OK, a, 4, S_OK));
    EXPECT_FALSE(CDriveTest::ReadsMatch(a, 4, S_OK, b, 4, S_OK));
    EXPECT_FALSE(CDriveTest::ReadsMatch(a, 0, E_FAIL, b, 0, E_FAIL));
    // Two successful reads of nothing are no match either; otherwise a drive that delivers no data
    // would pass as a good one.
    EXPECT_FALSE(CDriveTest::ReadsMatch(a, 0, S_OK, b, 0, S_OK));
    EXPECT_FALSE(CDriveTest::ReadsMatch(a, 4, S_OK, a, 4, E_FAIL));
    EXPECT_FALSE(CDriveTest::ReadsMatch(a, 4, S_OK, a, 3, S_OK));
}

} // namespace

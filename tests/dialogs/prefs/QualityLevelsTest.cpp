/*
 * Checks how quality levels map to encoder flavours and back, along with the DLL names, CD size
 * estimates and row texts shown with them. The first tests call plain functions and need no
 * set-up. The EncoderLookups tests start from cleared preferences and a loaded encoder, because
 * they also check what a look-up or an applied level does to that encoder and to the stored
 * values.
 */
#include "dialogs/prefs/QualityLevels.h"
#include "dialogs/prefs/QualityList.h"

#include "tests/dialogs/prefs/DialogTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using dialogtest::MachinePref;

TEST(QualityLevels, LevelsMapToFlavoursBothWays)
{
    struct Case
    {
        int format;
        int level;
        LONG flavor;
        int stars;
    };
    // Neither flavours nor stars follow the level's order: VellAudio level 3 is flavour 4 with 4
    // stars, while level 4 is flavour 11 with 6.
    const Case cases[] = {
        {kFormatVellAudio, 1, 13, 10}, {kFormatVellAudio, 2, 12, 9}, {kFormatVellAudio, 3, 4, 4},
        {kFormatVellAudio, 4, 11, 6},  {kFormatMp3, 1, 1, 10},       {kFormatMp3, 2, 2, 9},
        {kFormatMp3, 3, 3, 4},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FlavorFromQualityLevel(test.format, test.level), test.flavor);
        EXPECT_EQ(QualityLevelFromFlavor(test.format, test.flavor), test.level);
        EXPECT_EQ(QualityLevelStars(test.level), test.stars);
    }
    // Level 4 exists for VellAudio but not for MP3, so a level has to be checked against its
    // format.
    EXPECT_EQ(FlavorFromQualityLevel(kFormatMp3, 4), kNoFlavor);
    EXPECT_EQ(FlavorFromQualityLevel(kFormatNone, 1), kNoFlavor);
    EXPECT_EQ(QualityLevelFromFlavor(kFormatMp3, 0), kNoQualityLevel);
    EXPECT_EQ(QualityLevelStars(5), 0);
}

TEST(QualityLevels, FormatsByDllName)
{
    EXPECT_EQ(EncoderTypeFromDllName("ZEASDK.DLL"), kFormatVellAudio);
    EXPECT_EQ(EncoderTypeFromDllName("zeamp3.dll"), kFormatMp3);
    EXPECT_EQ(EncoderTypeFromDllName("zeawave.dll"), kFormatNone);
    EXPECT_EQ(EncoderTypeFromDllName(nullptr), kFormatNone);
    EXPECT_EQ(GetEncoderDllName(kFormatNone), nullptr);
}

TEST(QualityLevels, SizeEstimate)
{
    EXPECT_EQ(MegabytesPerCd(128000, 2), 59u);
    EXPECT_EQ(MegabytesPerCd(128000, 1), 29u);
    // 500 / 59 is about 8.47 and only whole CDs count, so 8. A size of 0 gives 0 instead of a
    // division by zero.
    EXPECT_EQ(CdsThatFit(500, 59), 8u);
    EXPECT_EQ(CdsThatFit(500, 0), 0u);
}

TEST(QualityLevels, RowTexts)
{
    EXPECT_EQ(BitrateText("96 kbit/s Stereo Music, VellAudio"), "96 kbit/s Stereo");
    // A row without the word Stereo reads as Mono.
    EXPECT_EQ(BitrateText("32 kbit/s Music, VellAudio"), "32 kbit/s Mono");
    EXPECT_EQ(StarsText(3), "* * * ");
}

class EncoderLookups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogtest::ClearPreferences();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its encoder.
        ASSERT_HRESULT_SUCCEEDED(m_encoder.Load("zeasdk.dll"));
    }
    // Keeps an encoder loaded for the test, as the program always has one.
    CEncoder m_encoder;
};

TEST_F(EncoderLookups, FindsTheLevelOfTheEncodersValues)
{
    EXPECT_EQ(FindQualityLevel(kFormatVellAudio, 96000, 2), 1);
    EXPECT_EQ(FindQualityLevel(kFormatVellAudio, 32000, 1), 3);
    // Two MP3 flavours share these values; only the later one has a level.
    EXPECT_EQ(FindQualityLevel(kFormatMp3, 128000, 2), 1);
    EXPECT_EQ(FindQualityLevel(kFormatMp3, 44000, 2), kNoQualityLevel);
    EXPECT_EQ(GetQualityLevelKey1(kFormatVellAudio, 3), 32000u);
    EXPECT_EQ(GetQualityLevelKey2(kFormatVellAudio, 3), 1u);
    EXPECT_EQ(GetQualityLevelKey1(kFormatMp3, 4), 0u);
    // The look-ups leave the encoder they found loaded.
    EXPECT_STREQ(m_encoder.GetDllName().c_str(), "zeasdk.dll");
}

TEST_F(EncoderLookups, ApplyingALevelStoresItsFlavour)
{
    ASSERT_TRUE(ApplyQualityLevel(kFormatMp3, 2));
    char dll[MAX_PATH] = {};
    g_app->GetDefaultEncoderDll(dll, sizeof dll);
    EXPECT_STREQ(dll, "zeamp3.dll");
    // 99 is the fallback, so a value that was never written cannot pass for 2.
    EXPECT_EQ(MachinePref("zeamp3.dll_flavorID", 99), 2u);
    EXPECT_EQ(MachinePref("zeamp3.dll_codecID", 99), 0u);
    EXPECT_EQ(m_encoder.GetFlavor(), 2);
}

TEST_F(EncoderLookups, ALevelWithoutFlavourStoresNothing)
{
    EXPECT_FALSE(ApplyQualityLevel(kFormatMp3, 4));
    EXPECT_EQ(MachinePref("zeamp3.dll_flavorID", 99), 99u);
}

} // namespace

#include "tests/engine/cd/CdTestEnvironment.h"

#include <cstring>

namespace {

using cdtest::UseDrive;

TEST(CdDevice, ListsTheDrivesAndFindsThemByTheirExactLetter)
{
    cdtest::Prepare();
    CCDAudio cd;
    EXPECT_EQ(cd.Init(), S_OK); // the second Init answers the first one's result
    ASSERT_EQ(cd.GetDeviceCount(), 4);
    char name[kCddaNameLength] = {};
    char letter = 0;
    ASSERT_EQ(cd.GetDeviceInfo(cdtest::kNoiseDrive, name, sizeof name, &letter), S_OK);
    EXPECT_STREQ(name, "Cantaro Image Drive 3");
    EXPECT_EQ(cd.FindDeviceByLetter(letter), cdtest::kNoiseDrive);
    EXPECT_EQ(cd.FindDeviceByLetter(static_cast<char>(letter | 0x20)), -1);
    EXPECT_EQ(cd.SelectDevice(7), E_FAIL);
}

TEST(CdDevice, TheDemoDiscHasItsTracksAndKeys)
{
    UseDrive(cdtest::kDemoDrive);
    CCDAudio cd;
    ASSERT_TRUE(cd.IsReady());
    ASSERT_EQ(cd.GetTrackCount(), 4);
    EXPECT_TRUE(cd.HasAudioTrack());
    // 26 s, then 31 s with the 2 s pregap of track 3, 36 s and 22 s.
    EXPECT_EQ(cd.GetTrackSize(0), 26LL * 75 * 2352);
    EXPECT_EQ(cd.GetTrackSize(1), 33LL * 75 * 2352);
    EXPECT_EQ(cd.GetTrackStartFrame(2), (59 * 75) + 150);
    EXPECT_EQ(cd.GetTrackStartFrame(4), -1);
    EXPECT_EQ(cd.GetDiscSize(), (26LL + 33 + 36 + 22) * 75 * 2352);
    char toc[2000];
    ASSERT_TRUE(cd.GetTOCString(toc, sizeof toc));
    // Per track: start and length as MSF words (minutes in the low byte), then the flags.
    EXPECT_STREQ(toc, "04"
                      "0000020000001a0000"
                      "00001c000000210000"
                      "000001010000240000"
                      "000025010000160000");
    char small[10];
    EXPECT_FALSE(cd.GetTOCString(small, sizeof small));
    EXPECT_STREQ(small, "040000020");
    char id[32];
    ASSERT_TRUE(cd.GetDiscID(id, sizeof id));
    // Four tracks: the sum of the starts, without the lead-out.
    EXPECT_STREQ(id, "24400");
}

TEST(CdDevice, ASmallDiscAddsItsLeadOutToTheIdentifier)
{
    UseDrive(cdtest::kNoiseDrive);
    CCDAudio cd;
    ASSERT_EQ(cd.GetTrackCount(), 3);
    char id[32];
    ASSERT_TRUE(cd.GetDiscID(id, sizeof id));
    const LONG starts[] = {150, 150 + cdtest::kNoiseTrack1 + cdtest::kNoisePregap,
                           150 + cdtest::kNoiseTrack1 + cdtest::kNoisePregap +
                               cdtest::kNoiseTrack2};
    unsigned long sum = 0;
    for (LONG start : starts)
        sum += (start / 4500) * 65536 + (start / 75 % 60) * 256 + start % 75;
    sum += starts[2] + cdtest::kNoiseTrack3 + 1;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%lx", sum);
    EXPECT_STREQ(id, expected);
}

TEST(CdDevice, ABrokenImageIsADriveThatIsNotReady)
{
    cdtest::Prepare();
    CCDAudio cd;
    ASSERT_EQ(cd.SelectDevice(cdtest::kBrokenDrive), S_OK);
    cd.OpenDevice(false);
    EXPECT_FALSE(cd.IsReady());
    EXPECT_EQ(cd.ReadTOC(), E_FAIL);
}

TEST(CdDevice, EjectAndLoadThroughTheDevice)
{
    UseDrive(cdtest::kNoiseDrive);
    CCDAudio cd;
    ASSERT_EQ(cd.LoadMedia(0), S_OK);
    EXPECT_FALSE(cd.IsReady());
    EXPECT_EQ(cd.ReadTOC(), E_FAIL);
    EXPECT_EQ(cd.GetTrackCount(), 3); // the last table stays
    // Nothing can play without the disc, and the play says so.
    EXPECT_EQ(cd.PlayTrack(0), E_FAIL);
    ASSERT_EQ(cd.LoadMedia(1), S_OK);
    EXPECT_TRUE(cd.IsReady());
}

} // namespace

#include "app/AppHosts.h"
#include "app/PrefKeys.h"
#include "app/TrackNaming.h"
#include "tests/app/AppTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TrackNaming SampleTrack()
{
    TrackNaming naming;
    naming.trackIndex = 0;
    naming.artist = "The Band";
    naming.album = "Songs";
    naming.title = "A/B";
    naming.extension = ".mp3";
    // Two audio tracks: 00:02:00 for 3 min, 03:02:00 for 4 min.
    naming.toc = "02000002000003000000000302000004000000";
    return naming;
}

TEST(TrackNamingTest, ExpandsTheTokens)
{
    const TrackNaming naming = SampleTrack();
    EXPECT_EQ(ExpandNameTemplate("[Artist] - [TrackName]", naming), "The Band - A/B");
    EXPECT_EQ(ExpandNameTemplate("[TrackNum]_[trackname]", naming), "01_A/B");
    EXPECT_EQ(ExpandNameTemplate("[ARTIST+3][Unknown][Album]", naming), "TheSongs");
    EXPECT_EQ(ExpandNameTemplate("[Date]", naming).size(), 8u);
    EXPECT_EQ(ExpandNameTemplate("open [bracket", naming), "open [bracket");
    // 0x0200 + 0x030200 (minutes x 65536 + seconds x 256 + frames), and the
    // lead-out frame of a short disc: (3 * 60 + 2) * 75 + 4 * 60 * 75.
    EXPECT_EQ(ExpandNameTemplate("[CDID]", naming), "37fa2");
}

TEST(TrackNamingTest, NamesFromOutsideCannotMakeABadPath)
{
    EXPECT_EQ(MakeSafeFileName("A/B: \"x\" <y>|z?*", 100), "A_B_ _x_ _y__z__");
    EXPECT_EQ(MakeSafeFileName("tab\there\x01", 100), "tab_here_");
    EXPECT_EQ(MakeSafeFileName("ends. . ", 100), "ends");
    EXPECT_EQ(MakeSafeFileName("CON", 100), "_CON");
    EXPECT_EQ(MakeSafeFileName("nul.txt", 100), "_nul.txt");
    EXPECT_EQ(MakeSafeFileName("...", 100), "_");
    EXPECT_EQ(MakeSafeFileName("abcdef", 3), "abc");
}

TEST(TrackNamingTest, TheLibraryHostBuildsTheRecordingPath)
{
    CApp::SetPrefString(kPrefDestAudioPath, "D:\\Music");
    CApp::SetPrefString(kPrefTrackNameTemplate, "[TrackNum]_[TrackName]");
    CAppHosts hosts;
    const TrackNaming naming = SampleTrack();
    EXPECT_STREQ(hosts.library.BuildTrackPath(naming, 0).GetText(), "D:\\Music\\01_A_B.mp3");
    EXPECT_STREQ(hosts.library.BuildTrackPath(naming, 2).GetText(), "D:\\Music\\01_A_B(2).mp3");
    TrackNaming longName = naming;
    longName.title = std::string(400, 'x').c_str();
    EXPECT_LE(std::string(hosts.library.BuildTrackPath(longName, 12).GetText()).size(),
              kMaxTrackPath);
    apptest::ClearPreferences();
}

} // namespace

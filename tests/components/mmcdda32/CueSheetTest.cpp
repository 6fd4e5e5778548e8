/*
 * Parses small cue sheets written as literals and checks the disc layout and the file extents that
 * come out. No bin file is needed: ParseCueSheet asks FakeSize for sizes, which looks them up in
 * the map behind Sizes. SetUp refills that map before each test, and a test may change an entry
 * before it calls Parse. Positions and lengths are in sectors, 75 to the second.
 */
#include "components/cddacore/CueSheet.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using cdda::DiscImage;
using cdda::ParseCueSheet;

// Files the sheets name, with made-up sizes.
std::map<std::string, int64_t>& Sizes()
{
    static std::map<std::string, int64_t> sizes;
    return sizes;
}

// Answers -1 for a path not in the map, which stands for a file that is absent.
int64_t FakeSize(const std::string& path)
{
    const auto found = Sizes().find(path);
    return found == Sizes().end() ? -1 : found->second;
}

// Puts the sheet in the folder C:\img\, so a.bin in a sheet is looked up as C:\img\a.bin. The
// reason is dropped when error is null.
bool Parse(const std::string& text, DiscImage& image, std::string* error = nullptr)
{
    std::string reason;
    const bool ok = ParseCueSheet(text, "C:\\img\\", &FakeSize, image, reason);
    if (error)
        *error = reason;
    return ok;
}

class CueSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The map is static and outlives a test, so without this a size changed by one test would
        // reach the next.
        Sizes().clear();
        Sizes()["C:\\img\\a.bin"] = 1000LL * 2352;
        Sizes()["C:\\img\\b.bin"] = 500LL * 2352;
    }
};

TEST_F(CueSheetTest, PregapInTheFileBelongsToTheTrackBefore)
{
    DiscImage image;
    ASSERT_TRUE(Parse("FILE \"a.bin\" BINARY\n"
                      "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                      "  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:06:00\n",
                      image));
    ASSERT_EQ(image.layout.tracks.size(), 2u);
    EXPECT_EQ(image.layout.tracks[0].start, 0);
    // Index 1 of track 2 is at 00:06:00, or 6 * 75 = 450. Its index 0 at sector 300 does not end
    // track 1.
    EXPECT_EQ(image.layout.tracks[0].length, 450); // up to track 2's index 1, pregap included
    EXPECT_EQ(image.layout.tracks[1].start, 450);
    EXPECT_EQ(image.layout.tracks[1].length, 550);
    EXPECT_EQ(image.layout.leadOut, 1000);
}

TEST_F(CueSheetTest, PregapCommandAddsSilenceThatNoFileHolds)
{
    DiscImage image;
    ASSERT_TRUE(Parse(
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "FILE \"b.bin\" BINARY\n  TRACK 02 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n",
        image));
    ASSERT_EQ(image.layout.tracks.size(), 2u);
    // The two seconds of silence are 150 sectors and count towards the track before: 1000 + 150 =
    // 1150. The 500 sectors of b.bin then bring the lead-out to 1650.
    EXPECT_EQ(image.layout.tracks[0].length, 1150);
    EXPECT_EQ(image.layout.tracks[1].start, 1150);
    EXPECT_EQ(image.layout.leadOut, 1650);
    ASSERT_EQ(image.extents.size(), 3u);
    // File -1 marks sectors with no file behind them, so such an extent must not be used as an
    // index into files.
    EXPECT_EQ(image.extents[1].file, -1);
    EXPECT_EQ(image.extents[1].count, 150);
    EXPECT_EQ(image.extents[2].file, 1);
    EXPECT_EQ(image.extents[2].offset, 0);
}

TEST_F(CueSheetTest, DataTracksOfOtherSectorSizesKeepTheByteOffsetsRight)
{
    // 100 data sectors of 2048 bytes, then 200 audio sectors of 2352. Index 00:01:25 is 75 + 25 =
    // 100, where the audio begins.
    Sizes()["C:\\img\\a.bin"] = 100LL * 2048 + 200LL * 2352;
    DiscImage image;
    ASSERT_TRUE(Parse("FILE \"a.bin\" BINARY\n"
                      "  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
                      "  TRACK 02 AUDIO\n    INDEX 01 00:01:25\n"
                      "  FLAGS DCP PRE\n",
                      image));
    ASSERT_EQ(image.layout.tracks.size(), 2u);
    EXPECT_FALSE(image.layout.tracks[0].audio);
    EXPECT_EQ(image.layout.tracks[0].length, 100);
    EXPECT_TRUE(image.layout.tracks[1].audio);
    EXPECT_TRUE(image.layout.tracks[1].copyPermitted);
    EXPECT_TRUE(image.layout.tracks[1].preEmphasis);
    EXPECT_EQ(image.layout.tracks[1].length, 200);
    // The offset adds up the sector size of the track before, giving 204800; 100 sectors of 2352
    // would give 235200 and land inside the audio.
    EXPECT_EQ(image.extents[1].offset, 100LL * 2048);
    EXPECT_EQ(image.extents[1].sectorBytes, 2352);
}

TEST_F(CueSheetTest, NinetyNineTracksAreADiscAndAHundredAreNot)
{
    std::string sheet = "FILE \"a.bin\" BINARY\n";
    // Track i starts at sector i * 10. Track 99 is at 990, written 00:13:15, which leaves 10 of
    // the 1000 sectors.
    for (int i = 1; i <= 99; ++i) {
        char line[80];
        std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n    INDEX 01 00:%02d:%02d\n", i,
                      i * 10 / 75, i * 10 % 75);
        sheet += line;
    }
    DiscImage image;
    ASSERT_TRUE(Parse(sheet, image));
    EXPECT_EQ(image.layout.tracks.size(), 99u);
    EXPECT_EQ(image.layout.tracks[98].length, 1000 - 990);
    EXPECT_FALSE(Parse(sheet + "  TRACK 100 AUDIO\n    INDEX 01 00:14:00\n", image));
}

TEST_F(CueSheetTest, BadSheetsAreNoDisc)
{
    // Times are judged against a.bin with its 1000 sectors: 00:20:00 is sector 1500 and lies past
    // the end, while 00:60:00 is no valid time because seconds stop at 59.
    const char* const kBad[] = {
        "",                                                                       // no tracks
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",                              // no file
        "FILE \"missing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", // file absent
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n",                              // no index
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:60:00\n",       // bad time
        // Sheets of two tracks are two literals each, joined on purpose.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 03 AUDIO\n    INDEX 01 00:05:00\n", // number skipped
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:05:00\n"
        "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",                        // goes backwards
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:20:00\n", // past the file's end
        "FILE \"a.bin\" BINARY\n  TRACK 01 SOUND\n    INDEX 01 00:00:00\n", // unknown mode
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nPLAY 1\n", // unknown
                                                                                    // command
        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 02 00:00:00\n", // starts at index 2
        "FILE \"a.bin\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",          // open quote
    };
    for (const char* sheet : kBad) {
        DiscImage image;
        std::string error;
        EXPECT_FALSE(Parse(sheet, image, &error)) << sheet;
        // A refusal must come with a reason, not just a false result.
        EXPECT_FALSE(error.empty()) << sheet;
    }
}

// Also covers CRLF line ends, and texts both before the first FILE and inside a track.
TEST_F(CueSheetTest, TextsAndCommentsAreSkipped)
{
    DiscImage image;
    EXPECT_TRUE(
        Parse("REM GENRE Jazz\r\nPERFORMER \"Someone\"\r\nTITLE \"A \"\r\nFILE \"a.bin\" BINARY\r\n"
              "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n    ISRC ABC\r\n    INDEX 01 00:00:00\r\n",
              image));
    EXPECT_EQ(image.layout.tracks.size(), 1u);
}

} // namespace

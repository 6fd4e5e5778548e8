// Seeded mutations of good cue sheets, with bin files of odd sizes: each sheet
// is either no disc, with a reason, or a disc whose every sector lies in a
// file. CANTARO_FUZZ_COUNT raises the number of sheets (see tests/support/Mutator.h).
#include "components/cddacore/CueSheet.h"
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>

namespace {

using cdda::DiscImage;

std::map<std::string, int64_t> g_sizes;

int64_t FuzzSize(const std::string& path)
{
    const auto found = g_sizes.find(path);
    return found == g_sizes.end() ? -1 : found->second;
}

// What a disc that was accepted must hold to be played without reading
// outside its files.
void CheckImage(const DiscImage& image)
{
    const auto& tracks = image.layout.tracks;
    ASSERT_FALSE(tracks.empty());
    ASSERT_LE(tracks.size(), 99u);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        EXPECT_GE(tracks[i].start, 0);
        EXPECT_GT(tracks[i].length, 0);
        if (i + 1 < tracks.size()) {
            EXPECT_EQ(tracks[i].start + tracks[i].length, tracks[i + 1].start);
        }
    }
    EXPECT_EQ(tracks.back().start + tracks.back().length, image.layout.leadOut);
    for (const auto& extent : image.extents) {
        EXPECT_GE(extent.count, 0);
        if (extent.file < 0)
            continue;
        ASSERT_LT(static_cast<std::size_t>(extent.file), image.files.size());
        const int64_t size = FuzzSize(image.files[extent.file]);
        EXPECT_GE(extent.offset, 0);
        EXPECT_GT(extent.sectorBytes, 0);
        EXPECT_LE(extent.offset + int64_t{extent.count} * extent.sectorBytes, size)
            << image.files[extent.file];
    }
}

TEST(CueSheetFuzz, DamagedSheetsAreNoDiscOrASoundOne)
{
    const std::vector<std::string> good = {
        "REM GENRE Rock\nPERFORMER \"A\"\nTITLE \"B\"\nFILE \"a.bin\" BINARY\n"
        "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    INDEX 00 00:04:00\n    INDEX 01 00:06:00\n",
        "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
        "FILE \"b.bin\" MOTOROLA\n  TRACK 02 AUDIO\n    FLAGS DCP PRE\n    PREGAP 00:02:00\n"
        "    INDEX 01 00:00:00\n    POSTGAP 00:01:00\n",
        "FILE a.bin BINARY\r\n  TRACK 1 MODE2/2352\r\n    INDEX 1 0:0:0\r\n"
        "  TRACK 2 AUDIO\r\n    INDEX 1 0:10:74\r\n",
    };
    // Bin sizes that are whole, cut in a sector, empty and very large.
    const int64_t kSizes[] = {1000LL * 2352,    1000LL * 2352 - 1,          0, 2351, 0x7FFFFFFFLL,
                              0x7FFFFFFFFFFFLL, 100LL * 2048 + 200LL * 2352};
    testsupport::RunMutations(good, 4000, [&](const std::string& sheet, std::size_t) {
        // Taken from the sheet itself, so that a case replays alone.
        testsupport::CFuzzRandom sizes(std::hash<std::string>()(sheet));
        g_sizes.clear();
        g_sizes["C:\\img\\a.bin"] = kSizes[sizes.Below(std::size(kSizes))];
        g_sizes["C:\\img\\b.bin"] = kSizes[sizes.Below(std::size(kSizes))];
        DiscImage image;
        std::string error;
        if (cdda::ParseCueSheet(sheet, "C:\\img\\", &FuzzSize, image, error))
            CheckImage(image);
        else
            EXPECT_FALSE(error.empty());
    });
}

} // namespace

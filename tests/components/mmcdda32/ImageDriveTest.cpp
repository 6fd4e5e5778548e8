#include "components/cddacore/BurstCopy.h"
#include "components/cddacore/ImageDrive.h"
#include "tests/components/mmcdda32/DiscImageMaker.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using cdda::CImageDrive;
using testimage::kFrameBytes;

cdda::ImageDriveSetting Setting(const std::string& cue, int jitter = 0)
{
    cdda::ImageDriveSetting setting;
    setting.cuePath = cue;
    setting.jitter = jitter;
    // A jittering drive lands the same way on every run.
    setting.seed = 1;
    return setting;
}

TEST(ImageDrive, ReadsTheFramesOfTheImageAndMovesItsTray)
{
    const std::string dir = testsupport::MakeScratchSubdir("tray");
    const auto bytes = testimage::WriteImage(dir, "disc", {{300}, {200, 75}});
    CImageDrive drive(Setting(dir + "disc.cue"), 'Y', 1);
    ASSERT_EQ(drive.Open(), kCddaOk);
    ASSERT_EQ(drive.CheckReady(), kCddaOk) << drive.GetLoadError();
    cdda::DiscLayout layout;
    ASSERT_EQ(drive.ReadLayout(layout), kCddaOk);
    ASSERT_EQ(layout.tracks.size(), 2u);
    EXPECT_EQ(layout.tracks[0].length, 375);
    EXPECT_EQ(layout.leadOut, 575);

    std::vector<BYTE> frames(size_t{20} * kFrameBytes);
    ASSERT_EQ(drive.ReadFrames(370, 20, frames.data()), kCddaOk);
    EXPECT_EQ(std::memcmp(frames.data(), bytes.data() + size_t{370} * kFrameBytes, frames.size()),
              0);
    EXPECT_EQ(drive.ReadFrames(570, 10, frames.data()), kCddaErrRange);

    drive.LockTray(true);
    EXPECT_EQ(drive.MoveTray(false), kCddaErrTray);
    drive.LockTray(false);
    EXPECT_EQ(drive.MoveTray(false), kCddaOk);
    EXPECT_EQ(drive.CheckReady(), kCddaErrNoDisc);
    EXPECT_EQ(drive.ReadFrames(0, 1, frames.data()), kCddaErrNoDisc);
    EXPECT_EQ(drive.MoveTray(true), kCddaOk);
    EXPECT_EQ(drive.CheckReady(), kCddaOk);
}

TEST(ImageDrive, ABadSheetIsADriveWithoutADiscUntilItIsMended)
{
    const std::string dir = testsupport::MakeScratchSubdir("badsheet");
    testimage::WriteImage(dir, "disc", {{100}});
    testimage::WriteText(dir + "broken.cue", "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n");
    CImageDrive drive(Setting(dir + "broken.cue"), 'Y', 1);
    drive.Open();
    EXPECT_EQ(drive.CheckReady(), kCddaErrNoDisc);
    EXPECT_FALSE(drive.GetLoadError().empty());
    // Mended while the tray is open: closing it reads the sheet again.
    drive.MoveTray(false);
    testimage::WriteText(dir + "broken.cue",
                         "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    drive.MoveTray(true);
    EXPECT_EQ(drive.CheckReady(), kCddaOk);
}

TEST(ImageDrive, ASpeedSettingKeepsReadsToThatMultipleOfRealTime)
{
    const std::string dir = testsupport::MakeScratchSubdir("speed");
    testimage::WriteImage(dir, "disc", {{300}});
    cdda::ImageDriveSetting setting = Setting(dir + "disc.cue");
    setting.speed = 4;
    CImageDrive drive(setting, 'Y', 1);
    drive.Open();
    std::vector<BYTE> frames(size_t{30} * kFrameBytes);
    const DWORD start = GetTickCount();
    for (LONG at = 0; at < 150; at += 30)
        ASSERT_EQ(drive.ReadFrames(at, 30, frames.data()), kCddaOk);
    // Two seconds of audio at four times real time: half a second at least.
    EXPECT_GE(GetTickCount() - start, 450u);
}

TEST(ImageDrive, BigEndianImagesAreReadInTheCdByteOrder)
{
    const std::string dir = testsupport::MakeScratchSubdir("motorola");
    const auto bytes = testimage::WriteImage(dir, "disc", {{10}});
    testimage::WriteText(dir + "be.cue",
                         "FILE \"disc.bin\" MOTOROLA\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    CImageDrive drive(Setting(dir + "be.cue"), 'Y', 1);
    drive.Open();
    std::vector<BYTE> frame(kFrameBytes);
    ASSERT_EQ(drive.ReadFrames(0, 1, frame.data()), kCddaOk);
    EXPECT_EQ(frame[0], bytes[1]);
    EXPECT_EQ(frame[1], bytes[0]);
}

// A drive that never lands where it was asked to, nor twice in the same place:
// nothing can line such reads up.
class CAlwaysOffDrive final : public cdda::IDrive
{
public:
    explicit CAlwaysOffDrive(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    std::string GetName() const override { return "off"; }
    char GetLetter() const override { return 'Q'; }
    LONG Open() override { return kCddaOk; }
    void Close() override {}
    LONG CheckReady() override { return kCddaOk; }
    LONG ReadLayout(cdda::DiscLayout&) override { return kCddaOk; }
    LONG ReadFrames(LONG start, LONG count, BYTE* buffer) override
    {
        // Each read lands somewhere else, and further off than a sync read overlaps.
        const int64_t off = (m_reads % 2 ? 1 : -1) * (2000 + 37 * static_cast<int64_t>(m_reads));
        ++m_reads;
        const int64_t at = static_cast<int64_t>(start) * kFrameBytes + 4 * off;
        for (int64_t i = 0; i < static_cast<int64_t>(count) * kFrameBytes; ++i) {
            const int64_t from = at + i;
            buffer[i] =
                from >= 0 && from < static_cast<int64_t>(m_bytes.size()) ? m_bytes[from] : 0;
        }
        return kCddaOk;
    }
    LONG MoveTray(bool) override { return kCddaOk; }
    LONG LockTray(bool) override { return kCddaOk; }

private:
    std::vector<uint8_t> m_bytes;
    int m_reads = 0;
};

std::vector<BYTE> CopyAll(cdda::CBurstCopy& copy, LONG frames, LONG perBlock,
                          int* syncErrors = nullptr)
{
    std::vector<BYTE> out;
    std::vector<BYTE> block(static_cast<size_t>(perBlock) * kFrameBytes);
    for (LONG done = 0; done < frames; done += perBlock) {
        const LONG n = std::min(perBlock, frames - done);
        const LONG result = copy.ReadNext(block.data());
        if (result == kCddaErrSync && syncErrors)
            ++*syncErrors;
        out.insert(out.end(), block.begin(),
                   block.begin() + static_cast<std::ptrdiff_t>(n) * kFrameBytes);
    }
    return out;
}

TEST(SyncCopy, LinesUpTheReadsOfADriveThatJitters)
{
    const std::string dir = testsupport::MakeScratchSubdir("jitter");
    // Silence around the noise, where history alone cannot place a read.
    const auto bytes =
        testimage::WriteImage(dir, "disc", {{40, 0, false, true}, {400, 30}, {60, 0, false, true}});
    auto drive = std::make_shared<CImageDrive>(Setting(dir + "disc.cue", 900), 'Y', 1);
    drive->Open();
    ASSERT_EQ(drive->CheckReady(), kCddaOk);
    const LONG frames = 530;

    // Plain reads of such a drive do land off.
    cdda::CBurstCopy burst(drive, 10, 0, frames);
    const auto plain = CopyAll(burst, frames, 10);
    EXPECT_NE(std::memcmp(plain.data(), bytes.data(), plain.size()), 0);

    cdda::CSyncCopy sync(drive, 10, 0, frames, frames);
    int errors = 0;
    const auto lined = CopyAll(sync, frames, 10, &errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(lined.size(), bytes.size());
    EXPECT_EQ(std::memcmp(lined.data(), bytes.data(), lined.size()), 0);
}

// A drive that lands each read the next number of samples of a list off, and
// right once the list is used up.
class CListedLandingDrive final : public cdda::IDrive
{
public:
    CListedLandingDrive(std::vector<uint8_t> bytes, std::vector<int> offsets)
        : m_bytes(std::move(bytes)), m_offsets(std::move(offsets))
    {}
    std::string GetName() const override { return "listed"; }
    char GetLetter() const override { return 'Q'; }
    LONG Open() override { return kCddaOk; }
    void Close() override {}
    LONG CheckReady() override { return kCddaOk; }
    LONG ReadLayout(cdda::DiscLayout&) override { return kCddaOk; }
    LONG ReadFrames(LONG start, LONG count, BYTE* buffer) override
    {
        const int64_t off = m_next < m_offsets.size() ? m_offsets[m_next++] : 0;
        const int64_t at = static_cast<int64_t>(start) * kFrameBytes + 4 * off;
        for (int64_t i = 0; i < static_cast<int64_t>(count) * kFrameBytes; ++i) {
            const int64_t from = at + i;
            buffer[i] =
                from >= 0 && from < static_cast<int64_t>(m_bytes.size()) ? m_bytes[from] : 0;
        }
        return kCddaOk;
    }
    LONG MoveTray(bool) override { return kCddaOk; }
    LONG LockTray(bool) override { return kCddaOk; }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<int> m_offsets;
    size_t m_next = 0;
};

TEST(SyncCopy, AtTheStartOfTheDiscHistoryAloneDoesNotPlaceARead)
{
    // The disc starts with 688 samples of silence. The second one-frame block
    // follows 294 samples of silence; a read of it that lands 394 samples
    // late holds just 294 samples of silence before the noise, so the history
    // fits there alone, 100 samples after the block's true start, which that
    // read does not hold. The reads that land right must outvote it.
    constexpr LONG kFrames = 20;
    constexpr size_t kSilentBytes = size_t{688} * 4;
    std::vector<uint8_t> bytes(static_cast<size_t>(kFrames) * kFrameBytes, 0);
    testimage::FillNoise(bytes, kSilentBytes, bytes.size() - kSilentBytes, 5);
    auto drive = std::make_shared<CListedLandingDrive>(bytes, std::vector<int>{0, 0, 0, 394});
    cdda::CSyncCopy sync(drive, 1, 0, kFrames, kFrames);
    int errors = 0;
    const auto copied = CopyAll(sync, kFrames, 1, &errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(copied.size(), bytes.size());
    EXPECT_EQ(std::memcmp(copied.data(), bytes.data(), bytes.size()), 0);
}

TEST(SyncCopy, AnswersASyncErrorWhenNoReadsAgree)
{
    std::vector<uint8_t> bytes(size_t{200} * kFrameBytes);
    testimage::FillNoise(bytes, 0, bytes.size(), 3);
    auto drive = std::make_shared<CAlwaysOffDrive>(bytes);
    cdda::CSyncCopy sync(drive, 10, 0, 200, 200);
    std::vector<BYTE> block(size_t{10} * kFrameBytes);
    EXPECT_EQ(sync.ReadNext(block.data()), kCddaErrSync);
    EXPECT_EQ(sync.GetLastReadCount(), cdda::CSyncCopy::kMaxReads);
    // The copy moves on: the next block is tried on its own.
    EXPECT_EQ(sync.ReadNext(block.data()), kCddaErrSync);
}

// The demo disc's tunes rise from silence and fade into it, the second into a
// long pregap: where the history is silence, it alone cannot place a read.
// Each seed makes the drive land elsewhere; block sizes vary too, so that the
// last block of a track is sometimes one frame. Every block must be exact or
// be refused, never delivered wrong.
TEST(SyncCopy, CopiesEveryTrackOfTheDemoDiscExactlyWhateverTheJitter)
{
    constexpr uint32_t kSeeds = 50;
    constexpr int kJitter = 700;
    constexpr LONG kBlockSizes[] = {10, 1, 7, 26};
    const std::string cue = testsupport::DistDir() + "demo\\demo.cue";
    CImageDrive exact(Setting(cue), 'Y', 1);
    exact.Open();
    ASSERT_EQ(exact.CheckReady(), kCddaOk) << exact.GetLoadError();
    cdda::DiscLayout layout;
    ASSERT_EQ(exact.ReadLayout(layout), kCddaOk);
    std::vector<BYTE> disc(static_cast<size_t>(layout.leadOut) * kFrameBytes);
    ASSERT_EQ(exact.ReadFrames(0, layout.leadOut, disc.data()), kCddaOk);

    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        cdda::ImageDriveSetting setting = Setting(cue, kJitter);
        setting.seed = seed;
        auto drive = std::make_shared<CImageDrive>(setting, 'Y', 1);
        drive->Open();
        const LONG perBlock = kBlockSizes[seed % std::size(kBlockSizes)];
        std::vector<BYTE> block(static_cast<size_t>(perBlock) * kFrameBytes);
        for (const cdda::DiscTrack& track : layout.tracks) {
            cdda::CSyncCopy sync(drive, perBlock, track.start, track.length, layout.leadOut);
            int wrong = 0, refused = 0;
            for (LONG at = track.start; at < track.start + track.length; at += perBlock) {
                const LONG frames = std::min(perBlock, track.start + track.length - at);
                const LONG result = sync.ReadNext(block.data());
                if (result == kCddaErrSync)
                    ++refused;
                else if (result != kCddaOk ||
                         std::memcmp(block.data(),
                                     disc.data() + static_cast<size_t>(at) * kFrameBytes,
                                     static_cast<size_t>(frames) * kFrameBytes) != 0)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0) << "seed " << seed << ", track " << track.number;
            // The drive lands right often enough that no block has to be given up.
            EXPECT_EQ(refused, 0) << "seed " << seed << ", track " << track.number;
        }
    }
}

} // namespace

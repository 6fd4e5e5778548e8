/*
 * Extracts the noise disc's second track and compares the bytes with the image kept in memory. The
 * fixture selects the drive, Begin starts an extraction and ReadAll drains it. Trims, discard and
 * block size are settings of the shared device and must be in place before Begin. The tests vary
 * read size, mode and trims, and the last one cuts the image file short to make a block fail.
 */
#include "tests/engine/cd/CdTestEnvironment.h"

#include <cstring>

namespace {

using testimage::kFrameBytes;

constexpr LONG kTrack = 1; // the noise disc's second track: 1000 frames
// 400 + 75 = 475, counted from the first frame of the image file, without the 150 frames that disc
// addresses add.
constexpr LONG kTrackStart = cdtest::kNoiseTrack1 + cdtest::kNoisePregap;

// Frame 475 starts at byte 475 × 2352 = 1,117,200.
const uint8_t* ImageAt(LONG frame)
{
    return cdtest::NoiseImage().data() + static_cast<size_t>(frame) * kFrameBytes;
}

class ExtractionTest : public ::testing::Test
{
protected:
    void SetUp() override { cdtest::UseDrive(cdtest::kNoiseDrive); }
    // The settings outlive m_cd, so they are put back to the values UseDrive sets. Reading stops
    // first, and the disc is loaded again at the end.
    void TearDown() override
    {
        m_cd.StopReading();
        m_cd.EndExtraction();
        m_cd.SetFrameBegin(0);
        m_cd.SetFrameEnd(0);
        m_cd.SetFrameDiscard(0);
        m_cd.SetNumBlocks(10);
        m_cd.LoadMedia(1);
    }

    // The three calls must come in this order. A failed assertion leaves Begin but not the test
    // that called it.
    void Begin(LONG mode)
    {
        ASSERT_EQ(m_cd.SelectTrackForExtraction(kTrack), S_OK);
        ASSERT_EQ(m_cd.StartExtraction(mode), S_OK);
        ASSERT_EQ(m_cd.BeginReading(), S_OK);
    }

    // Reads until the extraction gives nothing more, in reads of chunk bytes.
    std::vector<BYTE> ReadAll(DWORD chunk)
    {
        std::vector<BYTE> all;
        std::vector<BYTE> buffer(chunk);
        // The cap ends the loop if a read never reports 0 bytes. The end of the track is a
        // successful read with got at 0, not an error.
        for (int guard = 0; guard < 100000; ++guard) {
            DWORD got = 0;
            EXPECT_EQ(m_cd.ReadAudio(buffer.data(), chunk, &got), S_OK);
            if (got == 0)
                break;
            all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        }
        return all;
    }

    CCDAudio m_cd;
};

TEST_F(ExtractionTest, APartialReadKeepsTheRestOfItsBlockForTheNextRead)
{
    Begin(kExtractNormal);
    std::vector<BYTE> first(5000);
    DWORD got = 0;
    ASSERT_EQ(m_cd.ReadAudio(first.data(), 5000, &got), S_OK);
    ASSERT_EQ(got, 5000u);
    EXPECT_EQ(std::memcmp(first.data(), ImageAt(kTrackStart), 5000), 0);
    // 5000 + 18520 = 23520 bytes, exactly one block of 10 frames. The first read stops inside the
    // third frame, so the second shows whether the remainder was kept at the right offset. The
    // tail then starts at frame 10 and holds 990 frames.
    std::vector<BYTE> rest(18520);
    ASSERT_EQ(m_cd.ReadAudio(rest.data(), 18520, &got), S_OK);
    ASSERT_EQ(got, 18520u);
    EXPECT_EQ(std::memcmp(rest.data(), ImageAt(kTrackStart) + 5000, 18520), 0);
    const std::vector<BYTE> tail = ReadAll(23520);
    ASSERT_EQ(tail.size(), (1000u - 10) * kFrameBytes);
    EXPECT_EQ(std::memcmp(tail.data(), ImageAt(kTrackStart + 10), tail.size()), 0);
}

TEST_F(ExtractionTest, EveryDigitalModeDeliversTheTrackExactly)
{
    for (LONG mode : {kExtractNormal, kExtractBurst, kExtractSync}) {
        Begin(mode);
        // 28672 bytes is no multiple of the 23520-byte block, so reads run across block borders:
        // the first takes a whole block and 5152 bytes of the next.
        const std::vector<BYTE> all = ReadAll(7 * 4096);
        ASSERT_EQ(all.size(), 1000u * kFrameBytes) << mode;
        EXPECT_EQ(std::memcmp(all.data(), ImageAt(kTrackStart), all.size()), 0) << mode;
        // The extraction must be closed before the next mode can begin on the same device.
        m_cd.StopReading();
        m_cd.EndExtraction();
    }
}

TEST_F(ExtractionTest, TrimsComeOffTheStartAndTheEndOnce)
{
    // 1000 - 5 - 5 leaves 990 frames, starting at frame 480 of the image.
    m_cd.SetFrameBegin(5);
    m_cd.SetFrameEnd(5);
    EXPECT_EQ(m_cd.GetExtractSize(kTrack), 990LL * kFrameBytes); // 2,328,480 bytes
    Begin(kExtractNormal);
    std::vector<BYTE> all = ReadAll(23520);
    ASSERT_EQ(all.size(), 990u * kFrameBytes);
    EXPECT_EQ(std::memcmp(all.data(), ImageAt(kTrackStart + 5), all.size()), 0);
    m_cd.StopReading();
    m_cd.EndExtraction();

    // The discarded frames are read and dropped once, and counted once.
    m_cd.SetFrameBegin(0);
    // The trims are cleared so that only the discard counts: 1000 - 3 = 997 frames, starting at
    // frame 478.
    m_cd.SetFrameEnd(0);
    m_cd.SetFrameDiscard(3);
    EXPECT_EQ(m_cd.GetExtractSize(kTrack), 997LL * kFrameBytes);
    Begin(kExtractNormal);
    all = ReadAll(23520);
    ASSERT_EQ(all.size(), 997u * kFrameBytes);
    EXPECT_EQ(std::memcmp(all.data(), ImageAt(kTrackStart + 3), all.size()), 0);
}

TEST_F(ExtractionTest, TrimsLongerThanTheTrackLeaveNothingToRead)
{
    m_cd.SetFrameBegin(800);
    m_cd.SetFrameEnd(800);
    m_cd.SetFrameDiscard(100);
    // The settings add up to 1700 frames on a track of 1000; the size stops at 0 and does not turn
    // negative.
    EXPECT_EQ(m_cd.GetExtractSize(kTrack), 0);
    ASSERT_EQ(m_cd.SelectTrackForExtraction(kTrack), S_OK);
    ASSERT_EQ(m_cd.StartExtraction(kExtractNormal), S_OK);
    m_cd.BeginReading();
    std::vector<BYTE> buffer(4096);
    // Starts at 1, so the read has to write the 0 itself. The results of BeginReading and
    // ReadAudio are left open; only the byte count matters here.
    DWORD got = 1;
    m_cd.ReadAudio(buffer.data(), 4096, &got);
    EXPECT_EQ(got, 0u);
}

TEST_F(ExtractionTest, BlockCountsAreKeptWithinReason)
{
    // A request for 0 becomes one frame, and a huge one is held at kMaxBlocks, which also keeps
    // the size in bytes from overflowing.
    m_cd.SetNumBlocks(0);
    EXPECT_EQ(m_cd.GetBlockSize(), kFrameBytes);
    m_cd.SetNumBlocks(1 << 30);
    EXPECT_EQ(m_cd.GetBlockSize(), CCDDevice::kMaxBlocks * kFrameBytes);
    m_cd.SetNumBlocks(0);
    // With blocks of one frame, each read of 10000 bytes needs more than four of them (4 × 2352 =
    // 9408), and the total must still be the whole track.
    Begin(kExtractBurst);
    const std::vector<BYTE> all = ReadAll(10000);
    EXPECT_EQ(all.size(), 1000u * kFrameBytes);
}

// Cuts the noise image short for the scope, and puts it back after.
class CShortImage
{
public:
    explicit CShortImage(LONG frames) : m_path(cdtest::Folder() + "noise.bin")
    {
        // Sharing for read and write lets the file be opened here while the drive has it open too.
        // The handle stays open until the destructor has restored the contents.
        m_file = CreateFileA(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(frames) * kFrameBytes;
        SetFilePointerEx(m_file, size, nullptr, FILE_BEGIN);
        SetEndOfFile(m_file);
    }
    ~CShortImage()
    {
        LARGE_INTEGER zero{};
        SetFilePointerEx(m_file, zero, nullptr, FILE_BEGIN);
        DWORD written = 0;
        // Rewrites the whole image from memory, which also grows the file back to full length;
        // later tests read the same file.
        WriteFile(m_file, cdtest::NoiseImage().data(),
                  static_cast<DWORD>(cdtest::NoiseImage().size()), &written, nullptr);
        CloseHandle(m_file);
    }

private:
    std::string m_path;
    HANDLE m_file;
};

TEST_F(ExtractionTest, AFailedBlockFailsTheRead)
{
    Begin(kExtractNormal);
    std::vector<BYTE> buffer(size_t{3} * 23520);
    DWORD got = 0;
    ASSERT_EQ(m_cd.ReadAudio(buffer.data(), 23520, &got), S_OK);
    {
        // The second of the three blocks asked for can no longer be read.
        CShortImage shortened(kTrackStart + 25);
        EXPECT_EQ(m_cd.ReadAudio(buffer.data(), static_cast<DWORD>(buffer.size()), &got), E_FAIL);
        // The good block is still counted although the call fails, so got can be above 0 together
        // with E_FAIL.
        EXPECT_EQ(got, 23520u);
    }
}

} // namespace

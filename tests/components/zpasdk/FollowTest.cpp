// Listening to a file while it is being recorded: playing follows it as it
// grows, says when it has caught up, and ends once the writer has finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

constexpr size_t kMp3FrameSamples = 1152;

// Writes a file the way an encoder does: held open for writing (readers
// welcome), in pieces over time, its header put right at the end.
class CSlowWriter
{
public:
    struct Patch
    {
        size_t offset;
        std::vector<uint8_t> bytes;
    };

    CSlowWriter(const std::string& path, std::vector<uint8_t> bytes, Patch start, Patch end)
        : m_bytes(std::move(bytes)), m_end(std::move(end))
    {
        m_file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             0, nullptr);
        EXPECT_NE(m_file, INVALID_HANDLE_VALUE);
        // What is there before the end is known.
        const auto known = static_cast<std::ptrdiff_t>(m_bytes.size() * 3 / 10);
        std::vector<uint8_t> first(m_bytes.begin(), m_bytes.begin() + known);
        std::copy(start.bytes.begin(), start.bytes.end(),
                  first.begin() + static_cast<std::ptrdiff_t>(start.offset));
        Write(first.data(), first.size());
        m_written = first.size();
    }
    ~CSlowWriter() { Finish(); }

    void Start()
    {
        m_thread = std::thread([this] {
            const size_t piece = m_bytes.size() / 10;
            while (m_written < m_bytes.size()) {
                Sleep(250);
                const size_t count = std::min(piece, m_bytes.size() - m_written);
                Write(m_bytes.data() + m_written, count);
                m_written += count;
            }
            SetFilePointer(m_file, LONG(m_end.offset), nullptr, FILE_BEGIN);
            Write(m_end.bytes.data(), m_end.bytes.size());
            m_closedTick = GetTickCount();
            CloseHandle(m_file);
            m_file = INVALID_HANDLE_VALUE;
        });
    }
    void Finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
    }
    DWORD ClosedTick() const { return m_closedTick; }

private:
    void Write(const uint8_t* data, size_t size)
    {
        DWORD done = 0;
        EXPECT_TRUE(WriteFile(m_file, data, DWORD(size), &done, nullptr));
    }

    std::vector<uint8_t> m_bytes;
    Patch m_end;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    size_t m_written = 0;
    std::thread m_thread;
    DWORD m_closedTick = 0;
};

struct FollowCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    CSlowWriter::Patch start, end;
    bool exact;
};

} // namespace

TEST(ZpasdkFollow, PlaysARecordingAsItGrowsAndEndsWhenItIsDone)
{
    const auto pcm = MakeSignal(44100, 2, 3.0);

    // WAV: the sizes in the header are not known until the end.
    auto wave = WaveBytes(pcm, 44100, 2);
    std::vector<uint8_t> openSizes(wave.begin() + 4, wave.begin() + 44);
    std::fill(openSizes.begin(), openSizes.begin() + 4, 0xFF);
    std::fill(openSizes.end() - 4, openSizes.end(), 0xFF);
    // MP3: the first frame is a placeholder until the frame count is known.
    const auto mp3 = EncodeMp3(pcm, 44100, 2);
    const size_t firstFrame = 417 + ((mp3[2] >> 1) & 1); // 128 kbit/s at 44.1 kHz, padded or not
    std::vector<uint8_t> blankFrame(firstFrame, 0);
    std::copy(mp3.begin(), mp3.begin() + 4, blankFrame.begin());
    std::vector<uint8_t> tagFrame(mp3.begin(),
                                  mp3.begin() + static_cast<std::ptrdiff_t>(firstFrame));

    const FollowCase cases[] = {
        {"growing.wav", wave, {4, openSizes}, {4, {wave.begin() + 4, wave.begin() + 44}}, true},
        {"growing.mp3", mp3, {0, blankFrame}, {0, tagFrame}, false},
        {"growing.vqj", EncodeVorbis(pcm, 44100, 2), {0, {}}, {0, {}}, true},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchFile(c.name);
        std::vector<int16_t> whole;
        if (c.exact) {
            WriteBytes(path, c.bytes);
            whole = DecodeThroughPlayer(path);
        }
        FakeDevicePtr device = MakeFakeDevice(false);
        COverride override(device.get());
        CTestPlayer player;
        CSlowWriter writer(path, c.bytes, c.start, c.end);
        ASSERT_EQ(player.Open(path), S_OK);
        EXPECT_EQ(Dll().seek(player.handle(), 1000), kPlayErrNotSeekable);
        writer.Start();
        ASSERT_EQ(player.Begin(), S_OK);
        ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 15000));
        writer.Finish();
        WaitForSingleObject(StopEvent(), 5000);

        // It caught up with the writer, waited, and played on.
        const auto events = player.events.Events();
        size_t waits = 0, resumed = 0;
        DWORD endTick = 0;
        for (const RecordedEvent& event : events) {
            if (event.code == kPlayEventStateChanged && event.a == kPlayerStateWaitingForData)
                ++waits;
            if (event.code == kPlayEventStateChanged && event.a == kPlayerStatePlaying && waits > 0)
                ++resumed;
            if (event.code == kPlayEventEnd)
                endTick = event.tick;
        }
        EXPECT_GE(waits, 1u);
        EXPECT_GE(resumed, 1u);
        EXPECT_GE(LONG(endTick - writer.ClosedTick()), 0);

        const auto heard = device->All();
        if (c.exact) {
            EXPECT_EQ(heard, whole);
        } else {
            // Followed MP3 has no gapless information yet: the encoder's
            // delay and padding are heard as well.
            EXPECT_GE(heard.size(), pcm.size());
            EXPECT_LE(heard.size(), pcm.size() + 3 * kMp3FrameSamples * 2);
        }
    }
}

TEST(ZpasdkFollow, AWriterThatStallsDoesNotHoldPlayingForever)
{
    // Held open for writing and never written to again: after a while what
    // is there is taken as the whole file.
    const auto pcm = MakeSignal(44100, 2, 1.0);
    const auto wave = WaveBytes(pcm, 44100, 2);
    const std::string path = ScratchFile("stalled.wav");
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    WriteFile(writer, wave.data(), DWORD(wave.size()), &done, nullptr);
    FakeDevicePtr device = MakeFakeDevice(false);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    const DWORD start = GetTickCount();
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventStateChanged, 2000, kPlayerStateWaitingForData));
    EXPECT_TRUE(Dll().isPlaying(player.handle()));
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 30000));
    EXPECT_GE(GetTickCount() - start, 10000u);
    EXPECT_EQ(device->All(), pcm);
    CloseHandle(writer);
}

// Playing through an audio-device override that keeps what it is given: the
// sound of the whole file, from the right place, at the right volume, with
// the events in the order the engine relies on.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstring>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

// Lossy codecs keep the signal well above this; a shift of a few samples
// or a gap would drop it below 0 dB.
constexpr double kMinLossySnrDb = 15;
// What a seek into a lossy stream may differ from decoding straight through.
constexpr int kMaxSeekDifference = 2;

// One encoded form of a signal; lossless chooses between an exact comparison and the looser limits
// above.
struct FormatCase
{
    // Also used as the scratch file's name, so its extension is part of what the player is given.
    const char* name;
    std::vector<uint8_t> bytes;
    bool lossless;
};

// Puts the same samples into three containers. The rate and channel count are fixed here, so pcm
// must be interleaved stereo at 44100 Hz, or the headers would not match the sound.
std::vector<FormatCase> StereoCases(const std::vector<int16_t>& pcm)
{
    return {
        {"song.wav", WaveBytes(pcm, 44100, 2), true},
        {"song.mp3", EncodeMp3(pcm, 44100, 2), false},
        {"song.vqj", EncodeVorbis(pcm, 44100, 2), false},
    };
}

} // namespace

TEST(ZpasdkPlayback, PlaysTheWholeFileAndReportsItsEndLast)
{
    const auto pcm = MakeSignal(44100, 2, 2.0);
    for (const FormatCase& c : StereoCases(pcm)) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchFile(c.name);
        WriteBytes(path, c.bytes);
        FakeDevicePtr device = MakeFakeDevice(false);
        // The device is declared before the override and the player, so it is destroyed after them
        // and outlives anything the player may still write while shutting down.
        COverride override(device.get());
        CTestPlayer player;
        ASSERT_EQ(player.Open(path), S_OK);
        ASSERT_EQ(player.Begin(), S_OK);
        ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 10000));
        // The end event is not the last thing a play does: the stopped state follows it. Reading
        // the device and the event list before this wait could miss that tail.
        ASSERT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0);
        EXPECT_TRUE(Dll().isDone(player.handle()));

        EXPECT_EQ(device->format.sampleRate, 44100u);
        EXPECT_EQ(device->format.channels, 2);
        EXPECT_EQ(device->format.bitsPerSample, 16);
        const auto heard = device->All();
        // The length must match for the lossy formats too, so samples an encoder adds at either
        // end have to be gone. SnrDb then compares the two sample by sample, where even a small
        // shift would count as noise.
        ASSERT_EQ(heard.size(), pcm.size());
        if (c.lossless)
            EXPECT_EQ(heard, pcm);
        else
            EXPECT_GT(SnrDb(pcm, heard), kMinLossySnrDb);

        // Information, started, positions, the final position, end, stopped.
        const auto events = player.events.Events();
        ASSERT_GE(events.size(), 5u);
        EXPECT_EQ(events.front().code, DWORD(kPlayEventMediaInfo));
        // Index 0 doubles as "not found yet", which works because the first event is expected to
        // be the media information. The loop keeps the first start and the first position, but the
        // latest end.
        size_t end = 0, started = 0, firstPosition = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i].code == kPlayEventEnd)
                end = i;
            if (events[i].code == kPlayEventClipStarted && !started)
                started = i;
            if (events[i].code == kPlayEventPosition && !firstPosition)
                firstPosition = i;
        }
        // Keeps events[end - 1] below from wrapping round to an index far outside the list.
        ASSERT_GT(end, 0u);
        EXPECT_LT(started, firstPosition);
        const RecordedEvent& last = events[end - 1];
        EXPECT_EQ(last.code, DWORD(kPlayEventPosition));
        // The final position equals the length, 2.0 s or 2000 ms, and comes directly before the
        // end event.
        EXPECT_EQ(last.a, 2000u);
        EXPECT_EQ(last.b, 2000u);
        EXPECT_EQ(events[end].a, 2000u);
        EXPECT_EQ(events.back().code, DWORD(kPlayEventStateChanged));
        EXPECT_EQ(events.back().a, ULONG_PTR(kPlayerStateStopped));
        // Positions only move forward.
        ULONG_PTR previous = 0;
        // Equal neighbours are allowed, a step back is not, and no position may exceed the
        // duration carried in b.
        for (const RecordedEvent& event : events) {
            if (event.code != kPlayEventPosition)
                continue;
            EXPECT_GE(event.a, previous);
            EXPECT_LE(event.a, event.b);
            previous = event.a;
        }
        EXPECT_EQ(device->opens, 1);
        EXPECT_EQ(device->closes, 1);
    }
}

TEST(ZpasdkPlayback, PlaysMonoAndAnyRateAsItIs)
{
    struct RateCase
    {
        const char* name;
        DWORD rate;
        int channels;
        bool mp3;
    };
    const RateCase cases[] = {
        {"mono22.mp3", 22050, 1, true},    {"mono8.mp3", 8000, 1, true},
        {"stereo48.mp3", 48000, 2, true},  {"mono11.wav", 11025, 1, false},
        {"stereo32.ogg", 32000, 2, false},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pcm = MakeSignal(c.rate, c.channels, 1.5);
        Mp3Options options;
        // Rates below 16000 Hz get 32 kbps and the others 64: mono8.mp3 is made with 32,
        // mono22.mp3 and stereo48.mp3 with 64. Only the MP3 branch below uses the options.
        options.cbrKbps = c.rate < 16000 ? 32 : 64;
        // The mp3 flag is looked at first, then the extension; whatever is neither becomes a WAV
        // file.
        const bool ogg = std::string(c.name).ends_with(".ogg");
        const std::string path = ScratchFile(c.name);
        WriteBytes(path, c.mp3 ? EncodeMp3(pcm, c.rate, c.channels, options)
                         : ogg ? EncodeVorbis(pcm, c.rate, c.channels)
                               : WaveBytes(pcm, c.rate, c.channels));
        AudioFormat format{};
        const auto heard = DecodeThroughPlayer(path, 0, &format);
        // The device must be opened with the file's own rate and channels. Together with the equal
        // sample count below, this shows that nothing was resampled or mixed to another layout.
        EXPECT_EQ(format.sampleRate, c.rate);
        EXPECT_EQ(format.channels, c.channels);
        ASSERT_EQ(heard.size(), pcm.size());
        EXPECT_GT(SnrDb(pcm, heard), kMinLossySnrDb);
    }
}

TEST(ZpasdkPlayback, SeeksExactlyBeforeAndWhilePlaying)
{
    const auto pcm = MakeSignal(44100, 2, 4.0);
    const DWORD seekMs = 1234;
    // Multiplies before dividing and cuts to a whole frame before doubling for the two channels:
    // 1234 * 44100 / 1000 gives frame 54419, so sample 108838. Doubling earlier could land on a
    // right-channel sample and swap the channels in the comparison.
    const size_t seekSample = size_t(seekMs) * 44100 / 1000 * 2;
    for (const FormatCase& c : StereoCases(pcm)) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchFile(c.name);
        WriteBytes(path, c.bytes);
        // The reference is the file decoded straight through, not pcm, so that coding loss drops
        // out and only the effect of the seek is measured.
        const auto whole = DecodeThroughPlayer(path);
        ASSERT_EQ(whole.size(), pcm.size());

        // Before PABegin: playing starts there.
        const auto fromSeek = DecodeThroughPlayer(path, seekMs);
        // Of 352800 samples, 352800 - 108838 = 243962 must remain; one frame too many or too few
        // already fails.
        ASSERT_EQ(fromSeek.size(), whole.size() - seekSample);
        EXPECT_LE(MaxDifference(whole, seekSample, fromSeek), c.lossless ? 0 : kMaxSeekDifference);

        // While playing, on a device that plays in real time.
        FakeDevicePtr device = MakeFakeDevice(true);
        COverride override(device.get());
        CTestPlayer player;
        ASSERT_EQ(player.Open(path), S_OK);
        ASSERT_EQ(player.Begin(), S_OK);
        // Lets the device take some sound first, so that the seek has something to discard.
        Sleep(300);
        ASSERT_EQ(Dll().seek(player.handle(), 3000), S_OK);
        ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
        WaitForSingleObject(StopEvent(), 5000);
        std::vector<int16_t> afterSeek;
        {
            // The player is still alive here, so the device's fields are read under its lock. One
            // reset is expected, and the last segment is taken as the sound written since then.
            std::lock_guard<std::mutex> hold(device->lock);
            EXPECT_EQ(device->resets, 1);
            afterSeek = device->segments.back();
        }
        // Three seconds are 264600 samples, which leaves 88200, the last second of the file.
        const size_t threeSeconds = size_t{3} * 44100 * 2;
        ASSERT_EQ(afterSeek.size(), whole.size() - threeSeconds);
        EXPECT_LE(MaxDifference(whole, threeSeconds, afterSeek),
                  c.lossless ? 0 : kMaxSeekDifference);
        // The position jumps to the new place at once.
        bool sawJump = false;
        for (const RecordedEvent& event : player.events.Events())
            sawJump |= event.code == kPlayEventPosition && event.a >= 3000 && event.a < 3100;
        EXPECT_TRUE(sawJump);
    }
}

TEST(ZpasdkPlayback, PausesResumesAndStopsOnRequest)
{
    const std::string path = ScratchFile("long.wav");
    WriteBytes(path, WaveBytes(MakeSignal(44100, 2, 5.0), 44100, 2));
    FakeDevicePtr device = MakeFakeDevice(true);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    // Pausing is tried only once the clip has really started; the sleep then gives the device time
    // to be in the middle of the sound.
    ASSERT_TRUE(player.events.WaitFor(kPlayEventClipStarted, 2000));
    Sleep(300);
    ASSERT_EQ(Dll().pause(player.handle()), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventStateChanged, 1000, kPlayerStatePaused));
    // A paused player still counts as playing; only the stop further down makes this false.
    EXPECT_TRUE(Dll().isPlaying(player.handle()));
    uint64_t written;
    {
        std::lock_guard<std::mutex> hold(device->lock);
        EXPECT_TRUE(device->paused);
        written = device->framesWritten;
    }
    // Running on for 700 ms would consume 30870 frames, more than the 22050 allowed below, so the
    // limit tells a paused device from one that only reported the pause.
    Sleep(700);
    {
        // Paused: the device is given nothing more than it can hold.
        std::lock_guard<std::mutex> hold(device->lock);
        EXPECT_LE(device->framesWritten - written, 44100u / 2);
    }
    EXPECT_EQ(Dll().getCurVolPeak(player.handle()), 0);
    // Resuming is PABegin again.
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventStateChanged, 1000, kPlayerStatePlaying));
    // The peak was zero during the pause, so sound has to flow again before it can be measured.
    Sleep(300);
    EXPECT_GT(Dll().getCurVolPeak(player.handle()), 8000);
    {
        std::lock_guard<std::mutex> hold(device->lock);
        EXPECT_EQ(device->resumes, 1);
        EXPECT_FALSE(device->paused);
    }

    const DWORD asked = GetTickCount();
    ASSERT_EQ(Dll().stop(player.handle()), S_OK);
    // Counted right after stop returns: every event must have been delivered by then, because the
    // count is compared again after the player has stopped and 300 ms more have passed.
    const size_t eventsAtStop = player.events.Events().size();
    ASSERT_EQ(WaitForSingleObject(StopEvent(), 2000), WAIT_OBJECT_0);
    EXPECT_LT(GetTickCount() - asked, 1000u);
    EXPECT_FALSE(Dll().isPlaying(player.handle()));
    Sleep(300);
    // Nothing is said after the stop, and the end never comes.
    EXPECT_EQ(player.events.Events().size(), eventsAtStop);
    EXPECT_EQ(player.events.Count(kPlayEventEnd), 0u);
    // Declared last, so the lock is released before the player is torn down, which may need the
    // device once more.
    std::lock_guard<std::mutex> hold(device->lock);
    EXPECT_EQ(device->closes, 1);
}

TEST(ZpasdkPlayback, VolumeScalesTheSoundAndThePeak)
{
    const auto pcm = MakeSignal(44100, 2, 1.0);
    const std::string path = ScratchFile("volume.wav");
    WriteBytes(path, WaveBytes(pcm, 44100, 2));
    FakeDevicePtr device = MakeFakeDevice(false);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    ASSERT_EQ(Dll().setVolume(player.handle(), 50), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
    WaitForSingleObject(StopEvent(), 5000);
    const auto heard = device->All();
    ASSERT_EQ(heard.size(), pcm.size());
    // Integer division cuts towards zero, and the player must do the same: at volume 50 a sample
    // of 3 becomes 1 and -3 becomes -1, where an arithmetic shift would give -2.
    for (size_t i = 0; i < pcm.size(); ++i)
        ASSERT_EQ(heard[i], pcm[i] * 50 / 100) << i;

    // More than 100 counts as 100.
    device->segments.clear();
    ASSERT_EQ(Dll().setVolume(player.handle(), 250), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
    WaitForSingleObject(StopEvent(), 5000);
    EXPECT_EQ(device->All(), pcm);
}

TEST(ZpasdkPlayback, StartsAgainAfterTheEndAndAfterAStop)
{
    const auto pcm = MakeSignal(44100, 1, 1.0);
    const std::string path = ScratchFile("again.wav");
    WriteBytes(path, WaveBytes(pcm, 44100, 1));
    FakeDevicePtr device = MakeFakeDevice(false);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    // The file is not opened again between the rounds: a second Begin after the end has to start
    // from the beginning by itself.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(player.Begin(), S_OK);
        ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
        ASSERT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0);
        // The information comes once per opened file.
        EXPECT_EQ(player.events.Count(kPlayEventMediaInfo), round == 0 ? 1u : 0u);
        // Without this the next wait would be met by the old end event, and the information count
        // would include the first round.
        player.events.Clear();
    }
    // A seek after the end sets where the next play starts.
    ASSERT_EQ(Dll().seek(player.handle(), 500), S_OK);
    player.events.Clear();
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
    WaitForSingleObject(StopEvent(), 5000);
    // The counter runs on over all three plays. In mono a frame is one sample: two full seconds of
    // 44100 and the half second left after 500 ms, 110250 in all.
    EXPECT_EQ(device->framesWritten, 44100u * 2 + 22050u);
}

TEST(ZpasdkPlayback, StopFromInsideAnEventNeitherHangsNorPlaysOn)
{
    const std::string path = ScratchFile("inside.wav");
    WriteBytes(path, WaveBytes(MakeSignal(44100, 2, 3.0), 44100, 2));
    FakeDevicePtr device = MakeFakeDevice(true);
    COverride override(device.get());
    CTestPlayer player;
    PlayerHandle handle = player.handle();
    // Starts as a failure, so the check below passes only if the callback ran and its stop
    // succeeded.
    DWORD stopResult = E_FAIL;
    // Runs while the engine is delivering the event, so stop is called from within the player's
    // own work.
    player.events.onEvent = [&](DWORD event) {
        if (event == kPlayEventClipStarted) {
            stopResult = Dll().stop(handle);
            // The engine waits for the stop while in the callback.
            WaitForSingleObject(StopEvent(), 2000);
        }
    };
    ASSERT_EQ(player.Open(path), S_OK);
    const DWORD start = GetTickCount();
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventClipStarted, 2000));
    Sleep(300);
    EXPECT_EQ(stopResult, DWORD(S_OK));
    EXPECT_FALSE(Dll().isPlaying(handle));
    // If the stop could finish only after the callback returned, the wait inside it would use up
    // its full 2000 ms and break this limit.
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(player.events.Count(kPlayEventPosition), 0u);
    // The callback refers to locals declared after the player, which are destroyed before it. It
    // has to be taken out first, or an event during teardown would reach dead variables.
    player.events.onEvent = nullptr;
}

TEST(ZpasdkPlayback, StreamsWithoutGrowingInMemory)
{
    // Six minutes of CD sound, some 63 MB, played as fast as the device takes it.
    const auto minute = MakeSignal(44100, 2, 60.0);
    const std::string path = ScratchFile("long.wav");
    {
        // An empty WAV supplies the 44-byte header, and the two sizes are patched in afterwards.
        // The RIFF size at offset 4 leaves out its own first 8 bytes, hence 36 plus the data; the
        // data size at offset 40 is 63504000.
        auto header = WaveBytes({}, 44100, 2);
        const uint32_t dataBytes = uint32_t(minute.size() * 2 * 6);
        const uint32_t riffBytes = 36 + dataBytes;
        std::memcpy(&header[4], &riffBytes, 4);
        std::memcpy(&header[40], &dataBytes, 4);
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(header.data(), 1, header.size(), file);
        // Writes the same minute six times, so the test itself never holds the whole file in
        // memory.
        for (int i = 0; i < 6; ++i)
            std::fwrite(minute.data(), 2, minute.size(), file);
        std::fclose(file);
    }
    FakeDevicePtr device = MakeFakeDevice(false, false);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    // Taken after opening, with the minute buffer still held in both readings, so the difference
    // shows what playing adds.
    PROCESS_MEMORY_COUNTERS before{sizeof(before)};
    GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof(before));
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 60000));
    WaitForSingleObject(StopEvent(), 5000);
    PROCESS_MEMORY_COUNTERS after{sizeof(after)};
    GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof(after));
    EXPECT_EQ(device->framesWritten, uint64_t(minute.size() / 2) * 6);
    // PagefileUsage is the memory committed by the process. Loading or decoding the whole file up
    // front would add about 63 MB, far over the 8 MB allowed.
    EXPECT_LT(after.PagefileUsage, before.PagefileUsage + size_t{8} * 1024 * 1024);
}

TEST(ZpasdkPlayback, EndsAsSoonAsTheLastSoundHasBeenPlayed)
{
    // A length that is no whole number of ms, on a device that plays in real time.
    auto pcm = MakeSignal(44100, 2, 1.0);
    // Seven more frames make 44107, about 1000.16 ms, so the end falls between two whole
    // milliseconds.
    pcm.resize(pcm.size() + size_t{7} * 2, 1000);
    const std::string path = ScratchFile("odd.wav");
    WriteBytes(path, WaveBytes(pcm, 44100, 2));
    FakeDevicePtr device = MakeFakeDevice(true);
    COverride override(device.get());
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 5000));
    DWORD started = 0, ended = 0;
    for (const RecordedEvent& event : player.events.Events()) {
        if (event.code == kPlayEventClipStarted)
            started = event.tick;
        if (event.code == kPlayEventEnd)
            ended = event.tick;
    }
    // Not a second late, as an end that waited for a last partial ms would be.
    EXPECT_GE(ended - started, 950u);
    EXPECT_LT(ended - started, 1600u);
}

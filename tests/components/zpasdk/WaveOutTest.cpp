// Playing through the sound card (the test session's sound server), in
// real time; several players at once.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

bool HaveSoundDevice()
{
    return waveOutGetNumDevs() > 0;
}

ULONG_PTR LastPosition(CEventRecorder& events)
{
    ULONG_PTR position = 0;
    for (const RecordedEvent& event : events.Events())
        if (event.code == kPlayEventPosition)
            position = event.a;
    return position;
}

} // namespace

TEST(ZpasdkWaveOut, SeveralPlayersPlayAtOnceInRealTime)
{
    if (!HaveSoundDevice())
        GTEST_SKIP() << "no sound device";
    const auto pcm = MakeSignal(44100, 2, 1.5);
    const std::string wave = ScratchFile("one.wav");
    const std::string mp3 = ScratchFile("two.mp3");
    const std::string ogg = ScratchFile("three.xu");
    WriteBytes(wave, WaveBytes(pcm, 44100, 2));
    WriteBytes(mp3, EncodeMp3(MakeSignal(22050, 1, 1.5), 22050, 1));
    WriteBytes(ogg, EncodeVorbis(MakeSignal(48000, 2, 1.5), 48000, 2));
    CTestPlayer players[3];
    const std::string paths[3] = {wave, mp3, ogg};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(players[i].Open(paths[i]), S_OK);
    for (CTestPlayer& player : players)
        ASSERT_EQ(player.Begin(), S_OK);
    Sleep(700);
    for (CTestPlayer& player : players)
        EXPECT_TRUE(Dll().isPlaying(player.handle()));
    for (CTestPlayer& player : players) {
        ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 8000));
        EXPECT_EQ(player.events.Count(kPlayEventError), 0u);
        // Real time: from the first sound to the end takes as long as the
        // file lasts, and the position never runs ahead of the clock. The
        // clip-started event itself may come late on a busy machine, so the
        // position gets a margin well short of what playing too fast shows.
        constexpr DWORD kLateStartMarginMs = 300;
        DWORD started = 0, ended = 0;
        for (const RecordedEvent& event : player.events.Events()) {
            if (event.code == kPlayEventClipStarted)
                started = event.tick;
            if (event.code == kPlayEventPosition && started && event.a > 0 && event.a < 1500) {
                EXPECT_LE(event.a, event.tick - started + kLateStartMarginMs);
            }
            if (event.code == kPlayEventEnd)
                ended = event.tick;
        }
        // A late clip-started event shortens the span by as much.
        EXPECT_GE(ended - started + kLateStartMarginMs, 1500u);
        EXPECT_LT(ended - started, 3000u);
    }
}

TEST(ZpasdkWaveOut, StopsAtOnceAndPausesInPlace)
{
    if (!HaveSoundDevice())
        GTEST_SKIP() << "no sound device";
    const std::string path = ScratchFile("long.mp3");
    WriteBytes(path, EncodeMp3(MakeSignal(44100, 2, 6.0), 44100, 2));
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventClipStarted, 2000));
    Sleep(600);
    EXPECT_GT(Dll().getCurVolPeak(player.handle()), 4000);
    ASSERT_EQ(Dll().pause(player.handle()), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventStateChanged, 1000, kPlayerStatePaused));
    Sleep(200);
    const ULONG_PTR paused = LastPosition(player.events);
    Sleep(600);
    EXPECT_LE(LastPosition(player.events), paused + 50);
    ASSERT_EQ(player.Begin(), S_OK);
    Sleep(600);
    EXPECT_GT(LastPosition(player.events), paused + 100);

    const DWORD asked = GetTickCount();
    ASSERT_EQ(Dll().stop(player.handle()), S_OK);
    ASSERT_EQ(WaitForSingleObject(StopEvent(), 2000), WAIT_OBJECT_0);
    EXPECT_LT(GetTickCount() - asked, 1000u);
    EXPECT_FALSE(Dll().isPlaying(player.handle()));
    EXPECT_EQ(player.events.Count(kPlayEventEnd), 0u);
}

TEST(ZpasdkWaveOut, OpeningTheNextFileStopsTheOneBefore)
{
    if (!HaveSoundDevice())
        GTEST_SKIP() << "no sound device";
    const std::string first = ScratchFile("first.wav");
    const std::string second = ScratchFile("second.mp3");
    WriteBytes(first, WaveBytes(MakeSignal(44100, 2, 5.0), 44100, 2));
    WriteBytes(second, EncodeMp3(MakeSignal(44100, 2, 1.0), 44100, 2));
    CTestPlayer player;
    ASSERT_EQ(player.Open(first), S_OK);
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventClipStarted, 2000));
    Sleep(300);
    ASSERT_EQ(player.Open(second), S_OK);
    player.events.Clear();
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventEnd, 4000));
    // Only the second file speaks from now on, and it ends at its own end.
    for (const RecordedEvent& event : player.events.Events()) {
        if (event.code == kPlayEventPosition || event.code == kPlayEventEnd) {
            EXPECT_LE(event.a, 1000u);
            EXPECT_EQ(event.b, 1000u);
        }
    }
    EXPECT_EQ(player.events.Count(kPlayEventEnd), 1u);
}

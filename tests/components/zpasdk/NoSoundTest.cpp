// Without any sound device: the information still comes, and playing fails
// at once with a reason. Run by the companion test that takes the sound
// server away (test.cmake); skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>
#include <mmsystem.h>

#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

TEST(ZpasdkNoSound, InformationComesAndPlayingFailsAtOnce)
{
    if (!std::getenv("ZPASDK_EXPECT_NO_SOUND"))
        GTEST_SKIP() << "run with the sound server taken away";
    if (waveOutGetNumDevs() > 0)
        GTEST_SKIP() << "this machine has a sound device besides the sound server";
    const std::string path = ScratchFile("song.mp3");
    WriteBytes(path, EncodeMp3(MakeSignal(44100, 2, 2.0), 44100, 2));
    CTestPlayer player;
    ASSERT_EQ(player.Open(path), S_OK);
    const DWORD start = GetTickCount();
    ASSERT_EQ(player.Begin(), S_OK);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventMediaInfo, 500));
    EXPECT_EQ(player.events.Info().lengthMs, 2000);
    ASSERT_TRUE(player.events.WaitFor(kPlayEventError, 2000, ULONG_PTR(kPlayErrAudioDevice)));
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_EQ(WaitForSingleObject(StopEvent(), 2000), WAIT_OBJECT_0);
    EXPECT_FALSE(Dll().isPlaying(player.handle()));
    EXPECT_EQ(player.events.Count(kPlayEventEnd), 0u);
    EXPECT_EQ(player.events.Count(kPlayEventClipStarted), 0u);
}

// Listening while recording from a drive that reads in real time: the
// files being recorded are played while the encoder still writes them.
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "tests/engine/e2e/E2eEnvironment.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using disctest::Host;
using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpUntil;

using e2etest::kSlowDrive;

TEST(ListenWhileRecordingTest, TheTracksBeingRecordedAreHeardFromASlowedDrive)
{
    CMsgBouncer::SetUiThread();
    CMsgBouncer bouncer;
    ASSERT_TRUE(bouncer.Acquire());
    e2etest::Prepare();
    disctest::UseDrive(kSlowDrive);
    const std::string music = testsupport::MakeScratchSubdir("ListenMusic");
    Host().SetPrefString("DestAudioPath", music);
    Host().SetPrefString("DefEADll", "zeamp3.dll");

    CEngine engine;
    CEventRecorder observer;
    engine.AddObserver(&observer);
    static const int page = 0;
    // As the CD page queues a listening recording: a job and a file item per track.
    for (LONG track = 0; track < 2; ++track) {
        const std::string path = music + "Track " + std::to_string(track + 1) + ".mp3";
        ASSERT_EQ(engine.AddRecordJob(kSlowDrive, track, -1, path.c_str()), S_OK);
        ASSERT_EQ(engine.AddFileItem(path.c_str(), -1, &page, -1), S_OK);
    }
    engine.SetPlayWhileRecording(true);
    engine.GetPlayQueue().SetCDRangeExtension(false);
    engine.GetPlayQueue().SetRecordingFollow(true);
    ASSERT_EQ(engine.StartRecording(), S_OK);

    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_STARTED) == 1; }, 30000));
    EXPECT_EQ(observer.Count(EV_PLAY_WHILE_RECORDING), 1u);
    // Playing starts while the first track is still being written, and goes on.
    EXPECT_EQ(engine.GetCurrentJobIndex(), 0);
    EXPECT_TRUE(engine.IsRecording());
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_ITEM_POSITION) >= 10; }, 30000));
    EXPECT_EQ(observer.Count(EV_PLAYBACK_ERROR), 0u);
    Event started{};
    ASSERT_TRUE(observer.Last(EV_ITEM_STARTED, &started));
    PlayItemInfo info;
    ASSERT_TRUE(engine.GetPlayItemInfo(static_cast<ItemKey>(started.wParam), &info));
    EXPECT_EQ(info.owner, &page);
    EXPECT_EQ(info.index, 0);

    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_RECORD_FINISHED) == 1; }, 60000));
    EXPECT_EQ(observer.Count(EV_PLAYBACK_ERROR), 0u);
    engine.StopAll();
    engine.ClearAll();
    engine.RemoveObserver(&observer);
    EXPECT_TRUE(disctest::FileExistsAndIsFilled(music + "Track 1.mp3"));
    EXPECT_TRUE(disctest::FileExistsAndIsFilled(music + "Track 2.mp3"));
    enginetest::PumpPending();
    bouncer.Release();
}

} // namespace

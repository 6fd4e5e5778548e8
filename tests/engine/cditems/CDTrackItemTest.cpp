// CD tracks played through the engine: the drive plays, the CD device's
// events become item events on the UI thread and the queue moves on.
#include "engine/core/Engine.h"
#include "tests/engine/DiscEnvironment.h"
#include "tests/engine/EngineTestSupport.h"

#include <memory>

namespace {

using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

constexpr LONG kDrive = 0;
// CD frames in one second, the unit in which the track lengths of the image are given.
constexpr int kSecond = 75;
// The upper limit of a wait, not its usual length: PumpUntil is given a condition that ends it
// earlier.
constexpr DWORD kPlayWaitMs = 30000;

// Each test gets a new engine with a recorder attached, while the disc image is made once for the
// suite. The events arrive on the UI thread, so a test has to pump messages for them to be
// recorded.
class CDTrackItemTest : public enginetest::UiThreadTest
{
protected:
    static void SetUpTestSuite()
    {
        // Three tracks of one second and a fourth of three seconds, short enough to be played to
        // their ends.
        testimage::WriteImage(disctest::Folder(), "short",
                              {{kSecond}, {kSecond}, {kSecond}, {3 * kSecond}}, 41);
        disctest::Prepare({{"short.cue"}});
    }

    void SetUp() override
    {
        UiThreadTest::SetUp();
        disctest::UseDrive(kDrive);
        engine = std::make_unique<CEngine>();
        engine->AddObserver(&observer);
    }

    void TearDown() override
    {
        // Playback is stopped and the queue emptied before the engine goes. The recorder is
        // declared after the engine and would be destroyed before it, so it is detached and the
        // engine deleted here, while both still exist.
        engine->StopAll();
        engine->ClearAll();
        engine->RemoveObserver(&observer);
        engine.reset();
        UiThreadTest::TearDown();
    }

    // The lParams of the events with code, in order.
    std::vector<LPARAM> Params(UINT code)
    {
        std::vector<LPARAM> params;
        for (const Event& event : observer.Events())
            if (event.code == code)
                params.push_back(event.lParam);
        return params;
    }

    std::unique_ptr<CEngine> engine;
    CEventRecorder observer;
};

TEST_F(CDTrackItemTest, ATrackPlayedToItsEndMovesOnAndTheLastStops)
{
    ASSERT_EQ(engine->AddCDTrackItem(kDrive, 0, -1), S_OK);
    ASSERT_EQ(engine->AddCDTrackItem(kDrive, 1, -1), S_OK);
    // Two tracks of one second each, in milliseconds.
    EXPECT_EQ(engine->GetPlayQueue().GetTotalLength(), 2000u);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_NEXT_ITEM) == 1; }, kPlayWaitMs));
    Event started{};
    ASSERT_TRUE(observer.Last(EV_ITEM_CD_TRACK_STARTED, &started));
    EXPECT_EQ(started.wParam, static_cast<WPARAM>(kDrive));
    EXPECT_EQ(started.lParam, 0);
    EXPECT_GT(observer.Count(EV_ITEM_POSITION), 3u);
    // The event carries the queue index of the item to be played next. The engine does not start
    // it by itself here.
    EXPECT_EQ(Params(EV_PLAY_NEXT_ITEM), std::vector<LPARAM>{1});

    // The page starts the next item.
    ASSERT_EQ(engine->SelectPlayItem(1, true), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_STOPPED) == 1; }, kPlayWaitMs));
    Event stopped{};
    observer.Last(EV_PLAY_STOPPED, &stopped);
    // A wParam of 0 marks a stop that came from reaching the end.
    EXPECT_EQ(stopped.wParam, 0u);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_EQ(Params(EV_ITEM_CD_TRACK_STARTED), (std::vector<LPARAM>{0, 1}));
}

TEST_F(CDTrackItemTest, ConsecutiveTracksPlayAsOneRange)
{
    for (LONG track = 0; track < 3; ++track)
        ASSERT_EQ(engine->AddCDTrackItem(kDrive, track, -1), S_OK);
    engine->GetPlayQueue().SetCDRangeExtension(true);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    // Nobody starts anything: the drive plays on into the next tracks.
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_STOPPED) == 1; }, kPlayWaitMs));
    // The first track has no such event, as the range begins with it. The moves to indexes 1 and 2
    // are reported this way in place of EV_PLAY_NEXT_ITEM.
    EXPECT_EQ(Params(EV_PLAY_TRACK_INDEX), (std::vector<LPARAM>{1, 2}));
    EXPECT_EQ(Params(EV_ITEM_CD_TRACK_STARTED), (std::vector<LPARAM>{0, 1, 2}));
    EXPECT_EQ(observer.Count(EV_PLAY_NEXT_ITEM), 0u);
    Event stopped{};
    observer.Last(EV_PLAY_STOPPED, &stopped);
    EXPECT_EQ(stopped.wParam, 0u);
}

TEST_F(CDTrackItemTest, StopReachesTheDriveAfterTheRangeMovedOn)
{
    for (LONG track = 0; track < 3; ++track)
        ASSERT_EQ(engine->AddCDTrackItem(kDrive, track, -1), S_OK);
    engine->GetPlayQueue().SetCDRangeExtension(true);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_TRACK_INDEX) == 1; }, kPlayWaitMs));
    // Playback was started on item 0, but the current item is now 1. The stop has to reach the
    // drive all the same.
    ASSERT_EQ(engine->GetCurrentPlayIndex(), 1);
    ASSERT_EQ(engine->StopPlayback(), S_OK);
    EXPECT_FALSE(CCDDevice::Instance().IsPlaying());
    // Nothing more is heard of the range.
    constexpr DWORD kQuietMs = 1500;
    // The condition is never true, so this pumps for the full 1500 ms. That is longer than a track
    // of one second, so a drive still playing would have reported the third track by then.
    PumpUntil([] { return false; }, kQuietMs);
    EXPECT_EQ(Params(EV_ITEM_CD_TRACK_STARTED), (std::vector<LPARAM>{0, 1}));
}

TEST_F(CDTrackItemTest, SeekingPastTheEndSkipsToTheNextTrack)
{
    ASSERT_EQ(engine->AddCDTrackItem(kDrive, 0, -1), S_OK);
    ASSERT_EQ(engine->AddCDTrackItem(kDrive, 3, -1), S_OK);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    // Waits for a first position, so that the seek meets a track that is really playing.
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_ITEM_POSITION) > 0; }, kPlayWaitMs));
    // 1500 ms forward is past the end from anywhere in a track of 1000 ms.
    ASSERT_EQ(engine->GetPlayQueue().SeekRelative(1500), S_OK);
    ASSERT_TRUE(
        PumpUntil([&] { return Params(EV_ITEM_CD_TRACK_STARTED).size() == 2; }, kPlayWaitMs));
    // The value is the index in the queue and not the track on the disc: track 3 was added as item
    // 1.
    EXPECT_EQ(Params(EV_ITEM_CD_TRACK_STARTED).back(), 1);
    EXPECT_EQ(observer.Count(EV_ITEM_SKIP_FORWARD), 1u);
    EXPECT_EQ(engine->GetCurrentPlayIndex(), 1);
    // The second item lasts three seconds, which leaves time to find it still playing.
    EXPECT_TRUE(engine->IsPlaying());
    // Stopping stops the drive.
    ASSERT_EQ(engine->StopPlayback(), S_OK);
    EXPECT_FALSE(CCDDevice::Instance().IsPlaying());
    EXPECT_FALSE(engine->IsPlaying());
}

} // namespace

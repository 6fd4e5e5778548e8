/*
 * Drives an engine on the UI thread with fake play items and record jobs, and checks what it
 * broadcasts to a recording observer. Items and jobs are handed over to the engine while the tests
 * keep raw pointers to them, so they can post events as an encoder would and then read the fakes'
 * counters. Some effects show at once and others only after PumpPending or PumpUntil, so a check
 * moved ahead of its pump can fail or pass for the wrong reason.
 */
#include "engine/core/Engine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/queue/FakeItems.h"

namespace {

using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

// The fakes have no clock, so this length is only reported and never waited for.
constexpr DWORD kEndless = 600000;

class EngineTest : public enginetest::UiThreadTest
{
protected:
    void SetUp() override
    {
        UiThreadTest::SetUp();
        engine.AddObserver(&observer);
    }
    void TearDown() override
    {
        // The observer is declared after the engine and so is destroyed before it. Without this
        // call the engine would still know its address at that point.
        engine.RemoveObserver(&observer);
        UiThreadTest::TearDown();
    }

    CFakePlayItem* AddItem(DWORD length)
    {
        auto item = std::make_unique<CFakePlayItem>(length);
        // The pointer is taken before the move empties the unique_ptr. It is good only as long as
        // the item itself lives, which is now up to the queue.
        CFakePlayItem* raw = item.get();
        engine.GetPlayQueue().AddItem(std::move(item));
        return raw;
    }

    CFakeJob* AddJob(DWORD length, LONG track)
    {
        auto job = std::make_unique<CFakeJob>(length, track, "C:\\Music\\Track.mp3");
        CFakeJob* raw = job.get();
        engine.AddJob(std::move(job));
        return raw;
    }

    CEngine engine;
    CEventRecorder observer;
};

TEST_F(EngineTest, ObserversGetEveryEventAndOnlyAddedOnesCanBeRemoved)
{
    CEventRecorder other;
    // The result tells whether the observer was known: 0 here because it was not added yet, 1 once
    // after adding it, then 0 again.
    EXPECT_EQ(engine.RemoveObserver(&other), 0);
    engine.Broadcast(EV_JOB_SPEED, 1010, 0);
    ASSERT_EQ(observer.Count(EV_JOB_SPEED), 1u);
    EXPECT_EQ(engine.AddObserver(&other), 1);
    engine.Broadcast(EV_JOB_SPEED, 1010, 0);
    EXPECT_EQ(observer.Count(EV_JOB_SPEED), 2u);
    EXPECT_EQ(other.Count(EV_JOB_SPEED), 1u);
    EXPECT_EQ(engine.RemoveObserver(&other), 1);
    EXPECT_EQ(engine.RemoveObserver(&other), 0);
}

TEST_F(EngineTest, PlayStoppedStopsPlaybackAndClearsPaused)
{
    CFakePlayItem* item = AddItem(5000);
    ASSERT_EQ(engine.Play(false, 0), S_OK);
    engine.Pause();
    EXPECT_TRUE(engine.IsPaused());
    engine.Broadcast(EV_PLAY_STOPPED, 1, 5000);
    EXPECT_FALSE(engine.IsPaused());
    EXPECT_FALSE(engine.IsPlaying());
    EXPECT_EQ(item->stops, 1);
}

TEST_F(EngineTest, ListeningWhileRecordingStartsOnceTheFirstJobHasEncodedEnough)
{
    CFakePlayItem* item = AddItem(kEndless);
    CFakeJob* job = AddJob(60000, 0);
    engine.SetPlayWhileRecording(true);
    ASSERT_EQ(engine.StartRecording(), S_OK);
    job->PostJobEvent(EV_JOB_PROGRESS, 1000, 60000);
    job->PostJobEvent(EV_JOB_PROGRESS, 3000, 60000);
    PumpPending();
    EXPECT_EQ(observer.Count(EV_PLAY_WHILE_RECORDING), 1u);
    EXPECT_EQ(item->plays, 0);
    // 3000 was too little and 4500 is enough, so the level that starts the item lies between them.
    // The 9000 that follows must not start it a second time.
    job->PostJobEvent(EV_JOB_PROGRESS, 4500, 60000);
    ASSERT_TRUE(PumpUntil([&] { return item->plays == 1; }));
    job->PostJobEvent(EV_JOB_PROGRESS, 9000, 60000);
    PumpPending();
    EXPECT_EQ(item->plays, 1);
    EXPECT_EQ(observer.Count(EV_PLAY_WHILE_RECORDING), 1u);
}

TEST_F(EngineTest, InAnalogModeTheDriveItselfIsHeard)
{
    CFakePlayItem* item = AddItem(kEndless);
    CFakeJob* job = AddJob(60000, 0);
    engine.SetExtractMode(3);
    engine.SetPlayWhileRecording(true);
    ASSERT_EQ(engine.StartRecording(), S_OK);
    job->PostJobEvent(EV_JOB_PROGRESS, 1000, 60000);
    // In the default mode of the test above the item plays once 4500 is reached. In mode 3 even
    // 5000 starts nothing and raises no event.
    job->PostJobEvent(EV_JOB_PROGRESS, 5000, 60000);
    PumpPending();
    EXPECT_EQ(observer.Count(EV_PLAY_WHILE_RECORDING), 0u);
    EXPECT_EQ(item->plays, 0);
}

TEST_F(EngineTest, AListeningStartThatFailsIsReportedAsNotImplemented)
{
    AddItem(kEndless)->playResult = E_ACCESSDENIED;
    CFakeJob* job = AddJob(60000, 0);
    engine.SetPlayWhileRecording(true);
    ASSERT_EQ(engine.StartRecording(), S_OK);
    // With a finished job the start need not wait for the progress asked of a running one, so a
    // progress of 10 is enough to get to the failing Play.
    job->PostJobEvent(EV_JOB_DONE, MakeJobDoneParam(0, S_OK), 60000);
    job->PostJobEvent(EV_JOB_PROGRESS, 10, 60000);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAYBACK_ERROR) == 1; }));
    Event error{};
    observer.Last(EV_PLAYBACK_ERROR, &error);
    // The item's own E_ACCESSDENIED does not reach the observers; the error event carries
    // E_NOTIMPL in its place.
    EXPECT_EQ(static_cast<HRESULT>(error.wParam), E_NOTIMPL);
}

TEST_F(EngineTest, TheRecordingPathFollowsTheJobsAndEventsNameItById)
{
    CFakeJob* job = AddJob(60000, 0);
    ASSERT_EQ(engine.StartRecording(), S_OK);
    // The event carries a number and not a pointer, so a text that has gone gives a failed lookup
    // and no dangling address.
    const UINT_PTR id = engine.AddEventText("C:\\Temp\\enc0000ABCD~.mp3");
    job->PostJobEvent(EV_JOB_FILE, 0, id);
    EXPECT_EQ(engine.GetRecordingPath(), "C:\\Temp\\enc0000ABCD~.mp3");
    Event file{};
    ASSERT_TRUE(observer.Last(EV_RECORD_FILE, &file));
    EXPECT_EQ(engine.GetEventText(static_cast<UINT_PTR>(file.lParam)),
              "C:\\Temp\\enc0000ABCD~.mp3");
    // A job that starts has no file yet, so the path left by the event before is cleared.
    job->PostJobEvent(EV_JOB_STARTED, 0, 0);
    EXPECT_EQ(engine.GetRecordingPath(), "");
}

TEST_F(EngineTest, EventTextsStayForAWhileAndThenGo)
{
    const UINT_PTR first = engine.AddEventText("first");
    char text[16] = "x";
    ASSERT_TRUE(engine.GetEventText(first, text, sizeof(text)));
    EXPECT_STREQ(text, "first");
    // This many later texts are enough to push the first one out.
    for (size_t i = 0; i < CEventTexts::kCapacity; ++i)
        engine.AddEventText("later");
    EXPECT_FALSE(engine.GetEventText(first, text, sizeof(text)));
    // A failed lookup also empties the buffer, which held the first text until now.
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(engine.GetEventText(0, text, sizeof(text)));
}

TEST_F(EngineTest, QueueingWithoutAPathFails)
{
    EXPECT_EQ(engine.AddFileItem(nullptr, 3, this, -1), E_FAIL);
    EXPECT_EQ(engine.AddRecordJob(0, 0, -1, nullptr), E_FAIL);
    EXPECT_EQ(engine.SelectPlayItem(-1, true), E_FAIL);
    EXPECT_EQ(engine.SelectJob(-1), E_FAIL);
}

} // namespace

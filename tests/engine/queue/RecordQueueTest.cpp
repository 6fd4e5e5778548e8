/*
 * Checks the record queue with fake jobs and an owner that records its broadcasts. A job's events
 * take two paths: progress is broadcast at once on the thread that posts it, while the end of a
 * job is handled on the UI thread, where the queue adds up the length done and starts the next
 * job. Tests therefore pump after EV_JOB_DONE but not after progress. The jobs belong to the
 * queue, and the raw pointers are valid until Clear.
 */
#include "engine/core/EngineEvents.h"
#include "engine/queue/RecordQueue.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/queue/FakeItems.h"

#include <thread>

namespace {

using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

class CFakeOwner final : public IQueueOwner
{
public:
    HRESULT Broadcast(UINT code, UINT_PTR wParam, UINT_PTR lParam) override
    {
        events.Post(code, wParam, static_cast<LPARAM>(lParam));
        return S_OK;
    }
    bool IsListeningWhileRecording() override { return false; }
    std::string GetRecordingPath() override { return std::string(); }
    UINT_PTR AddEventText(const char*) override { return 0; }

    // Written to from the encoder's thread too, as progress is broadcast there, so the recorder
    // has to allow that.
    CEventRecorder events;
};

constexpr DWORD kMinute = 60000;

class RecordQueueTest : public enginetest::UiThreadTest
{
protected:
    CFakeJob* Add(DWORD length, LONG track)
    {
        auto job = std::make_unique<CFakeJob>(length, track);
        CFakeJob* raw = job.get();
        EXPECT_EQ(queue.AddJob(std::move(job)), S_OK);
        return raw;
    }

    // As the encoder reports a job's end.
    void End(CFakeJob* job, HRESULT result)
    {
        // The parameter holds the track number in its upper part and the low 16 bits of the result
        // below, so both travel in one value.
        job->PostJobEvent(EV_JOB_DONE, MakeJobDoneParam(job->GetTrackNumber(), result),
                          job->GetLength());
        // The queue acts on the end of a job only here; without the pump the next job would not
        // have started when the test looks.
        PumpPending();
    }

    // Has to outlive the queue that is given its address, so it is declared first.
    CFakeOwner owner;
    CRecordQueue queue{&owner};
};

TEST_F(RecordQueueTest, ProgressCountsTheJobsThatEndedWellAndSkipsSkippedJobs)
{
    CFakeJob* first = Add(kMinute, 0);
    CFakeJob* second = Add(kMinute, 1);
    CFakeJob* third = Add(kMinute, 2);
    ASSERT_EQ(queue.SetJobSkipped(1, true), S_OK);
    // The skipped job is left out, which makes 120000 for the other two.
    EXPECT_EQ(queue.GetTotalLength(), 2 * kMinute);
    ASSERT_EQ(queue.Start(), S_OK);
    EXPECT_EQ(first->starts, 1);
    End(first, S_OK);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(third->starts, 1);
    EXPECT_EQ(queue.GetCurrentJobIndex(), 2);
    third->PostJobEvent(EV_JOB_PROGRESS, 1000, kMinute);
    Event progress{};
    ASSERT_TRUE(owner.events.Last(EV_RECORD_PROGRESS, &progress));
    // The 60000 of the finished first job plus 1000 of the third: 61000 of 120000. The skipped job
    // adds to neither number.
    EXPECT_EQ(progress.wParam, kMinute + 1000);
    EXPECT_EQ(progress.lParam, static_cast<LPARAM>(2 * kMinute));
    End(third, S_OK);
    EXPECT_EQ(owner.events.Count(EV_RECORD_FINISHED), 1u);
}

TEST_F(RecordQueueTest, AFailedJobAddsNothingAndStillReadsAsFailed)
{
    struct Case
    {
        HRESULT result;
        UINT_PTR lowBits;
    };
    // The low 16 bits of 0x80040000 are all zero, so cutting it down would make the failure look
    // like S_OK. It is sent as kJobFailedLowBits instead.
    const Case cases[] = {
        {5, 5}, {static_cast<HRESULT>(0x80040000L), kJobFailedLowBits}, {S_OK, 0}};
    for (const Case& test : cases) {
        // The track goes 16 bits up: track 3 with result 5 gives 196608 + 5 = 196613.
        EXPECT_EQ(MakeJobDoneParam(3, test.result), (3u << 16) | test.lowBits);
        queue.Clear();
        CFakeJob* job = Add(kMinute, 3);
        Add(kMinute, 4);
        ASSERT_EQ(queue.Start(), S_OK);
        End(job, test.result);
        // Only a job that ended well adds its length, so a failed one does not count towards the
        // progress.
        EXPECT_EQ(queue.GetDoneLength(), test.result == S_OK ? kMinute : 0u);
        // The queue moves on either way.
        EXPECT_EQ(queue.GetCurrentJobIndex(), 1);
    }
}

TEST_F(RecordQueueTest, TheStartIndexPicksTheFirstJobUnlessItIsSkipped)
{
    Add(kMinute, 0);
    Add(kMinute, 1);
    CFakeJob* third = Add(kMinute, 2);
    queue.SetStartIndex(2);
    ASSERT_EQ(queue.Start(), S_OK);
    EXPECT_EQ(third->starts, 1);
    EXPECT_EQ(queue.GetCurrentJobIndex(), 2);
    queue.Stop();

    queue.SetJobSkipped(2, true);
    // Start still returns S_OK although nothing records. It does not go back to jobs 0 and 1,
    // which come before the start index, so no job is current.
    ASSERT_EQ(queue.Start(), S_OK);
    EXPECT_EQ(third->starts, 1);
    EXPECT_EQ(queue.GetCurrentJobIndex(), -1);
    EXPECT_FALSE(queue.IsRecording());
}

TEST_F(RecordQueueTest, InAnalogModeTheNextJobIsLeftToTheObservers)
{
    CFakeJob* first = Add(kMinute, 0);
    CFakeJob* second = Add(kMinute, 1);
    queue.SetExtractMode(3);
    ASSERT_EQ(queue.Start(), S_OK);
    End(first, S_OK);
    Event next{};
    // In this mode the queue only announces the index of the next job. Whoever observes it has to
    // start that job, so its count stays 0.
    ASSERT_TRUE(owner.events.Last(EV_PLAY_NEXT_ITEM, &next));
    EXPECT_EQ(next.lParam, 1);
    EXPECT_EQ(second->starts, 0);
}

TEST_F(RecordQueueTest, SkippingARunningOrFinishedJobKeepsTheTotal)
{
    CFakeJob* first = Add(kMinute, 0);
    Add(kMinute, 1);
    ASSERT_EQ(queue.Start(), S_OK);
    // Set by hand because the fake's Start does not do it, and the total treats a running job
    // differently from a waiting one.
    first->SetRunning(true);
    queue.SetJobSkipped(0, true);
    EXPECT_EQ(queue.GetTotalLength(), 2 * kMinute);
    // This job still waits, so skipping takes its minute off the total and undoing it puts the
    // minute back.
    queue.SetJobSkipped(1, true);
    EXPECT_EQ(queue.GetTotalLength(), kMinute);
    queue.SetJobSkipped(1, false);
    EXPECT_EQ(queue.GetTotalLength(), 2 * kMinute);
    EXPECT_EQ(queue.SetJobSkipped(5, true), E_FAIL);
}

TEST_F(RecordQueueTest, AStoppedRecordingDoesNotMoveOn)
{
    CFakeJob* first = Add(kMinute, 0);
    CFakeJob* second = Add(kMinute, 1);
    ASSERT_EQ(queue.Start(), S_OK);
    first->PostJobEvent(EV_JOB_STARTED, 0, 0);
    EXPECT_EQ(queue.Stop(), S_OK);
    EXPECT_EQ(first->stops, 1);
    // The end of the stopped job still arrives afterwards. It must not be taken as a reason to
    // start the second job or to report the recording as finished.
    End(first, E_ABORT);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(owner.events.Count(EV_RECORD_FINISHED), 0u);

    // StopCurrentJob ends only the job: the next one follows.
    ASSERT_EQ(queue.Start(), S_OK);
    queue.StopCurrentJob();
    // The same E_ABORT as before now leads to the next job, so it is the kind of stop and not the
    // result that decides.
    End(first, E_ABORT);
    EXPECT_EQ(second->starts, 1);
}

TEST_F(RecordQueueTest, JobEventsFromTheEncodersThreadMoveTheQueueOnTheUiThread)
{
    CFakeJob* first = Add(kMinute, 0);
    CFakeJob* second = Add(kMinute, 1);
    ASSERT_EQ(queue.Start(), S_OK);
    std::thread encoder([first] {
        first->PostJobEvent(EV_JOB_STARTED, 0, 0);
        // Ten events, from 0 to 54000 in steps of 6000.
        for (DWORD ms = 0; ms < kMinute; ms += 6000)
            first->PostJobEvent(EV_JOB_PROGRESS, ms, kMinute);
        first->PostJobEvent(EV_JOB_DONE, MakeJobDoneParam(0, S_OK), kMinute);
    });
    encoder.join();
    // Broadcast at once, on the encoder's thread.
    EXPECT_EQ(owner.events.Count(EV_RECORD_PROGRESS), 10u);
    // The end was posted as well but waits for the UI thread, which has not pumped since, so the
    // second job cannot have started.
    EXPECT_EQ(second->starts, 0);
    ASSERT_TRUE(PumpUntil([&] { return second->starts == 1; }));
}

TEST_F(RecordQueueTest, StopWithoutAJobFailsAndSelectMovesPastSkippedJobs)
{
    EXPECT_EQ(queue.Stop(), E_FAIL);
    Add(kMinute, 0);
    Add(kMinute, 1);
    Add(kMinute, 2);
    queue.SetJobSkipped(1, true);
    EXPECT_EQ(queue.SelectJob(-1), E_FAIL);
    // Selecting a skipped job succeeds and lands on the next one that is not skipped, here 2.
    EXPECT_EQ(queue.SelectJob(1), S_OK);
    EXPECT_EQ(queue.GetCurrentJobIndex(), 2);
    EXPECT_EQ(queue.SelectJob(0), S_OK);
    // Only asks: the answer steps over the skipped job, and the current one stays 0.
    EXPECT_EQ(queue.GetNextJobIndex(), 2);
    EXPECT_EQ(queue.GetCurrentJobIndex(), 0);
}

} // namespace

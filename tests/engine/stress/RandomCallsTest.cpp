// A seeded run of random calls, as impatient users and a frame's worker
// thread make them: play, stop, skip, select, record, clear and the rest, in
// any order, while the players, the drive and the encoder deliver their
// events. Nothing may crash, hang or stay running once everything stopped.
#include "engine/core/Engine.h"
#include "tests/engine/DiscEnvironment.h"
#include "tests/engine/EngineTestSupport.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace {

using disctest::Host;
using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpUntil;

constexpr LONG kDrive = 0;
constexpr int kSecond = 75;
constexpr int kCalls = 400;
// No call may take longer: a stop waits for a player or an encoder, never more.
constexpr DWORD kLongestCallMs = 8000;

class RandomCallsTest : public enginetest::UiThreadTest
{
protected:
    static void SetUpTestSuite()
    {
        testimage::WriteImage(disctest::Folder(), "stress", {{kSecond}, {2 * kSecond}, {kSecond}},
                              61);
        disctest::Prepare({{"stress.cue"}});
    }

    void SetUp() override
    {
        UiThreadTest::SetUp();
        disctest::UseDrive(kDrive);
        music = testsupport::MakeScratchSubdir("StressMusic");
        Host().SetPrefString("DestAudioPath", music);
        Host().SetPrefString("DefEADll", "zeawave.dll");
        // Files to play: small WAV recordings made by the first jobs, and
        // names that do not exist.
        for (int i = 0; i < 3; ++i)
            files.push_back(music + "take" + std::to_string(i) + ".wav");
        files.push_back(music + "missing.mp3");
        engine.AddObserver(&observer);
    }

    void TearDown() override
    {
        engine.RemoveObserver(&observer);
        UiThreadTest::TearDown();
    }

    void RunCalls(unsigned seed)
    {
        std::mt19937 random(seed);
        auto pick = [&random](int n) {
            return static_cast<LONG>(random() % static_cast<unsigned>(n));
        };
        static const int page = 0;
        const std::vector<std::function<void()>> calls = {
            [&] { engine.AddFileItem(files[pick(4)].c_str(), -1, &page, -1); },
            [&] { engine.AddFileItem(files[pick(4)].c_str(), -1, &page, pick(3)); },
            [&] { engine.AddCDTrackItem(kDrive, pick(3), -1); },
            [&] {
                const LONG track = pick(3);
                engine.AddRecordJob(kDrive, track, -1, files[track].c_str());
            },
            [&] { engine.Play(pick(2) == 0, 0); },
            [&] { engine.StopPlayback(); },
            [&] { engine.Pause(); },
            [&] { engine.Resume(); },
            [&] { engine.SelectPlayItem(pick(5) - 1, pick(2) == 0); },
            [&] { engine.SetPlayItemSkipped(pick(5), pick(2) == 0); },
            [&] { engine.SetItemSkipped(pick(5), pick(2) == 0); },
            [&] { engine.GetPlayQueue().SeekRelative(pick(4000) - 2000); },
            [&] { engine.GetPlayQueue().MoveItem(pick(5), pick(5)); },
            [&] { engine.GetPlayQueue().RemoveItem(pick(5)); },
            [&] { engine.SetShuffle(pick(2) == 0); },
            [&] { engine.SetRepeat(pick(2) == 0); },
            [&] { engine.GetPlayQueue().SetCDRangeExtension(pick(2) == 0); },
            [&] { engine.GetPlayQueue().SetRecordingFollow(pick(2) == 0); },
            [&] { engine.SetPlayWhileRecording(pick(2) == 0); },
            [&] { engine.StartRecording(); },
            [&] { engine.StopRecording(); },
            [&] { engine.StopCurrentJob(); },
            [&] { engine.SelectJob(pick(4) - 1); },
            [&] { engine.SetStartJobIndex(pick(4) - 1); },
            [&] { engine.ClearPlayQueue(); },
            [&] { engine.ClearRecordQueue(); },
            [&] { engine.ClearAll(); },
            [&] { engine.StopAll(); },
            // Time for the players and the encoder to get somewhere.
            [&] { PumpUntil([] { return false; }, static_cast<DWORD>(pick(250))); },
            [&] { PumpUntil([] { return false; }, static_cast<DWORD>(pick(250))); },
            [&] { engine.Play(false, 0); },
        };
        // The frame's worker thread reads the queues and stops playback on
        // errors, at the same time.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            std::mt19937 own(seed + 1);
            while (!done) {
                engine.GetCurrentPlayIndex();
                engine.GetNextPlayIndex();
                engine.GetPlayQueue().GetCurrentItemPath();
                engine.GetRecordQueue().IsJobSkipped(static_cast<LONG>(own() % 4));
                PlayItemInfo info;
                engine.GetPlayItemInfo(engine.GetPlayQueue().GetItemKey(0), &info);
                if (own() % 50 == 0)
                    engine.StopPlayback();
                Sleep(own() % 5);
            }
        });
        // The pages' part: each next item is started, as the pages do.
        size_t handled = 0;
        for (int i = 0; i < kCalls; ++i) {
            const size_t which = static_cast<size_t>(pick(static_cast<int>(calls.size())));
            const DWORD start = GetTickCount();
            calls[which]();
            const DWORD took = GetTickCount() - start;
            EXPECT_LT(took, kLongestCallMs)
                << "call " << which << " at step " << i << ", seed " << seed;
            const std::vector<Event> events = observer.Events();
            for (; handled < events.size(); ++handled)
                if (events[handled].code == EV_PLAY_NEXT_ITEM && pick(2) == 0)
                    engine.SelectPlayItem(static_cast<LONG>(events[handled].lParam), true);
            enginetest::PumpPending();
        }
        done = true;
        worker.join();
    }

    CEngine engine;
    CEventRecorder observer;
    std::string music;
    std::vector<std::string> files;
};

TEST_F(RandomCallsTest, NothingCrashesHangsOrKeepsRunning)
{
    size_t positions = 0;
    size_t jobsEnded = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        RunCalls(seed);
        positions += observer.Count(EV_ITEM_POSITION);
        jobsEnded += observer.Count(EV_JOB_DONE);
        engine.StopAll();
        engine.ClearAll();
        ASSERT_TRUE(PumpUntil([&] { return !engine.IsPlaying() && !engine.IsRecording(); }, 10000))
            << "seed " << seed;
        EXPECT_EQ(engine.GetPlayQueue().GetItemCount(), 0);
        EXPECT_EQ(engine.GetJobCount(), 0);
        observer.Clear();
    }
    // The run played and recorded, not only failed its calls.
    EXPECT_GT(positions, 0u);
    EXPECT_GT(jobsEnded, 0u);
    std::printf("%zu positions, %zu jobs ended\n", positions, jobsEnded);
    // Still in working order afterwards.
    engine.SetRepeat(false);
    engine.SetShuffle(false);
    ASSERT_EQ(engine.AddCDTrackItem(kDrive, 0, -1), S_OK);
    ASSERT_EQ(engine.Play(false, 0), S_OK);
    EXPECT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_STOPPED) == 1; }, 20000));
    engine.ClearAll();
}

} // namespace

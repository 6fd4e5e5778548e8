// Recordings of the demo disc through the encode job, in every digital mode,
// also from a drive that jitters. check-recordings.sh compares them with what
// cd-paranoia extracts from the same image.
#include "engine/encode/EncodeJob.h"
#include "tests/engine/cd/CdTestEnvironment.h"

#include <cstring>
#include <fstream>

namespace {

// Collects what the job reports while a run goes on. The event is manual-reset, so it stays
// signalled and a wait that begins after the end was reported still succeeds. It is declared
// before the job in the tests, so the job is destroyed first and the handle is closed last.
struct JobEvents
{
    std::vector<LONG> codes;
    // Starts at 1, so a run whose end was not reported cannot pass for a success, which is 0.
    LONG result = 1;
    std::string file;
    HANDLE ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~JobEvents() { CloseHandle(ended); }
};

// Gets the JobEvents back from the user pointer given to SetEventSink. The started event carries a
// file name in lParam, which is copied into a string here; the ended event carries the result in
// wParam.
LONG WINAPI OnJobEvent(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user)
{
    JobEvents& events = *static_cast<JobEvents*>(user);
    events.codes.push_back(code);
    if (code == kEAEventStarted)
        events.file = reinterpret_cast<const char*>(lParam);
    if (code == kEAEventEnded) {
        // Stored before the event is set, so that whoever wakes from the wait finds the final
        // result.
        events.result = static_cast<LONG>(wParam);
        SetEvent(events.ended);
    }
    return 0;
}

const std::string& Recordings()
{
    // Made on the first call and then shared by the tests, so each recording needs a file name of
    // its own. Callers append a bare name to it.
    static const std::string dir = testsupport::MakeScratchSubdir("recordings");
    return dir;
}

// Records one track of a drive with the named encoder; answers the run's result.
LONG Record(LONG drive, LONG track, LONG mode, const char* encoder, const std::string& file,
            LONG flag = 0)
{
    // The drive and the encoder preference are set before the job prepares its track. The checks
    // here are EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function
    // that returns a value.
    cdtest::UseDrive(drive);
    cdtest::Host().SetPrefString("DefEADll", encoder);
    JobEvents events;
    CEncodeJob job;
    job.SetEventSink(&OnJobEvent, &events);
    EXPECT_EQ(job.PrepareCDTrack(track, mode, 10), S_OK);
    EAClipProperties clip{};
    std::strcpy(clip.title, "Harbour");
    std::strcpy(clip.artist, "Cantaro");
    std::strcpy(clip.album, "Demo Disc");
    std::strcpy(clip.genre, "Ambient");
    const HRESULT started = job.EncodeCDTrack((Recordings() + file).c_str(), flag, &clip);
    EXPECT_EQ(started, S_OK) << file;
    // A start that failed gives its own code back, which is not 0 either, and so spares the wait
    // of up to two minutes.
    if (FAILED(started))
        return started;
    EXPECT_EQ(WaitForSingleObject(events.ended, 120000), WAIT_OBJECT_0) << file;
    EXPECT_EQ(events.codes.front(), kEAEventStarted);
    return events.result;
}

TEST(Recording, EveryTrackOfTheDemoDiscInNormalMode)
{
    // Tracks count from 0 for the job but from 1 in the file names: track 0 becomes normal-01.wav.
    for (LONG track = 0; track < 4; ++track) {
        char file[32];
        std::snprintf(file, sizeof file, "normal-%02ld.wav", static_cast<long>(track + 1));
        EXPECT_EQ(Record(cdtest::kDemoDrive, track, kExtractNormal, "zeawave.dll", file), 0)
            << file;
    }
}

TEST(Recording, BurstAndSyncModes)
{
    EXPECT_EQ(Record(cdtest::kDemoDrive, 1, kExtractBurst, "zeawave.dll", "burst-02.wav"), 0);
    EXPECT_EQ(Record(cdtest::kDemoDrive, 2, kExtractSync, "zeawave.dll", "sync-03.wav", 1), 0);
}

TEST(Recording, SyncModeOnADriveThatJitters)
{
    // A block that sync mode gives up on fails the run instead of being read
    // plainly, which on this drive would land off unseen.
    const bool failed = CCDAudio().SetFailOnSyncErrors(true);
    for (LONG track = 0; track < 4; ++track) {
        char file[32];
        std::snprintf(file, sizeof file, "jitter-sync-%02ld.wav", static_cast<long>(track + 1));
        EXPECT_EQ(Record(cdtest::kJitterDrive, track, kExtractSync, "zeawave.dll", file), 0)
            << file;
    }
    // Puts back the setting that the first call returned, as later recordings go through the same
    // reader. The EXPECTs in the loop do not leave the test, so this is reached after a failed
    // track too.
    CCDAudio().SetFailOnSyncErrors(failed);
    // The same drive read plainly lands off now and then.
    EXPECT_EQ(
        Record(cdtest::kJitterDrive, 1, kExtractNormal, "zeawave.dll", "jitter-normal-02.wav"), 0);
}

TEST(Recording, CompressedFormats)
{
    EXPECT_EQ(Record(cdtest::kDemoDrive, 0, kExtractNormal, "zeamp3.dll", "track-01.mp3", 1), 0);
    EXPECT_EQ(Record(cdtest::kDemoDrive, 3, kExtractSync, "zeasdk.dll", "track-04.vqj", 1), 0);
}

TEST(Recording, AnEncoderThatCannotBeLoadedEndsTheJobWithAFailure)
{
    cdtest::UseDrive(cdtest::kDemoDrive);
    cdtest::Host().SetPrefString("DefEADll", "zeanone.dll");
    JobEvents events;
    CEncodeJob job;
    job.SetEventSink(&OnJobEvent, &events);
    ASSERT_EQ(job.PrepareCDTrack(0, kExtractNormal, 10), S_OK);
    EXPECT_EQ(job.EncodeCDTrack((Recordings() + "never.wav").c_str(), 1, nullptr), E_FAIL);
    // A wait of 0 ms demands that the end was already reported when EncodeCDTrack came back with
    // its failure.
    EXPECT_EQ(WaitForSingleObject(events.ended, 0), WAIT_OBJECT_0);
    EXPECT_NE(events.result, 0);
    EXPECT_EQ(GetFileAttributesA((Recordings() + "never.wav").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Recording, AReadErrorEndsTheRunAndKeepsTheEarlierRecording)
{
    const std::string target = Recordings() + "kept.wav";
    // The temporary stream closes at the end of this statement, so the earlier text is on disk
    // before the job starts.
    std::ofstream(target, std::ios::binary) << "earlier";
    cdtest::UseDrive(cdtest::kDemoDrive);
    cdtest::Host().SetPrefString("DefEADll", "zeawave.dll");
    JobEvents events;
    CEncodeJob job;
    job.SetEventSink(&OnJobEvent, &events);
    ASSERT_EQ(job.PrepareCDTrack(1, kExtractNormal, 10), S_OK);
    // The extraction ends under the encoder's feet: the next block is not read.
    CCDAudio().StopReading();
    // The result is looked at without a wait, so the test counts on a run with flag 0 being over
    // when the call returns.
    ASSERT_EQ(job.EncodeCDTrack(target.c_str(), 0, nullptr), S_OK);
    EXPECT_NE(events.result, 0);
    std::ifstream in(target, std::ios::binary);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "earlier");
    // The name from the started event must be gone while the target still reads "earlier", so the
    // two cannot be the same file.
    EXPECT_EQ(GetFileAttributesA(events.file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Recording, TheJobKnowsItsLengthAndTime)
{
    cdtest::UseDrive(cdtest::kDemoDrive);
    CEncodeJob job;
    ASSERT_EQ(job.PrepareCDTrack(0, kExtractNormal, 10), S_OK);
    LONG ms = 0;
    ASSERT_EQ(job.GetTotalTime(&ms), S_OK);
    // 26000 ms are 26 seconds, or 1950 CD frames at 75 a second.
    EXPECT_EQ(ms, 26000);
    EXPECT_EQ(job.GetTotalTime(nullptr), E_FAIL);
    LONG channels = 0, rate = 0, bits = 0;
    ASSERT_EQ(job.GetAudioProperties(&channels, &rate, &bits), S_OK);
    // Folds three values into one comparison: 2 channels, 44100 Hz and 16 bits give 244116.
    EXPECT_EQ(channels * 100000 + rate + bits, 2 * 100000 + 44100 + 16);
    // No encoding follows this PrepareCDTrack, so the test ends the reading itself.
    CCDAudio().StopReading();
}

} // namespace

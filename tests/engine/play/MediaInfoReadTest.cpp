// Many media-information reads in one process, against the real playback
// component: each read plays a file silently on the same player, so whatever
// one read leaves behind adds up until reads stop answering.
#include "engine/play/PlaybackSDK.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kReadCount = 2000;
// More than the process has room for when each one loads the DLL afresh.
constexpr int kHandleCycles = 1200;
constexpr DWORD kSampleRate = 8000;
constexpr WORD kChannels = 1;
constexpr WORD kBitsPerSample = 16;
// Lengths of the files read in turn: a wrong record shows in its length.
constexpr DWORD kLengthsMs[] = {600, 900, 1200};
// One read answers well within its own time-out; past this it has not.
constexpr DWORD kReadAnswerMs = CPlaybackSDK::kMediaInfoWaitMs + 5000;

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PCM WAV file of a quiet tone, ms long.
void WriteWave(const std::string& path, DWORD ms)
{
    const uint32_t frames = kSampleRate * ms / 1000;
    const uint32_t blockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t dataBytes = frames * blockAlign;
    std::string file = "RIFF";
    PutLe(file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    PutLe(file, 16, 4);
    PutLe(file, WAVE_FORMAT_PCM, 2);
    PutLe(file, kChannels, 2);
    PutLe(file, kSampleRate, 4);
    PutLe(file, kSampleRate * blockAlign, 4);
    PutLe(file, blockAlign, 2);
    PutLe(file, kBitsPerSample, 2);
    file += "data";
    PutLe(file, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i)
        PutLe(file, static_cast<uint16_t>((i % 40) < 20 ? 1000 : -1000), 2);
    std::ofstream(path, std::ios::binary) << file;
}

// Waits for handle, serving this thread's messages meanwhile (the reads may
// have something sent here); false after ms.
bool WaitServing(HANDLE handle, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        const DWORD result =
            MsgWaitForMultipleObjects(1, &handle, FALSE, ms - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0)
            return true;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

// The reads run on a thread of their own, so that a read that never
// answers fails the test instead of hanging it.
struct ReadRun
{
    std::string dll;
    std::vector<std::string> files;
    int handleCycles = 0;
    int reads = kReadCount;
    std::atomic<int> done{0};
    std::atomic<int> failedAt{-1};
    HRESULT failure = S_OK;
    LONG failedLength = 0;
    HANDLE progress = CreateEventA(nullptr, FALSE, FALSE, nullptr);

    ~ReadRun() { CloseHandle(progress); }

    static DWORD WINAPI Thread(void* parameter)
    {
        static_cast<ReadRun*>(parameter)->Run();
        return 0;
    }

    int Steps() const { return handleCycles + reads; }

    void Run()
    {
        // The program makes a handle for a read and lets it go afterwards:
        // the DLL must not be loaded afresh each time.
        for (int i = 0; failedAt < 0 && i < handleCycles; ++i) {
            CPlaybackSDK cycle;
            if (cycle.Load(dll.c_str()) != S_OK) {
                failure = E_NOINTERFACE;
                failedAt = i;
            }
            ++done;
            SetEvent(progress);
        }
        CPlaybackSDK playback;
        if (playback.Load(dll.c_str()) != S_OK) {
            failedAt = 0;
            failure = E_NOINTERFACE;
        }
        for (int i = 0; failedAt < 0 && i < reads; ++i) {
            const size_t which = static_cast<size_t>(i) % files.size();
            MediaInfo info{};
            HRESULT error = S_OK;
            const HRESULT result = playback.ReadMediaInfo(&info, files[which].c_str(), &error);
            if (result != S_OK || info.lengthMs != static_cast<LONG>(kLengthsMs[which])) {
                failure = result == S_OK ? S_FALSE : error;
                failedLength = info.lengthMs;
                failedAt = handleCycles + i;
            }
            ++done;
            SetEvent(progress);
        }
        SetEvent(progress);
    }
};

void RunAll(ReadRun& run)
{
    run.dll = testsupport::DistDir() + kPlaybackDllName;
    const std::string folder = testsupport::MakeScratchSubdir(
        testing::UnitTest::GetInstance()->current_test_info()->name());
    for (size_t i = 0; i < std::size(kLengthsMs); ++i) {
        run.files.push_back(folder + "tone" + std::to_string(i) + ".wav");
        WriteWave(run.files.back(), kLengthsMs[i]);
    }

    HANDLE thread = CreateThread(nullptr, 0, &ReadRun::Thread, &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    int seen = -1;
    while (run.done < run.Steps() && run.failedAt < 0) {
        if (!WaitServing(run.progress, kReadAnswerMs) && run.done == seen) {
            ADD_FAILURE() << "step " << run.done.load() << " of " << run.Steps()
                          << " did not answer";
            std::fflush(stdout);
            // The stuck read holds the process-wide playback state: nothing
            // after it could run, and the process would not end either.
            TerminateProcess(GetCurrentProcess(), 1);
        }
        seen = run.done;
    }
    // Letting the component go deletes the player, which waits boundedly too.
    EXPECT_TRUE(WaitServing(thread, kReadAnswerMs));
    CloseHandle(thread);
    EXPECT_EQ(run.failedAt.load(), -1)
        << "error 0x" << std::hex << static_cast<unsigned long>(run.failure) << std::dec
        << ", length " << run.failedLength;
    EXPECT_EQ(run.done.load(), run.Steps());
}

TEST(MediaInfoReadTest, TwoThousandReadsInOneProcessAllAnswer)
{
    ReadRun run;
    RunAll(run);
}

TEST(MediaInfoReadTest, ReadsStillAnswerAfterManyHandlesCameAndWent)
{
    ReadRun run;
    run.handleCycles = kHandleCycles;
    run.reads = static_cast<int>(std::size(kLengthsMs));
    RunAll(run);
}

} // namespace

/*
 * Runs the encoder DLLs through their exported functions, as a host program would, and checks the
 * files and events that come out. The DLL pulls PCM from a Source through FirstSample and
 * NextSample and reports to an Events through OnEvent; both travel as plain user pointers, so they
 * have to outlive the run. Prepare makes the common calls before a start. With a last argument of
 * 0 to start, the tests read the result as soon as it returns; with 1 they wait for the ended
 * event first. The tests that need a full or a second volume skip themselves when no small disk is
 * given.
 */
#include "sdk/AudioEncoder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Chord, the time stamps and EASetProperties share this rate, so the length of the audio and the
// times told to the encoder agree.
constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// An encoder DLL with its entry points.
struct Encoder
{
    // The handles and pointers start as null, so a DLL that fails to load leaves instance null,
    // which is the first thing Prepare asserts.
    HMODULE module = nullptr;
    EACreateEncodeAudioFn create = nullptr;
    EAInstanceFn destroy = nullptr;
    EAStartEncodingFn start = nullptr;
    EAInstanceFn stop = nullptr;
    EASetPropertiesFn properties = nullptr;
    EASetGetFirstAudioSampleFn first = nullptr;
    EASetGetNextAudioSampleFn next = nullptr;
    EASetClipPropertiesFn clip = nullptr;
    EASetEventSinkFn sink = nullptr;
    EASetUserDataFn user = nullptr;
    EASetTempPathFn tempPath = nullptr;
    EASetCodecFn codec = nullptr;
    EAGetCodecInfoFn info = nullptr;
    EAGetCodecNumFlavorsFn flavors = nullptr;
    EAInstance instance = nullptr;

    explicit Encoder(const char* name)
    {
        module = LoadLibraryA((testsupport::DistDir() + name).c_str());
        if (!module)
            return;
        Bind("EACreateEncodeAudio", create);
        Bind("EADeleteEncodeAudio", destroy);
        Bind("EAStartEncoding", start);
        Bind("EAStopEncoding", stop);
        Bind("EASetProperties", properties);
        Bind("EASetGetFirstAudioSample", first);
        Bind("EASetGetNextAudioSample", next);
        Bind("EASetClipProperties", clip);
        Bind("EASetEventSink", sink);
        Bind("EASetAudioCallbackUserData", user);
        Bind("EASetTempPath", tempPath);
        Bind("EASetCodec", codec);
        Bind("EAGetCodecInfo", info);
        Bind("EAGetCodecNumFlavors", flavors);
        if (create)
            create(&instance);
    }
    ~Encoder()
    {
        // The instance goes before the library, because the code that destroys it lives in the DLL
        // and is unmapped by FreeLibrary.
        if (instance)
            destroy(instance);
        if (module)
            FreeLibrary(module);
    }
    template <typename Fn> void Bind(const char* name, Fn& fn)
    {
        // GetProcAddress answers null for a name the DLL does not export, so fn is then null and
        // must not be called.
        fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }
};

// The audio the tests feed: a chord, stereo, 16 bit.
struct Source
{
    std::vector<BYTE> pcm;
    size_t position = 0;
    // Set by FirstSample, since NextSample is not told how large the buffer is.
    size_t blockSize = 0;
    // At -1 it never matches the count, so the source does not fail.
    int failAfterBlocks = -1; // answer a read error at this block
    DWORD sleepPerBlock = 0;
    int blocks = 0;
    // Runs at the start of a sample callback, before the block is filled, so a test can look at
    // the disk in the middle of a run.
    std::function<void()> onBlock;
};

// Four bytes hold one sample of both channels, left first: 3.0 seconds give 132300 samples and
// 529200 bytes. The two amplitudes add up to 0.5 at most, so a value stays within about 16383 and
// cannot overflow 16 bits. Left and right carry different tones, so swapped channels would change
// the bytes.
std::vector<BYTE> Chord(double seconds)
{
    const size_t samples = static_cast<size_t>(seconds * kRate);
    std::vector<BYTE> pcm(samples * 4);
    for (size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double left = 0.3 * std::sin(kTwoPi * 440 * t) + 0.2 * std::sin(kTwoPi * 554.37 * t);
        const double right = 0.3 * std::sin(kTwoPi * 659.25 * t) + 0.2 * std::sin(kTwoPi * 440 * t);
        const auto l = static_cast<int16_t>(left * 32767);
        const auto r = static_cast<int16_t>(right * 32767);
        std::memcpy(&pcm[4 * i], &l, 2);
        std::memcpy(&pcm[4 * i + 2], &r, 2);
    }
    return pcm;
}

LONG WINAPI NextSample(void* buffer, LONG* time, LONG* bytes, LONG* flags, void* user)
{
    Source& source = *static_cast<Source*>(user);
    if (source.onBlock)
        source.onBlock();
    if (source.sleepPerBlock)
        Sleep(source.sleepPerBlock);
    // The count is compared before it goes up, so 20 lets twenty blocks through and fails the
    // twenty-first call. The first block counts too, because FirstSample comes through here.
    if (source.blocks++ == source.failAfterBlocks)
        return E_FAIL;
    // The last block is cut to what is left. An empty pcm gives zero bytes and the last flag at
    // once.
    const size_t take = std::min(source.blockSize, source.pcm.size() - source.position);
    std::memcpy(buffer, source.pcm.data() + source.position, take);
    *time = static_cast<LONG>(source.position / 4 * 1000 / kRate);
    *bytes = static_cast<LONG>(take);
    // The position moves after the time is taken, so the stamp is where the block begins: byte
    // 176400 is sample 44100, or 1000 ms. The flag below needs the new position, to mark the block
    // that uses up the audio as the last.
    source.position += take;
    *flags = source.position >= source.pcm.size() ? kEASampleLast : kEASampleMore;
    return 0;
}

// Rewinds the audio and keeps the buffer size for later calls, then hands over to NextSample. The
// block count is not reset.
LONG WINAPI FirstSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags, void* user)
{
    Source& source = *static_cast<Source*>(user);
    source.blockSize = static_cast<size_t>(size);
    source.position = 0;
    return NextSample(buffer, time, bytes, flags, user);
}

// What OnEvent records about a run. A test reads it without the lock once the run has ended, and
// under the lock from onBlock while it is going.
struct Events
{
    std::mutex lock;
    std::vector<LONG> codes;
    std::vector<UINT_PTR> states; // of kEAEventState
    std::string startedPath;
    // Starts at 1, so a run that never sends its ended event does not pass for a good one, which
    // ends with 0.
    LONG result = 1;
    // A manual-reset event stays signalled, so a wait that begins after the run is over returns at
    // once.
    HANDLE ended = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~Events() { CloseHandle(ended); }
};

LONG WINAPI OnEvent(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user)
{
    Events& events = *static_cast<Events*>(user);
    // The mutex is held for the whole call and is not recursive, so a callback made from in here
    // must not take it again.
    std::lock_guard<std::mutex> hold(events.lock);
    events.codes.push_back(code);
    if (code == kEAEventStarted)
        events.startedPath = reinterpret_cast<const char*>(lParam);
    if (code == kEAEventState)
        events.states.push_back(wParam);
    if (code == kEAEventEnded) {
        // The result is stored before the event is set, so a thread woken by the wait finds it in
        // place.
        events.result = static_cast<LONG>(wParam);
        SetEvent(events.ended);
    }
    return 0;
}

// Gives an empty string when the file cannot be opened, so a missing target shows up as a wrong
// size or text. Binary mode keeps line-end bytes as they are.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The fields not set here stay zero. WritesFilesForTheOutsideChecks looks for these texts and the
// track number in the MP3 tag, so a change here needs one there.
EAClipProperties Clip()
{
    EAClipProperties clip{};
    std::strcpy(clip.notice, "Copyright 1999");
    std::strcpy(clip.title, "Harbour Lights");
    std::strcpy(clip.album, "Demo Disc");
    std::strcpy(clip.artist, "Cantaro");
    std::strcpy(clip.genre, "Jazz");
    clip.trackNumber = 7;
    return clip;
}

class EncoderTest : public ::testing::Test
{
protected:
    // Sets the format, both sample callbacks, their user pointer, the event sink, the temp folder
    // and the clip texts. The addresses of source and events are handed over, while the clip is a
    // local whose address is good only until this returns.
    void Prepare(Encoder& encoder, Source& source, Events& events, const std::string& temp)
    {
        ASSERT_NE(encoder.instance, nullptr);
        ASSERT_EQ(encoder.properties(encoder.instance, 2, kRate, 16), kEAOk);
        ASSERT_EQ(encoder.first(encoder.instance, &FirstSample), kEAOk);
        ASSERT_EQ(encoder.next(encoder.instance, &NextSample), kEAOk);
        ASSERT_EQ(encoder.user(encoder.instance, &source), kEAOk);
        ASSERT_EQ(encoder.sink(encoder.instance, &OnEvent, &events), kEAOk);
        ASSERT_EQ(encoder.tempPath(encoder.instance, temp.c_str()), kEAOk);
        const EAClipProperties clip = Clip();
        ASSERT_EQ(encoder.clip(encoder.instance, &clip), kEAOk);
    }
};

TEST_F(EncoderTest, WaveRunWritesTheAudioAsItCameThroughATempFile)
{
    const std::string dir = testsupport::MakeScratchSubdir("wave");
    Encoder encoder("zeawave.dll");
    Source source;
    source.pcm = Chord(3.0);
    Events events;
    bool sawGrowing = false;
    source.onBlock = [&] {
        // While it runs, the file being written is in the temp folder under its "enc" name.
        std::lock_guard<std::mutex> hold(events.lock);
        if (!events.startedPath.empty() && Exists(events.startedPath))
            sawGrowing = true;
    };
    Prepare(encoder, source, events, dir);
    const std::string target = dir + "out.wav";
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 0), kEAOk);
    // No wait is needed, as start was called with 0 and has finished the run.
    EXPECT_EQ(events.result, 0);
    EXPECT_TRUE(sawGrowing);
    const std::string name = events.startedPath.substr(events.startedPath.find_last_of('\\') + 1);
    EXPECT_TRUE(IsEncoderTempFileName(name.c_str())) << name;
    // Searching backwards from position 0 can match only at the front, so this asks whether the
    // path begins with the temp folder.
    EXPECT_EQ(events.startedPath.rfind(dir, 0), 0u) << events.startedPath;
    EXPECT_FALSE(Exists(events.startedPath));
    EXPECT_EQ(events.codes.front(), kEAEventStarted);
    EXPECT_EQ(events.codes.back(), kEAEventEnded);
    EXPECT_NE(std::find(events.codes.begin(), events.codes.end(), kEAEventAudioFlowing),
              events.codes.end());
    EXPECT_NE(std::find(events.codes.begin(), events.codes.end(), kEAEventProgress),
              events.codes.end());
    // A good run has no trouble to report.
    EXPECT_TRUE(events.states.empty());

    const std::string file = ReadFile(target);
    // A 44-byte header and then the PCM unchanged: 44 + 529200 = 529244 bytes for three seconds.
    ASSERT_EQ(file.size(), 44 + source.pcm.size());
    EXPECT_EQ(file.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(std::memcmp(file.data() + 44, source.pcm.data(), source.pcm.size()), 0);
    uint32_t dataSize = 0;
    // The length of the data chunk is the last field of that header, at bytes 40 to 43.
    std::memcpy(&dataSize, file.data() + 40, 4);
    EXPECT_EQ(dataSize, source.pcm.size());
}

TEST_F(EncoderTest, AFailedRunLeavesTheTargetAsItWasAndNoTempFile)
{
    const std::string dir = testsupport::MakeScratchSubdir("failed");
    const std::string target = dir + "keep.mp3";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the encoder starts.
    std::ofstream(target, std::ios::binary) << "an older recording";
    Encoder encoder("zeamp3.dll");
    Source source;
    source.pcm = Chord(5.0);
    // The failure is reached only if the audio outlasts twenty blocks: five seconds are 882000
    // bytes, so blocks must be smaller than 44100 bytes.
    source.failAfterBlocks = 20;
    Events events;
    Prepare(encoder, source, events, dir);
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 1), kEAOk);
    // The time limit turns a run that hangs into a failed test.
    ASSERT_EQ(WaitForSingleObject(events.ended, 20000), WAIT_OBJECT_0);
    EXPECT_NE(events.result, 0);
    EXPECT_EQ(ReadFile(target), "an older recording");
    EXPECT_FALSE(Exists(events.startedPath));
    // The source's failure is said before the end, so the program can name it.
    EXPECT_EQ(events.states, std::vector<UINT_PTR>{static_cast<UINT_PTR>(kEAStateSourceFailed)});
    // Keeps the index below from wrapping round when fewer than two events came.
    ASSERT_GE(events.codes.size(), 2u);
    EXPECT_EQ(events.codes[events.codes.size() - 2], kEAEventState);
}

TEST_F(EncoderTest, StopEndsARunningRunWithAFailure)
{
    const std::string dir = testsupport::MakeScratchSubdir("stopped");
    Encoder encoder("zeasdk.dll");
    Source source;
    source.pcm = Chord(30.0);
    // At 5 ms a block, about 40 blocks at most are read before the stop 200 ms later, so thirty
    // seconds of audio should still be running.
    source.sleepPerBlock = 5;
    Events events;
    Prepare(encoder, source, events, dir);
    const std::string target = dir + "stopped.vqj";
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 1), kEAOk);
    Sleep(200);
    EXPECT_EQ(encoder.stop(encoder.instance), kEAOk);
    // The end is waited for on its own, so the test does not rely on stop returning only after the
    // run is over.
    ASSERT_EQ(WaitForSingleObject(events.ended, 20000), WAIT_OBJECT_0);
    EXPECT_EQ(events.result, E_ABORT);
    EXPECT_FALSE(Exists(target));
    EXPECT_FALSE(Exists(events.startedPath));
    // A stop that was asked for is told by the E_ABORT result alone, with no state event.
    EXPECT_TRUE(events.states.empty());
}

TEST_F(EncoderTest, ARunThatCannotStartSaysSoAtOnce)
{
    const std::string dir = testsupport::MakeScratchSubdir("nostart");
    Encoder encoder("zeawave.dll");
    Events events;
    ASSERT_EQ(encoder.sink(encoder.instance, &OnEvent, &events), kEAOk);
    // No sample callbacks.
    EXPECT_NE(encoder.start(encoder.instance, (dir + "x.wav").c_str(), 1), kEAOk);
    Source source;
    source.pcm = Chord(1.0);
    // This folder is never made. Prepare still expects EASetTempPath to accept it, so the refusal
    // has to come from start.
    Prepare(encoder, source, events, dir + "missing\\");
    EXPECT_NE(encoder.start(encoder.instance, (dir + "x.wav").c_str(), 1), kEAOk);
    EXPECT_NE(encoder.start(encoder.instance, "", 0), kEAOk);
    // A refused start is told by the return value only, with neither a started nor an ended event.
    EXPECT_TRUE(events.codes.empty());
}

TEST_F(EncoderTest, AReaderThatHoldsTheTempFileDoesNotStopTheMove)
{
    const std::string dir = testsupport::MakeScratchSubdir("held");
    Encoder encoder("zeawave.dll");
    Source source;
    source.pcm = Chord(2.0);
    Events events;
    HANDLE reader = INVALID_HANDLE_VALUE;
    source.onBlock = [&] {
        // A player opens the growing file the way players do: no delete sharing.
        std::string path;
        {
            // The path is copied in its own scope, so the lock is free again before the file is
            // opened.
            std::lock_guard<std::mutex> hold(events.lock);
            path = events.startedPath;
        }
        // Opens once; if that fails the handle stays invalid and the next block tries again. Write
        // sharing is needed because the encoder has the file open for writing. Without delete
        // sharing, Windows refuses to rename or delete the file while this handle is open.
        if (reader == INVALID_HANDLE_VALUE && !path.empty())
            reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    };
    Prepare(encoder, source, events, dir);
    const std::string target = dir + "heard.wav";
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 0), kEAOk);
    // Shows that the file really was held; without it the test could pass with no reader at all.
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(events.result, 0);
    const std::string file = ReadFile(target);
    ASSERT_EQ(file.size(), 44 + source.pcm.size());
    EXPECT_EQ(std::memcmp(file.data() + 44, source.pcm.data(), source.pcm.size()), 0);
    // Closed only after the checks, so the reader held the file through the end of the run.
    CloseHandle(reader);
}

TEST_F(EncoderTest, CodecsAndFlavoursAreDescribed)
{
    struct Expected
    {
        const char* dll;
        DWORD codec;
        LONG slots;
        LONG flavor;
        LONG bits;
        LONG channels;
    };
    // Slots is the range of flavour numbers, not the count of usable ones: VellAudio answers 14,
    // yet flavour 5 is refused below. The wave rate is 44100 * 2 * 16 = 1411200 bits per second.
    const Expected kTable[] = {
        {"zeawave.dll", kEACodecDefault, 1, 0, 1411200, 2},
        {"zeamp3.dll", kEACodecDefault, 4, 0, 128000, 2},
        {"zeamp3.dll", kEACodecDefault, 4, 1, 128000, 2},
        {"zeamp3.dll", kEACodecDefault, 4, 2, 96000, 2},
        {"zeamp3.dll", kEACodecDefault, 4, 3, 64000, 2},
        {"zeasdk.dll", kEACodecVellAudio, 14, 13, 96000, 2},
        {"zeasdk.dll", kEACodecVellAudio, 14, 12, 64000, 2},
        {"zeasdk.dll", kEACodecVellAudio, 14, 11, 48000, 2},
        {"zeasdk.dll", kEACodecVellAudio, 14, 4, 32000, 1},
    };
    for (const Expected& row : kTable) {
        Encoder encoder(row.dll);
        ASSERT_NE(encoder.instance, nullptr) << row.dll;
        EXPECT_EQ(encoder.flavors(encoder.instance, row.codec), row.slots) << row.dll;
        EACodecInfo info{};
        ASSERT_EQ(encoder.info(encoder.instance, row.codec, row.flavor, &info), kEAOk)
            << row.dll << row.flavor;
        EXPECT_EQ(info.bitsPerSecond, row.bits);
        EXPECT_EQ(info.channels, row.channels);
        EXPECT_NE(std::strstr(info.description, " Music"), nullptr) << info.description;
        // The word must be there for two channels and absent for one, so both directions are
        // checked.
        EXPECT_EQ(std::strstr(info.description, "Stereo") != nullptr, row.channels == 2)
            << info.description;
        EXPECT_EQ(encoder.codec(encoder.instance, row.codec, row.flavor), kEAOk);
    }
    Encoder vell("zeasdk.dll");
    EACodecInfo info{};
    EXPECT_NE(vell.info(vell.instance, kEACodecVellAudio, 5, &info), kEAOk);
    EXPECT_NE(vell.codec(vell.instance, kEACodecVellAudio, 5), kEAOk);
    EXPECT_NE(vell.codec(vell.instance, kEACodecDefault, 13), kEAOk);
    // A codec the DLL does not know gives a negative count, not zero.
    EXPECT_LT(vell.flavors(vell.instance, 0x12345678), 0);
}

// A small volume of its own, which small-disk.sh mounts for these two tests.
std::string SmallDisk()
{
    const char* folder = std::getenv("CANTARO_SMALL_DISK");
    // Unset and empty both give an empty string, on which the tests skip. Otherwise a backslash is
    // added, so a file name can follow directly.
    return folder && *folder ? std::string(folder) + "\\" : std::string();
}

TEST_F(EncoderTest, AFullDiskEndsTheRunAndLeavesTheTargetAsItWas)
{
    const std::string disk = SmallDisk();
    if (disk.empty())
        GTEST_SKIP() << "run by small-disk.sh, which gives it a small volume";
    const std::string target = disk + "full.wav";
    std::ofstream(target, std::ios::binary) << "an older recording";
    Encoder encoder("zeawave.dll");
    Source source;
    source.pcm = Chord(10.0); // 1.7 MB, more than the volume holds
    Events events;
    // The temp folder is the small volume itself, so space runs out while the audio is being
    // written and not in a later move.
    Prepare(encoder, source, events, disk);
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 0), kEAOk);
    EXPECT_EQ(events.result, HRESULT_FROM_WIN32(ERROR_DISK_FULL));
    EXPECT_EQ(events.states, std::vector<UINT_PTR>{static_cast<UINT_PTR>(kEAStateEncoderFailed)});
    EXPECT_EQ(ReadFile(target), "an older recording");
    EXPECT_FALSE(Exists(events.startedPath));
}

TEST_F(EncoderTest, TheRecordingMovesToAnotherVolume)
{
    const std::string disk = SmallDisk();
    if (disk.empty())
        GTEST_SKIP() << "run by small-disk.sh, which gives it a small volume";
    const std::string temp = testsupport::MakeScratchSubdir("other-volume");
    Encoder encoder("zeawave.dll");
    Source source;
    // Half a second is 88200 bytes, or 88244 with the header, against 1.7 MB in the tests that
    // must fill the volume.
    source.pcm = Chord(0.5);
    Events events;
    // Temp file and target are on different volumes, where a plain rename is not enough and the
    // data has to be copied.
    Prepare(encoder, source, events, temp);
    const std::string target = disk + "moved.wav";
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 0), kEAOk);
    EXPECT_EQ(events.result, 0);
    const std::string file = ReadFile(target);
    ASSERT_EQ(file.size(), 44 + source.pcm.size());
    EXPECT_EQ(std::memcmp(file.data() + 44, source.pcm.data(), source.pcm.size()), 0);
    EXPECT_FALSE(Exists(events.startedPath));
}

TEST_F(EncoderTest, AFullDiskOnAnotherVolumeLeavesNoCopyBehind)
{
    const std::string disk = SmallDisk();
    if (disk.empty())
        GTEST_SKIP() << "run by small-disk.sh, which gives it a small volume";
    const std::string temp = testsupport::MakeScratchSubdir("other-volume-full");
    const std::string target = disk + "copied.wav";
    std::ofstream(target, std::ios::binary) << "an older recording";
    Encoder encoder("zeawave.dll");
    Source source;
    source.pcm = Chord(10.0); // written in full beside the encoder, then too big to copy
    Events events;
    Prepare(encoder, source, events, temp);
    ASSERT_EQ(encoder.start(encoder.instance, target.c_str(), 0), kEAOk);
    EXPECT_NE(events.result, 0);
    EXPECT_EQ(ReadFile(target), "an older recording");
    // Neither a partial copy beside the target nor the temp file may stay behind, and the old
    // recording must survive.
    EXPECT_FALSE(Exists(target + ".part"));
    EXPECT_FALSE(Exists(events.startedPath));
}

// Files for the checks with mp3check, ogginfo and sox after this program.
TEST_F(EncoderTest, WritesFilesForTheOutsideChecks)
{
    const std::string dir = testsupport::MakeScratchSubdir("checks");
    struct Output
    {
        const char* dll;
        DWORD codec;
        LONG flavor;
        const char* file;
    };
    const Output kOutputs[] = {
        {"zeamp3.dll", kEACodecDefault, 0, "tone-128.mp3"},
        {"zeamp3.dll", kEACodecDefault, 3, "tone-64.mp3"},
        {"zeasdk.dll", kEACodecVellAudio, 13, "tone-96.vqj"},
        {"zeasdk.dll", kEACodecVellAudio, 4, "tone-32.vqj"},
        {"zeawave.dll", kEACodecDefault, 0, "tone.wav"},
    };
    const std::vector<BYTE> pcm = Chord(10.0);
    // The same samples without a header, left beside the encoded files.
    std::ofstream(dir + "tone.raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size()));
    for (const Output& output : kOutputs) {
        Encoder encoder(output.dll);
        Source source;
        source.pcm = pcm;
        Events events;
        Prepare(encoder, source, events, dir);
        ASSERT_EQ(encoder.codec(encoder.instance, output.codec, output.flavor), kEAOk);
        ASSERT_EQ(encoder.start(encoder.instance, (dir + output.file).c_str(), 0), kEAOk);
        EXPECT_EQ(events.result, 0) << output.file;
    }
    const std::string mp3 = ReadFile(dir + "tone-128.mp3");
    // Guards the subtraction below, which is unsigned and would wrap on a shorter file.
    ASSERT_GT(mp3.size(), 128u);
    // An ID3v1 tag is the last 128 bytes: title at 3, artist at 33 and album at 63, thirty bytes
    // each, and the genre in byte 127.
    const std::string tag = mp3.substr(mp3.size() - 128);
    EXPECT_EQ(tag.compare(0, 3, "TAG"), 0);
    EXPECT_EQ(tag.compare(3, 14, "Harbour Lights"), 0);
    EXPECT_EQ(tag.compare(33, 7, "Cantaro"), 0);
    EXPECT_EQ(tag.compare(63, 9, "Demo Disc"), 0);
    EXPECT_EQ(static_cast<unsigned char>(tag[127]), 8u); // Jazz in the ID3v1 list
    // ID3v1.1: a zero before the track number's byte.
    EXPECT_EQ(tag[125], '\0');
    EXPECT_EQ(static_cast<unsigned char>(tag[126]), 7u);
}

} // namespace

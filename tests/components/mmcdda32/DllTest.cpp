// mmcdda32.dll as the engine sees it: a copy in a scratch folder, with a
// components.ini there naming the test's images.
#include "sdk/CdAudio.h"
#include "tests/components/mmcdda32/DiscImageMaker.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <cstring>

namespace {

// The exports of one loaded module as typed pointers, filled by SetUp through Bind. They point
// into the DLL's code, so none may be called once TearDown has freed the module.
struct Cdda
{
    HMODULE module = nullptr;
    CddaInitFn init = nullptr;
    CddaContextFn done = nullptr;
    CddaContextFn count = nullptr;
    CddaGetDeviceNameFn name = nullptr;
    CddaGetDriveLetterFn letter = nullptr;
    CddaContextLongFn select = nullptr;
    CddaContextLongFn open = nullptr;
    CddaContextFn ready = nullptr;
    CddaContextFn status = nullptr;
    CddaReadTocFn toc = nullptr;
    CddaContextLongFn load = nullptr;
    CddaContextLongFn lock = nullptr;
    CddaReadAudioFn read = nullptr;
    CddaInitCopyFn initSync = nullptr;
    CddaReadCopyFn readSync = nullptr;
    CddaContextFn doneSync = nullptr;
    CddaPlayAudioFn play = nullptr;
    CddaGetPositionFn position = nullptr;
    CddaContextFn stop = nullptr;
    CddaContextFn pause = nullptr;
    CddaContextFn resume = nullptr;
    CddaMsfToFrameFn msfToFrame = nullptr;
    CddaFrameToMsfFn frameToMsf = nullptr;
};

// Fn is deduced from the field passed in, so the field's declared type alone decides how the
// export is called and must match its real signature. A missing export is a fatal failure that
// names it, though ASSERT_NE leaves only Bind, not its caller.
template <typename Fn> void Bind(HMODULE module, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    ASSERT_NE(fn, nullptr) << name;
}

// The folder, images and ini are made once for the suite and only read afterwards. Each test loads
// the DLL and makes a context of its own, so a test must open the drive it needs and can't count
// on what another one did.
class CddaDllTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = testsupport::MakeScratchSubdir("dll");
        // The sheet puts INDEX 01 of the tracks at frames 0, 450 and 900: 300 frames of noise, 150
        // of pregap and 450 of noise, then 200 of data, 1100 in all. The tests' frame numbers rest
        // on this layout.
        s_bytes = testimage::WriteImage(s_dir, "disc", {{300}, {450, 150}, {200, 0, true}});
        // WriteImage adds the track number to the seed, so this track's noise comes from 11 + 1 =
        // 12, the seed the sync copy test uses to make its expected bytes.
        testimage::WriteImage(s_dir, "rough", {{600}}, 11);
        // The sheet itself is well formed, but no nothing.bin is written to the folder, so the
        // drive has no image to show.
        testimage::WriteText(
            s_dir + "bad.cue",
            "FILE \"nothing.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        // image1 to image3 become device indexes 0 to 2. The jitter and seed carry the number 3,
        // so they concern the rough image alone, and the trailing remarks check that text after a
        // semicolon is not taken as part of a value.
        testimage::WriteText(s_dir + "components.ini",
                             "[drives]\r\nimage1=disc.cue   ; the test's disc\r\nimage2=bad.cue\r\n"
                             "image3=rough.cue\r\njitter3=600 ; a worn drive\r\nseed3=7\r\n");
        ASSERT_TRUE(testimage::CopyComponent(testsupport::DistDir(), s_dir, "mmcdda32.dll"));
    }

    void SetUp() override
    {
        m_dll.module = LoadLibraryA((s_dir + "mmcdda32.dll").c_str());
        ASSERT_NE(m_dll.module, nullptr);
        Bind(m_dll.module, "cdda_Init", m_dll.init);
        Bind(m_dll.module, "cdda_Done", m_dll.done);
        Bind(m_dll.module, "cdda_GetNumDevices", m_dll.count);
        Bind(m_dll.module, "cdda_GetDeviceName", m_dll.name);
        Bind(m_dll.module, "cdda_GetDriveLetter", m_dll.letter);
        Bind(m_dll.module, "cdda_SetDeviceID", m_dll.select);
        Bind(m_dll.module, "cdda_OpenDevice", m_dll.open);
        Bind(m_dll.module, "cdda_GetDeviceReady", m_dll.ready);
        Bind(m_dll.module, "cdda_GetDeviceStatus", m_dll.status);
        Bind(m_dll.module, "cdda_ReadTOC", m_dll.toc);
        Bind(m_dll.module, "cdda_LoadMedia", m_dll.load);
        Bind(m_dll.module, "cdda_LockMedia", m_dll.lock);
        Bind(m_dll.module, "cdda_ReadAudio", m_dll.read);
        Bind(m_dll.module, "cdda_InitSyncCopy", m_dll.initSync);
        Bind(m_dll.module, "cdda_ReadAudioSync", m_dll.readSync);
        Bind(m_dll.module, "cdda_DoneSyncCopy", m_dll.doneSync);
        Bind(m_dll.module, "cdda_PlayAudio", m_dll.play);
        Bind(m_dll.module, "cdda_GetPosition", m_dll.position);
        Bind(m_dll.module, "cdda_StopAudio", m_dll.stop);
        Bind(m_dll.module, "cdda_PauseAudio", m_dll.pause);
        Bind(m_dll.module, "cdda_ResumeAudio", m_dll.resume);
        Bind(m_dll.module, "cdda_MSFToFrame", m_dll.msfToFrame);
        Bind(m_dll.module, "cdda_FrameToMSF", m_dll.frameToMsf);
        LONG error = -1;
        m_context = m_dll.init(&error, 0);
        ASSERT_EQ(error, kCddaOk);
        ASSERT_NE(m_context, nullptr);
    }

    // Runs even when SetUp failed half way, hence the two checks. The context must go first,
    // because done is code inside the module that FreeLibrary lets go.
    void TearDown() override
    {
        if (m_context)
            m_dll.done(m_context);
        if (m_dll.module)
            FreeLibrary(m_dll.module);
    }

    // Takes the index from zero: 0 is the good disc, 1 the bad sheet, 2 the worn drive. A failed
    // assertion here returns to the test, which goes on.
    void Open(LONG index)
    {
        ASSERT_EQ(m_dll.select(m_context, index), kCddaOk);
        ASSERT_EQ(m_dll.open(m_context, 0), kCddaOk);
    }

    static std::string s_dir;
    // What WriteImage answered for the good disc, kept as the reference for reads from device 0.
    static std::vector<uint8_t> s_bytes;
    Cdda m_dll;
    CddaContext m_context = nullptr;
};

std::string CddaDllTest::s_dir;
std::vector<uint8_t> CddaDllTest::s_bytes;

TEST_F(CddaDllTest, ListsTheImageDrivesOfTheIniWithFreeLetters)
{
    ASSERT_EQ(m_dll.count(m_context), 3);
    char name[kCddaNameLength] = {};
    ASSERT_EQ(m_dll.name(m_context, 0, name, sizeof name), kCddaOk);
    EXPECT_STREQ(name, "Cantaro Image Drive 1");
    // Room for three characters and the terminator: a name too long for the buffer is cut and
    // still answered with success.
    char short4[4];
    ASSERT_EQ(m_dll.name(m_context, 0, short4, sizeof short4), kCddaOk);
    EXPECT_STREQ(short4, "Can");
    // Bit 0 of the mask stands for A, so letter E tests bit 4. Starting from Z with a strict
    // comparison means that the letters must differ, run downwards and begin at Y or lower.
    const DWORD used = GetLogicalDrives();
    char previous = 'Z';
    for (LONG i = 0; i < 3; ++i) {
        char letter = 0;
        ASSERT_EQ(m_dll.letter(m_context, i, &letter), kCddaOk);
        EXPECT_LT(letter, previous);
        EXPECT_FALSE(used & (1u << (letter - 'A'))) << letter;
        previous = letter;
    }
    EXPECT_NE(m_dll.name(m_context, 3, name, sizeof name), kCddaOk);
    EXPECT_NE(m_dll.select(m_context, 3), kCddaOk);
}

TEST_F(CddaDllTest, TheTableOfContentsGivesEveryTrackItsTrueLength)
{
    Open(0);
    ASSERT_EQ(m_dll.ready(m_context), kCddaOk);
    CddaToc toc{};
    ASSERT_EQ(m_dll.toc(m_context, &toc), kCddaOk);
    ASSERT_EQ(toc.count, 3u);
    // A pregap counts towards the track before it: track 1 lasts 300 + 150 = 450 frames, up to
    // INDEX 01 of track 2. The last track runs to the end of the image, 1100 - 900 = 200.
    const LONG starts[] = {0, 450, 900};
    const LONG lengths[] = {450, 450, 200};
    for (int i = 0; i < 3; ++i) {
        // Starts in the table include the lead-in, lengths don't, and neither do the frame numbers
        // given to read below.
        EXPECT_EQ(m_dll.msfToFrame(toc.entries[i].start), starts[i] + kCddaLeadInFrames);
        EXPECT_EQ(m_dll.msfToFrame(toc.entries[i].length), lengths[i]);
    }
    EXPECT_EQ(toc.entries[0].type, kCddaTrackAudio);
    EXPECT_EQ(toc.entries[2].type, kCddaTrackData);
    EXPECT_EQ(toc.entries[0].start,
              0x00000200u); // 00:02:00, bytes from the lowest: minutes, seconds, frames
    // The frames of the last track are the last frames of the image.
    std::vector<BYTE> frames(size_t{200} * 2352);
    ASSERT_EQ(m_dll.read(m_context, frames.data(), 900, 200), kCddaOk);
    EXPECT_EQ(std::memcmp(frames.data(), s_bytes.data() + size_t{900} * 2352, frames.size()), 0);
    // 901 + 200 is one frame past the image's 1100, and the whole read is refused rather than
    // shortened.
    EXPECT_NE(m_dll.read(m_context, frames.data(), 901, 200), kCddaOk);
}

TEST_F(CddaDllTest, EjectAndLoadTakeTheDiscOutAndPutItBack)
{
    Open(0);
    ASSERT_EQ(m_dll.ready(m_context), kCddaOk);
    ASSERT_EQ(m_dll.lock(m_context, 1), kCddaOk);
    // With the second argument 0 the call ejects, with 1 it loads. A locked tray must refuse, and
    // the disc must still be there for the eject that follows the unlocking.
    EXPECT_NE(m_dll.load(m_context, 0), kCddaOk);
    ASSERT_EQ(m_dll.lock(m_context, 0), kCddaOk);
    ASSERT_EQ(m_dll.load(m_context, 0), kCddaOk);
    EXPECT_EQ(m_dll.ready(m_context), kCddaErrNoDisc);
    CddaToc toc{};
    EXPECT_NE(m_dll.toc(m_context, &toc), kCddaOk);
    ASSERT_EQ(m_dll.load(m_context, 1), kCddaOk);
    EXPECT_EQ(m_dll.ready(m_context), kCddaOk);
}

TEST_F(CddaDllTest, ABadCueSheetIsADriveWithoutADisc)
{
    // Selecting and opening must succeed even with a bad sheet; the trouble shows only when the
    // drive is asked whether it is ready.
    Open(1);
    EXPECT_EQ(m_dll.ready(m_context), kCddaErrNoDisc);
    CddaToc toc{};
    EXPECT_NE(m_dll.toc(m_context, &toc), kCddaOk);
}

TEST_F(CddaDllTest, SyncCopyOfAWornDriveGivesEverySampleOnce)
{
    Open(2);
    ASSERT_EQ(m_dll.ready(m_context), kCddaOk);
    std::vector<uint8_t> expected(size_t{600} * 2352);
    testimage::FillNoise(expected, 0, expected.size(), 12);
    // Blocks of 10 frames from frame 0 for 600 frames, which makes exactly 60 reads; the 61st is
    // out of range.
    ASSERT_EQ(m_dll.initSync(m_context, 10, 0, 600), kCddaOk);
    std::vector<BYTE> got(size_t{600} * 2352);
    for (size_t block = 0; block < 60; ++block)
        ASSERT_EQ(m_dll.readSync(m_context, got.data() + block * 10 * 2352), kCddaOk) << block;
    EXPECT_EQ(m_dll.readSync(m_context, got.data()), kCddaErrRange);
    EXPECT_EQ(m_dll.doneSync(m_context), kCddaOk);
    // Compared after the refused read, which was given the start of the same buffer, so this also
    // shows that the refusal wrote nothing there.
    EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size()), 0);
    EXPECT_EQ(m_dll.readSync(m_context, got.data()), kCddaErrNotCopying);
}

TEST_F(CddaDllTest, PlayingAStretchEndsWithStatus525)
{
    if (waveOutGetNumDevs() == 0)
        GTEST_SKIP() << "no sound output";
    Open(0);
    // A third of a second from the second track.
    ASSERT_EQ(m_dll.play(m_context, m_dll.frameToMsf(450 + 150), m_dll.frameToMsf(25)), kCddaOk);
    EXPECT_EQ(m_dll.status(m_context), kCddaStatusPlaying);
    // 25 frames at 75 a second last about 333 ms. The lower bound of 250 leaves room for the
    // coarse steps of GetTickCount, and the 5000 keeps a play that never ends from hanging the
    // test.
    const DWORD start = GetTickCount();
    while (m_dll.status(m_context) != kCddaStatusPlayDone && GetTickCount() - start < 5000)
        Sleep(20);
    EXPECT_EQ(m_dll.status(m_context), kCddaStatusPlayDone);
    EXPECT_EQ(m_dll.msfToFrame(m_dll.position(m_context)), 450 + 150 + 25);
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_EQ(m_dll.stop(m_context), kCddaOk);
    EXPECT_EQ(m_dll.status(m_context), kCddaStatusIdle);
}

TEST_F(CddaDllTest, APausedPlayHoldsItsPositionUntilResumed)
{
    if (waveOutGetNumDevs() == 0)
        GTEST_SKIP() << "no sound output";
    Open(0);
    // 60 frames last 800 ms, so the pause after about 200 ms falls well inside the stretch.
    ASSERT_EQ(m_dll.play(m_context, m_dll.frameToMsf(150), m_dll.frameToMsf(60)), kCddaOk);
    Sleep(200);
    ASSERT_EQ(m_dll.pause(m_context), kCddaOk);
    EXPECT_EQ(m_dll.status(m_context), kCddaStatusPaused);
    // Gives the position time to settle before it is noted. Had the play gone on, the 400 ms after
    // that would have moved it by some 30 frames.
    Sleep(100);
    const LONG held = m_dll.msfToFrame(m_dll.position(m_context));
    Sleep(400);
    EXPECT_EQ(m_dll.msfToFrame(m_dll.position(m_context)), held);
    EXPECT_LT(held, 150 + 60);
    ASSERT_EQ(m_dll.resume(m_context), kCddaOk);
    const DWORD start = GetTickCount();
    while (m_dll.status(m_context) != kCddaStatusPlayDone && GetTickCount() - start < 5000)
        Sleep(20);
    EXPECT_EQ(m_dll.status(m_context), kCddaStatusPlayDone);
    m_dll.stop(m_context);
}

TEST_F(CddaDllTest, StaleContextsAreRefused)
{
    // A number that init did not hand out. The count answers 0 for it, while the other calls
    // answer an error code; the real context stays open for TearDown.
    CddaContext made = reinterpret_cast<CddaContext>(static_cast<INT_PTR>(0x1234));
    EXPECT_EQ(m_dll.count(made), 0);
    EXPECT_EQ(m_dll.select(made, 0), kCddaErrNoDevice);
    EXPECT_EQ(m_dll.done(made), kCddaErrNoDevice);
}

} // namespace

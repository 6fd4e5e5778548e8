/*
 * Runs the whole CDriveTest on four image drives: one that reads well, one with jitter, one whose
 * image is cut to nothing, and one listed in the settings file. RunTest chooses the drive, starts
 * the test and pumps messages until it ends, while a CProgressWindow on the same thread collects
 * what the test reports. The tests then compare the resulting extraction mode, the order of the
 * progress messages and the errors noted by the host.
 */
#include "engine/core/Engine.h"
#include "engine/drivetest/DriveTest.h"
#include "tests/engine/DiscEnvironment.h"
#include "tests/engine/EngineTestSupport.h"

#include <fstream>

namespace {

using disctest::Host;
using enginetest::PumpUntil;

constexpr LONG kGoodDrive = 0;
constexpr LONG kJitterDrive = 1;
constexpr LONG kUnreadableDrive = 2;
constexpr LONG kConfiguredDrive = 3;
// Ten seconds at 75 frames a second.
constexpr int kTrackFrames = 750;

// A window of the test's thread that keeps the test's progress messages.
class CProgressWindow
{
public:
    CProgressWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &CProgressWindow::Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DriveTestProgress";
        // Each test makes its own window, so from the second one on this call fails because the
        // class exists already. The result is ignored, since the class stays usable.
        RegisterClassA(&windowClass);
        m_window = CreateWindowExA(0, "DriveTestProgress", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CProgressWindow() { DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

    std::vector<LPARAM> progress;
    // Stays 0 until the final message arrives.
    WPARAM over = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Creating the window sends messages before the constructor has stored the pointer, so it
        // is null for those and has to be checked before use.
        auto* self = reinterpret_cast<CProgressWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == kDriveTestProgress)
            self->progress.push_back(lParam);
        if (self && message == kDriveTestOver)
            self->over = wParam;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

class DriveTestTest : public enginetest::UiThreadTest
{
protected:
    static void SetUpTestSuite()
    {
        const std::string dir = disctest::Folder();
        testimage::WriteImage(dir, "good", {{kTrackFrames}, {300}}, 9);
        // A separate image, because one test cuts it; the other three drives share the good one.
        testimage::WriteImage(dir, "bad", {{kTrackFrames}, {300}}, 9);
        disctest::Prepare({{"good.cue"}, {"good.cue", 700}, {"bad.cue"}, {"good.cue"}});
        // The section name has to equal the drive's name. Its number counts from one, so 4 is the
        // drive with index 3.
        std::ofstream(dir + kDriveConfigFile) << "[Cantaro Image Drive 4]\nmode=sync\n";
        Host().SetPrefString("DefEADll", "zeawave.dll");
    }

    void SetUp() override
    {
        UiThreadTest::SetUp();
        Host().ClearReports();
        // The switch is static and outlasts the fixture, so TearDown has to turn it off again.
        CDriveTest::SetTestWindowActive(true);
    }
    void TearDown() override
    {
        CDriveTest::SetTestWindowActive(false);
        UiThreadTest::TearDown();
    }

    LONG RunTest(LONG drive, CProgressWindow& window)
    {
        disctest::UseDrive(drive);
        CDriveTest test(&engine);
        EXPECT_EQ(test.Start(window.Handle()), 1);
        // Waiting with a timeout of 0 only polls, which leaves this thread free to dispatch the
        // window's messages between the checks.
        EXPECT_TRUE(PumpUntil([&] { return test.WaitForEnd(0); }, 120000));
        // The test can end with its last messages still in the queue; they have to reach the
        // window before the caller looks at it.
        enginetest::PumpPending();
        return test.GetResultMode();
    }

    CEngine engine;
};

TEST_F(DriveTestTest, AGoodDriveReadsNormally)
{
    CProgressWindow window;
    EXPECT_EQ(RunTest(kGoodDrive, window), kExtractNormal);
    // The final message carries the mode added to a base value, so even mode 0 would differ from
    // no message at all.
    EXPECT_EQ(window.over, kDriveTestResultBase + kExtractNormal);
    // Fatal, because the comparison below takes the first four entries and would run past a
    // shorter list.
    ASSERT_GE(window.progress.size(), 4u);
    EXPECT_EQ(std::vector<LPARAM>(window.progress.begin(), window.progress.begin() + 4),
              (std::vector<LPARAM>{kProgressOneFrame, kProgressCompareBegins, kProgressSecondRead,
                                   kProgressCompared}));
    // Values from kProgressEncoding upwards belong to the encoding step, which comes after the
    // reads have been compared.
    EXPECT_GE(window.progress.back(), kProgressEncoding);
    EXPECT_TRUE(Host().Errors().empty());
    EXPECT_FALSE(engine.IsPlayWhileRecordingOn());
}

TEST_F(DriveTestTest, AJitteringDriveNeedsSyncReads)
{
    CProgressWindow window;
    EXPECT_EQ(RunTest(kJitterDrive, window), kExtractSync);
}

TEST_F(DriveTestTest, ADriveThatCannotReadIsRecordedFromTheSoundCard)
{
    disctest::UseDrive(kUnreadableDrive);
    // The image goes bad after the disc was seen: its reads fail.
    HANDLE bin =
        CreateFileA((disctest::Folder() + "bad.bin").c_str(), GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(bin, INVALID_HANDLE_VALUE);
    // SetEndOfFile cuts at the file pointer, so moving it to the start leaves an empty file. The
    // image stays cut for the rest of the suite, so no other test can read from this drive.
    SetFilePointer(bin, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(bin);
    CloseHandle(bin);
    CProgressWindow window;
    EXPECT_EQ(RunTest(kUnreadableDrive, window), kExtractAnalog);
    const std::vector<HRESULT> errors = Host().Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), kErrDriveCannotRead), errors.end());
}

TEST_F(DriveTestTest, ADriveInTheSettingsFileIsTakenAtItsWord)
{
    CProgressWindow window;
    // The image is the one that kGoodDrive reads normally, without jitter, so a sync result can
    // only come from the settings file.
    EXPECT_EQ(RunTest(kConfiguredDrive, window), kExtractSync);
    // Neither the one-frame read nor the comparison read anything.
    ASSERT_FALSE(window.progress.empty());
    EXPECT_GE(window.progress.front(), kProgressEncoding);

    CDriveTest test(&engine);
    EXPECT_EQ(test.ReadDriveConfig(kConfiguredDrive, nullptr), S_OK);
    EXPECT_EQ(test.ReadDriveConfig(kGoodDrive, nullptr), E_FAIL);
    EXPECT_FALSE(test.NeedsTest());
    // The good drive has no section, as the failed read above shows, so not every drive is known.
    EXPECT_FALSE(test.AllDrivesKnown());
    disctest::UseDrive(kConfiguredDrive);
    // With -1 no drive is named and the selected one is used, which is why UseDrive comes first.
    // The mode then reaches both the engine and the stored preference.
    EXPECT_EQ(test.ApplyDriveConfig(-1), S_OK);
    EXPECT_EQ(engine.GetExtractMode(), kExtractSync);
    EXPECT_EQ(Host().GetPrefDWORD("ExtractMode", 0), static_cast<DWORD>(kExtractSync));
    engine.SetExtractMode(kExtractNormal);
}

} // namespace

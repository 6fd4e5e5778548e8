// The recording dialogs run modally, as the program runs them; a thread of
// the test plays the user.
#include "dialogs/recording/RecordingDialogs.h"
#include "engine/drivetest/DriveTest.h"
#include "resources/dialogs/RecordingIds.h"
#include "tests/app/WindowDriver.h"
#include "tests/dialogs/prefs/DialogTestEnvironment.h"

#include <commctrl.h>

#include <functional>
#include <thread>

namespace {

using dialogtest::UserPref;

// Waits for the dialog with the caption, lets act work on it from this
// thread and ends there.
class User
{
public:
    // The thread starts here, so a User must be declared before the call that opens the dialog,
    // since that call blocks the test until the dialog closes. The search makes up to 400 tries 50
    // ms apart, about 20 seconds; if no window turns up, act never runs.
    User(const std::string& caption, std::function<void(HWND)> act)
        : m_thread([caption, act = std::move(act)] {
              HWND window = nullptr;
              for (int i = 0; i < 400 && !window; ++i) {
                  window = testsupport::FindOwnWindow(caption);
                  if (!window)
                      Sleep(50);
              }
              if (window) {
                  // The window can be found while its dialog is still filling in its controls; the
                  // pause keeps that from overwriting what act enters.
                  Sleep(100);
                  act(window);
              }
          })
    {}
    // Waits for act to return. Whatever act captures by reference must therefore be declared
    // before the User, so that it is destroyed after the join.
    ~User() { m_thread.join(); }
    User(const User&) = delete;
    User& operator=(const User&) = delete;

private:
    std::thread m_thread;
};

void Press(HWND window, int id)
{
    // Posted, not sent: the command may open a message box or end the dialog, and a send would
    // hold this thread until that was over.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void Type(HWND window, int id, const char* text)
{
    // Sent, so the text is in place before a button press posted after it is handled.
    SendMessageA(GetDlgItem(window, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void Tick(HWND window, int id)
{
    // BM_SETCHECK changes the box without a BN_CLICKED to the dialog, so this works where the
    // dialog reads the box on OK.
    SendMessageA(GetDlgItem(window, id), BM_SETCHECK, BST_CHECKED, 0);
}

class RecordingDialogs : public ::testing::Test
{
protected:
    void SetUp() override { dialogtest::ClearPreferences(); }
};

constexpr char kAdvanced[] = "Advanced CD Recording Options";

TEST_F(RecordingDialogs, AdvancedRecordingStoresNumbersAndTheEmptyOneAsZero)
{
    // Starts FrameEnd at 7, so that the 0 found later must come from the empty field being stored.
    CApp::SetUserPrefDWORD("FrameEnd", 7);
    User user(kAdvanced, [](HWND window) {
        Type(window, IDC_ADV_FRAME_BEGIN, "12");
        Type(window, IDC_ADV_FRAME_END, "");
        Type(window, IDC_ADV_BLOCKS, "16");
        Tick(window, IDC_ADV_FAIL_ON_SYNC);
        Press(window, IDOK);
    });
    EXPECT_EQ(g_app->ShowAdvancedRecordingDialog(nullptr), IDOK);
    EXPECT_EQ(UserPref("FrameBegin", 99), 12u);
    EXPECT_EQ(UserPref("FrameEnd", 99), 0u);
    EXPECT_EQ(g_app->GetNumBlocks(), 16u);
    EXPECT_EQ(UserPref("FailOnSyncErrors", 99), 1u);
}

TEST_F(RecordingDialogs, AdvancedRecordingRefusesBadNumbersAndStaysOpen)
{
    struct Case
    {
        int edit;
        const char* text;
    };
    // A letter after digits, and a read of no blocks.
    const Case cases[] = {{IDC_ADV_FRAME_BEGIN, "12a"}, {IDC_ADV_BLOCKS, "0"}};
    for (const Case& test : cases) {
        // SetUp runs once per test, not per case, so the values stored by the previous case are
        // cleared here.
        dialogtest::ClearPreferences();
        // Written by the user's thread and read by this one before the join, hence atomic.
        std::atomic<bool> stayed{false};
        std::atomic<bool> focused{false};
        User user(kAdvanced, [&](HWND window) {
            Type(window, test.edit, test.text);
            // Watching starts before the press, so the error box cannot come and go unseen.
            testsupport::WindowWatcher error("Error", IDOK);
            Press(window, IDOK);
            EXPECT_TRUE(error.Wait());
            EXPECT_NE(error.Seen().AllText().find("Please enter a number."), std::string::npos);
            // Gives the dialog time to take the focus back after the error box closes.
            Sleep(200);
            stayed = IsWindowVisible(window) != FALSE;
            // Focus belongs to a thread, so it is asked for from the thread that owns the dialog,
            // not from this one.
            GUITHREADINFO info = {sizeof info};
            GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
            focused = info.hwndFocus == GetDlgItem(window, test.edit);
            Press(window, IDCANCEL);
        });
        // The call gives IDOK although Cancel closed the dialog, so the stored values, not the
        // result, show what was taken.
        EXPECT_EQ(g_app->ShowAdvancedRecordingDialog(nullptr), IDOK);
        EXPECT_TRUE(stayed) << test.text;
        EXPECT_TRUE(focused) << test.text;
        EXPECT_EQ(UserPref("SpinUpCD", 99), 99u) << test.text;
    }
    // Looks at the last case, where the blocks field was refused: FrameBegin had already been
    // stored as 0, so the fallback 99 does not appear.
    EXPECT_EQ(UserPref("FrameBegin", 99), 0u) << "the numbers before the bad one stay taken";
}

TEST_F(RecordingDialogs, PriorityMinusOneIsAChoiceAndCancelIsNot)
{
    User choose("Advanced Encoding Options", [](HWND window) {
        // -1 is a valid priority, so cancelling has to be told by the function's return value and
        // not by the number.
        SendMessageA(GetDlgItem(window, IDC_ENCODING_PRIORITY), TBM_SETPOS, TRUE, -1);
        Press(window, IDOK);
    });
    int priority = 2;
    EXPECT_TRUE(ChooseEncoderPriority(nullptr, &priority));
    EXPECT_EQ(priority, -1);
}

TEST_F(RecordingDialogs, TheThumbStandsAtTheGivenPriority)
{
    // Where the thumb's centre lies along the channel, from 0 (left) to 1 (right).
    const struct
    {
        int priority;
        double place;
    } cases[] = {{kPriorityLowest, 0.0}, {0, 0.5}, {kPriorityHighest, 1.0}};
    for (const auto& test : cases) {
        // Lies outside the tolerance of all three places, so a measurement that was never made
        // fails the check.
        double place = -1;
        User look("Advanced Encoding Options", [&place](HWND window) {
            HWND slider = GetDlgItem(window, IDC_ENCODING_PRIORITY);
            RECT channel = {};
            RECT thumb = {};
            SendMessageA(slider, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            SendMessageA(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
            // Both rectangles are in the slider's client coordinates. With a channel from 10 to
            // 210 and a thumb from 105 to 115, the centre is 110 and the place 0.5.
            const double centre = (thumb.left + thumb.right) / 2.0;
            if (channel.right > channel.left)
                place = (centre - channel.left) / (channel.right - channel.left);
            Press(window, IDOK);
        });
        int priority = test.priority;
        EXPECT_TRUE(ChooseEncoderPriority(nullptr, &priority));
        EXPECT_EQ(priority, test.priority);
        // At either end the thumb's own width keeps its centre off the channel's edge, which the
        // tolerance of 0.15 allows for.
        EXPECT_NEAR(place, test.place, 0.15) << "priority " << test.priority;
    }
}

TEST_F(RecordingDialogs, CancelledPriorityChangesNothing)
{
    User cancel("Advanced Encoding Options", [](HWND window) { Press(window, IDCANCEL); });
    int priority = 1;
    EXPECT_FALSE(ChooseEncoderPriority(nullptr, &priority));
    EXPECT_EQ(priority, 1);
}

TEST_F(RecordingDialogs, GenericDriverNoWithDontAskStopsAsking)
{
    User user("Use of Generic CD-ROM Driver", [](HWND window) {
        Tick(window, IDC_GENERIC_DONT_ASK);
        Press(window, IDNO);
    });
    EXPECT_EQ(g_app->ShowGenericDriverDialog(nullptr), IDNO);
    EXPECT_EQ(UserPref("AskGeneric", 1), 0u);
}

TEST_F(RecordingDialogs, DriveTestCancelledWhileWaitingForADisc)
{
    // Stored beforehand to show that a cancelled test leaves the extraction mode as it was.
    CApp::SetPrefDWORD("ExtractMode", 2);
    // There is no drive here: the test asks for a disc, and the user gives up.
    User user("Insert CD", [](HWND window) { Press(window, IDCANCEL); });
    EXPECT_EQ(g_app->RunCdDriveTest(nullptr), 0);
    EXPECT_FALSE(CDriveTest::IsTestWindowActive());
    EXPECT_EQ(UserPref("AskedToTest", 99), 99u);
    EXPECT_EQ(dialogtest::MachinePref("ExtractMode", 0), 2u);
}

TEST_F(RecordingDialogs, PlaybackErrorCanTurnTheNoticeOff)
{
    // Clears the bits first, so that bit 0x01 can only be set by the dialog.
    g_app->SetUIPrefs(0);
    User user("Playback Error", [](HWND window) {
        Tick(window, IDC_PLAYBACK_AUTO_OFF);
        Press(window, IDOK);
    });
    EXPECT_EQ(g_app->ShowPlaybackErrorDialog(nullptr), IDOK);
    EXPECT_EQ(g_app->GetUIPrefs() & 0x01u, 0x01u);
}

TEST_F(RecordingDialogs, SmallSettingsAreWrittenOnOk)
{
    {
        // The inner block joins this user's thread before the next dialog opens.
        User user("AutoStart Prefereneces", [](HWND window) {
            Tick(window, IDC_AUTOSTART_RECORD);
            SendMessageA(GetDlgItem(window, IDC_AUTOSTART_PLAY), BM_SETCHECK, BST_UNCHECKED, 0);
            Press(window, IDOK);
        });
        EXPECT_EQ(g_app->ShowAutoStartDialog(nullptr), IDOK);
    }
    EXPECT_EQ(UserPref("AutoRecord", 0), 1u);
    EXPECT_EQ(UserPref("AutoPlay", 1), 0u);
    {
        User user("Advanced Master Library Preferences", [](HWND window) {
            // The posted click tells the dialog but does not tick the box, and BM_SETCHECK ticks
            // it without telling the dialog; together they stand for a real click.
            Press(window, IDC_LIBRARY_CD_ATTRIBUTES);
            SendMessageA(GetDlgItem(window, IDC_LIBRARY_CD_ATTRIBUTES), BM_SETCHECK, BST_CHECKED,
                         0);
            SendMessageA(GetDlgItem(window, IDC_LIBRARY_TRACK_ATTRIBUTES), BM_SETCHECK,
                         BST_UNCHECKED, 0);
            Press(window, IDOK);
        });
        EXPECT_EQ(g_app->ShowAdvancedLibraryDialog(nullptr), 0);
    }
    EXPECT_EQ(UserPref("UseCDAttributes", 0), 1u);
    {
        User user("How to Play Recordings", [](HWND window) {
            Tick(window, IDC_HOW_TO_PLAY_SKIP);
            Press(window, IDOK);
        });
        // Results differ between these dialogs: after OK, this one gives IDCANCEL, the library
        // dialog 0 and the AutoStart dialog IDOK.
        EXPECT_EQ(g_app->ShowHowToPlayDialog(nullptr), IDCANCEL);
    }
}

} // namespace

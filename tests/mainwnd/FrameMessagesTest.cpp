// Messages that other parts of the program and other programs send the frame.
#include "tests/mainwnd/FrameFixture.h"

#include "mainwnd/FrameMessages.h"

#include "app/CommandLine.h"
#include "library/LibraryNotices.h"
#include "library/db/MusicDatabase.h"
#include "resources/mainwnd/MainWndIds.h"
#include "tests/support/TestEnv.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace frametest {
namespace {

// Sends and posts messages to a live frame and checks what it answers, what its fake pages receive
// and what it refuses. The thread that runs a test also owns the frame, so SendMessage from it is
// a direct call, while posted messages and those from other threads wait until Pump or WaitFor
// serves the queue. Requests about CDs need an open library, which FrameMessagesTest provides
// through this host; the other tests use the plain fixture. The sites menu tests write their
// registry entries before they make the frame.
class OpenLibraryHost : public ILibraryHost
{
public:
    explicit OpenLibraryHost(std::string folder) : m_folder(std::move(folder)) {}
    // The test's scratch folder, so that the database of one test stays apart from those of the
    // others.
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD fallback) override { return fallback; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT) override {}
    // Declines without a dialog, which would hold up a run that nobody watches.
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return CDynString(); }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// Adds an open library with one pending CD to the frame's fixture. The host is a member of this
// class and so is destroyed before the base's database; TearDown therefore closes the database
// while the host still exists.
class FrameMessagesTest : public FrameTest
{
protected:
    // The folder takes its name from the running test. A failed ASSERT leaves only this helper and
    // not the test that called it; m_cd then stays at -1 if no CD was added.
    void OpenLibrary()
    {
        m_host = std::make_unique<OpenLibraryHost>(testsupport::MakeScratchSubdir(
            testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_database.SetHost(m_host.get());
        ASSERT_TRUE(m_database.Open());
        m_cd = m_database.AddCD("03deadbeef");
        ASSERT_GE(m_cd, 0);
        // The mark that GetPendingCdid looks for; without it the request would find no CD.
        m_database.SetCDPending(m_cd, true);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        m_database.Close();
    }

    std::unique_ptr<OpenLibraryHost> m_host;
    // Stays at -1 until OpenLibrary has added the CD.
    int m_cd = -1;
};

// Tries the same requests in three ways: sent by the frame's own thread, sent by another thread,
// and posted. Only the first may read or write through the addresses they carry.
TEST_F(FrameMessagesTest, RegisteredMessagesAnswerTheUiThreadOnly)
{
    MakeFrame();
    OpenLibrary();
    HWND window = m_frame->GetWindowHandle();
    // Windows gives the same number for the same text to whoever registers it, so the name alone
    // is enough to reach the frame's handler.
    const UINT getCdid = RegisterWindowMessageA("GetCdid");
    const UINT getPending = RegisterWindowMessageA("GetPendingCdid");

    char buffer[2000] = {};
    EXPECT_EQ(
        SendMessageA(window, getCdid, static_cast<WPARAM>(m_cd), reinterpret_cast<LPARAM>(buffer)),
        1);
    EXPECT_STREQ(buffer, "03deadbeef");
    int pending = -1;
    EXPECT_EQ(SendMessageA(window, getPending, reinterpret_cast<WPARAM>(&pending), 0), 1);
    EXPECT_EQ(pending, m_cd);

    // The same requests from any other thread, or posted, can carry the
    // addresses of another process: they are not answered, and nothing is written.
    std::memset(buffer, 'x', sizeof buffer);
    pending = -7;
    // Starts at -1, so that the 0 expected below can only be the frame's reply.
    LRESULT fromThread = -1;
    std::atomic<bool> done{false};
    std::thread other([&] {
        fromThread = SendMessageA(window, getCdid, static_cast<WPARAM>(m_cd),
                                  reinterpret_cast<LPARAM>(buffer));
        SendMessageA(window, getPending, reinterpret_cast<WPARAM>(&pending), 0);
        done = true;
    });
    // A message from another thread is delivered only while this one serves its queue. Joining at
    // once would leave the two threads waiting for each other.
    while (!done)
        Pump(5);
    other.join();
    EXPECT_EQ(fromThread, 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(pending, -7);
    // Posted from the frame's own thread, so the thread alone does not decide: the message must
    // also have been sent.
    PostMessageA(window, getPending, reinterpret_cast<WPARAM>(&pending), 0);
    PostMessageA(window, getCdid, 0, static_cast<LPARAM>(1)); // would crash if read
    Pump(50);
    EXPECT_EQ(pending, -7);

    const UINT setPending = RegisterWindowMessageA("SetPendingCdid");
    // Zero as the second parameter takes the mark off. The library then has no pending CD, and the
    // next request returns 0 instead of 1.
    EXPECT_EQ(SendMessageA(window, setPending, static_cast<WPARAM>(m_cd), 0), 1);
    pending = -1;
    EXPECT_EQ(SendMessageA(window, getPending, reinterpret_cast<WPARAM>(&pending), 0), 0);
}

// The frame holds a play request back while its window is disabled, and holds one at most: the
// first stays and a later one is dropped. The fake page's message list shows what was passed on
// and when.
TEST_F(FrameTest, ACommandLinePlayWaitsForAModalDialog)
{
    MakeFrame();
    HWND window = m_frame->GetWindowHandle();
    HWND cd = Page(CPage::kCDPage)->GetWindowHandle();
    (void)cd;
    // A modal dialog disables its owner, so this is all the frame sees of one.
    EnableWindow(window, FALSE);
    SendMessageA(window, WM_CMDLINE_PLAY, 3, 'D');
    SendMessageA(window, WM_CMDLINE_PLAY_REMOTE, 4, 'E'); // dropped: one is held already
    // Long enough for a request that was not held back to reach the page and be seen.
    Pump(300);
    EXPECT_TRUE(Page(CPage::kCDPage)->messages.empty());
    EnableWindow(window, TRUE);
    ASSERT_TRUE(WaitFor([&] { return !Page(CPage::kCDPage)->messages.empty(); }));
    // Goes on pumping after the first arrival, so that a second request that had been kept too
    // would still come in before the count.
    Pump(300);
    // A reference to the page's own list, not a copy, so the message sent further down shows up in
    // it as got[1].
    const auto& got = Page(CPage::kCDPage)->messages;
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, WM_CMDLINE_PLAY);
    EXPECT_EQ(got[0].wParam, 3u);
    // With the window enabled a request goes on at once.
    SendMessageA(window, WM_CMDLINE_PLAY_REMOTE, 5, 'F');
    ASSERT_TRUE(WaitFor([&] { return Page(CPage::kCDPage)->messages.size() == 2; }));
    EXPECT_EQ(got[1].code, WM_CMDLINE_PLAY_REMOTE);
}

// While a command of the frame is still running, further commands that its dialog's loop takes
// from the queue are discarded, but the tray's Record is put off until the command has ended. The
// page's onStop plays the part of the dialog, and its counters tell which requests got through.
TEST_F(FrameTest, ACommandPostedIntoACommandsDialogIsNotRun)
{
    MakeFrame();
    HWND window = m_frame->GetWindowHandle();
    FakePage* page = Page(CPage::kCDPage);
    // Stop and Pause are counted on this page, so it has to be the current one.
    ASSERT_EQ(m_frame->GetCurrentPage(), page);
    int pausesInDialog = -1;
    int recordingsInDialog = -1;
    bool opened = false;
    page->onStop = [&] {
        if (opened)
            return; // a Stop that got through: the dialog opens once
        opened = true;
        // The command's dialog: the window disabled and a loop of its own,
        // which serves what another program posts meanwhile.
        EnableWindow(window, FALSE);
        // A high word of 0 marks a menu command and 1 an accelerator, so both ways of giving a
        // command are tried.
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PLAY_PAUSE, 0), 0);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PLAY_STOP, 1), 0);
        // The tray's Record, which can ask a question of its own.
        PostMessageA(window, WM_ACTION_RECORD, 0, 0);
        Pump(200);
        // Read before the window is enabled again, so the two numbers show what ran during the
        // dialog and not after it.
        pausesInDialog = page->pauses;
        recordingsInDialog = page->recordings;
        EnableWindow(window, TRUE);
    };
    // Posted, so the command starts inside the WaitFor below and the dialog's loop nests in it.
    // The counter leaves -1 only when that loop has ended.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PLAY_STOP, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return pausesInDialog >= 0; }));
    // The callback refers to locals of this test, while the page lives on until the frame goes.
    page->onStop = nullptr;
    EXPECT_EQ(pausesInDialog, 0);
    // Only the outer Stop is counted; a Stop let through by the dialog's loop would have made it
    // 2.
    EXPECT_EQ(page->stops, 1);
    // The tray's request is not lost: it runs once the dialog has closed.
    EXPECT_EQ(recordingsInDialog, 0);
    EXPECT_TRUE(WaitFor([&] { return page->recordings == 1; }));

    // Outside a command the same commands run, the window enabled or not
    // (an import's progress disables it without a command of the frame).
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PLAY_PAUSE, 0), 0);
    ASSERT_TRUE(WaitFor([&] { return page->pauses == 1; }));
    EnableWindow(window, FALSE);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(ID_PLAY_STOP, 1), 0);
    // The result is kept and checked later, so that the window is enabled again whether the
    // command ran or not.
    const bool ran = WaitFor([&] { return page->stops == 2; });
    EnableWindow(window, TRUE);
    EXPECT_TRUE(ran);
}

// Sends two library notices and three tray actions. The track notice and Eject are expected at
// each of the three pages, Play at the CD page, and the Library action shows in the navigation
// bar.
TEST_F(FrameTest, NoticesGoOnToThePagesAndActionsToTheirPages)
{
    MakeFrame();
    HWND window = m_frame->GetWindowHandle();
    SendMessageA(window, WM_LIBRARY_TRACK_ADDED, 12, 0);
    SendMessageA(window, WM_GROUPING_CHANGED, 1, 0);
    SendMessageA(window, WM_ACTION_EJECT, 0, 0);
    SendMessageA(window, WM_ACTION_PLAY, 0, 0);
    SendMessageA(window, WM_ACTION_LIBRARY, 0, 0);
    Pump();
    for (int slot = 0; slot < 3; ++slot) {
        const auto& got = Page(slot)->messages;
        ASSERT_FALSE(got.empty()) << slot;
        EXPECT_EQ(got[0].code, WM_LIBRARY_TRACK_ADDED);
        EXPECT_EQ(got[0].wParam, 12u);
        EXPECT_EQ(Page(slot)->ejects, 1) << slot;
    }
    // The added track and the changed grouping, one message each.
    EXPECT_EQ(Page(CPage::kLibraryPage)->messages.size(), 2u);
    EXPECT_EQ(Page(CPage::kCDPage)->plays, 1);
    EXPECT_EQ(m_frame->GetNavBar().GetSelectedIndex(), CPage::kLibraryPage);
}

// The library page is selected first, so a handler tied to the CD page would be caught: each
// counter must be 1 in that slot and 0 in the other two.
TEST_F(FrameTest, TransportActionsReachTheCurrentPageOnly)
{
    MakeFrame();
    m_frame->SelectPage(CPage::kLibraryPage);
    HWND window = m_frame->GetWindowHandle();
    for (UINT action : {WM_ACTION_PAUSE, WM_ACTION_NEXT, WM_ACTION_PREV, WM_ACTION_STOP})
        SendMessageA(window, action, 0, 0);
    Pump();
    for (int slot = 0; slot < 3; ++slot) {
        const int expected = slot == CPage::kLibraryPage ? 1 : 0;
        EXPECT_EQ(Page(slot)->pauses, expected) << slot;
        EXPECT_EQ(Page(slot)->nextTracks, expected) << slot;
        EXPECT_EQ(Page(slot)->previousTracks, expected) << slot;
        EXPECT_EQ(Page(slot)->stops, expected) << slot;
    }
}

TEST_F(FrameTest, TheTrayAsksWhetherAnythingIsGoingOn)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerRecording, true);
    EXPECT_EQ(m_frame->SendMsg(WM_TRAY_QUERY_ACTIVE), 1);
    // The state at the start is read and not assumed. The stored value must be its opposite:
    // pushed before gives 0, not pushed gives 1.
    const bool shuffle = m_frame->GetButton(kButtonShuffle).IsPushed();
    m_frame->SendMsg(WM_TRAY_TOGGLE_SHUFFLE);
    EXPECT_NE(m_frame->GetButton(kButtonShuffle).IsPushed(), shuffle);
    EXPECT_EQ(UserDword("ShufflePlay"), shuffle ? 0u : 1u);
}

// A path with spaces gets quotes, one that has them already is not quoted twice, and the flag adds
// the /nb switch after the closing quote. No frame is needed.
TEST_F(FrameTest, TheExternalPlayersPathIsQuoted)
{
    EXPECT_EQ(ExternalPlayerCommandLine("C:\\Program Files\\Vell\\player.exe", false),
              "\"C:\\Program Files\\Vell\\player.exe\"");
    EXPECT_EQ(ExternalPlayerCommandLine("\"C:\\Vell\\player.exe\"", true),
              "\"C:\\Vell\\player.exe\" /nb");
}

// Entries are read from SITE1 upwards until a number is missing. SITE4 is not there, so SITE5 is
// never reached, and the separator in SITE3 counts as an entry: three in all.
TEST_F(FrameTest, TheSitesMenuEndsAtTheFirstMissingEntry)
{
    const std::string prefs = "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\";
    RegistrySandbox::SetText(m_sandbox->Classes(), prefs + "SITE1", nullptr, "601;News;0;news");
    RegistrySandbox::SetText(m_sandbox->Classes(), prefs + "SITE2", nullptr,
                             "602;Charts;601;charts");
    RegistrySandbox::SetText(m_sandbox->Classes(), prefs + "SITE3", nullptr, "SEP;;0;");
    RegistrySandbox::SetText(m_sandbox->Classes(), prefs + "SITE5", nullptr, "605;Late;0;late");
    MakeFrame();
    EXPECT_EQ(m_frame->GetSiteCount(), 3);
    HMENU bar = m_frame->GetMainMenu().GetHandle();
    // GetMenuState answers 0xFFFFFFFF for a command that the menu does not hold.
    EXPECT_EQ(GetMenuState(bar, 605, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_NE(GetMenuState(bar, 602, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(bar, 212, MF_BYCOMMAND), 0xFFFFFFFFu) << "the placeholder goes";
}

// Sixty entries without a gap, so only the limit can end the reading.
TEST_F(FrameTest, TheSitesMenuHoldsAtMost49Entries)
{
    const std::string prefs = "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\";
    for (int i = 1; i <= 60; ++i)
        RegistrySandbox::SetText(m_sandbox->Classes(), prefs + "SITE" + std::to_string(i), nullptr,
                                 std::to_string(600 + i) + ";Site;0;page");
    MakeFrame();
    EXPECT_EQ(m_frame->GetSiteCount(), 49);
}

} // namespace
} // namespace frametest

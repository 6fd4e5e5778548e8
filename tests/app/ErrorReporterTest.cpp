// The error reporter with its real dialog, driven as a user would.
#include "app/ErrorReporter.h"
#include "app/ErrorTexts.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "common/Base41.h"
#include "resources/app/AppIds.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/BrowserLog.h"
#include "tests/app/FakePlayer.h"
#include "tests/app/LoopbackServer.h"
#include "tests/app/WindowDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using apptest::FakePlayer;
using testsupport::HttpReply;
using testsupport::LoopbackServer;
using testsupport::WindowWatcher;

constexpr char kCaption[] = "Cantaro";
// As an unsigned decimal this is 2147747015, the ID that the support request must carry in the
// More Info test.
constexpr HRESULT kUnknownImport = static_cast<HRESULT>(0x800404C7L);
constexpr HRESULT kGeneral = static_cast<HRESULT>(0x800404C1L);
constexpr HRESULT kPlayerCode = static_cast<HRESULT>(0x80040386L);

// Reads the expected text straight from the string table of the running executable, past the
// reporter. An unknown id gives an empty string, which the caller must check for, or two empty
// texts would compare as equal.
std::string OwnText(UINT id)
{
    char text[2048] = {};
    LoadStringA(GetModuleHandleA(nullptr), id, text, sizeof text);
    return text;
}

// Turns the part after the question mark back into plain text. Six characters hold four bytes, so
// 12 characters need a buffer of 8; resize then cuts it to the length that the decoder returns.
// Zero bytes at the end are dropped so that searches see text only. An address without a question
// mark gives an empty string.
std::string Decode(const std::string& url)
{
    const size_t mark = url.find('?');
    if (mark == std::string::npos)
        return std::string();
    const std::string text = url.substr(mark + 1);
    std::string bytes(text.size() / 6 * 4, '\0');
    bytes.resize(Base41Decode(text.c_str(), reinterpret_cast<BYTE*>(bytes.data()), text.size()));
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

// Records each code it is told of and, while claim is set, answers nonzero, which keeps the dialog
// away. Release never deletes the object, so it can live on the stack, and count shows whether the
// reporter still holds a reference.
class ClaimingSink final : public IErrorNotification
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = nullptr;
        if (GuidEquals(iid, IID_IErrorNotification) || GuidEquals(iid, IID_IUnknown))
            *out = static_cast<IErrorNotification*>(this);
        if (!*out)
            return E_NOINTERFACE;
        // The caller receives a reference of its own, as COM requires, and has to release it.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }
    LONG STDMETHODCALLTYPE OnError(HRESULT code) override
    {
        seen.push_back(code);
        return claim ? 1 : 0;
    }
    LONG count = 0;
    bool claim = true;
    std::vector<HRESULT> seen;
};

class ErrorReporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ClearPreferences();
        apptest::WriteServices("");
    }
    void TearDown() override
    {
        // The reporter goes first, while the player is still attached to the application. Only
        // after both have let go can the player's reference count be expected to be zero.
        if (m_reporter) {
            m_reporter->Close();
            m_reporter.reset();
        }
        m_playerScope.reset();
        EXPECT_EQ(m_player.count, 0) << "nothing keeps the player";
        // Cleared again because tests may store preferences, as the More Info test does with
        // kPrefSendInfoOnHurl.
        apptest::ClearPreferences();
    }

    // Puts the test's player in the application (before MakeReporter).
    FakePlayer& UsePlayer()
    {
        m_playerScope = std::make_unique<apptest::PlayerScope>(m_player);
        return m_player;
    }

    // A reporter of the test's own, made after the test's services and player.
    CErrorReporter& MakeReporter()
    {
        IErrorReporterControl* control = nullptr;
        EXPECT_EQ(CreateUnknownObjectAs<CErrorReporter>(IID_IErrorReporterControl,
                                                        reinterpret_cast<void**>(&control)),
                  S_OK);
        m_reporter.reset(control);
        VLxWindow owner{};
        EXPECT_EQ(m_reporter->Init(g_app, &owner), S_OK);
        // The reference stays valid until TearDown releases m_reporter or another call replaces
        // it.
        return *static_cast<CErrorReporter*>(control);
    }

    FakePlayer m_player;
    std::unique_ptr<apptest::PlayerScope> m_playerScope;
    ComPtr<IErrorReporterControl> m_reporter;
};

TEST_F(ErrorReporterTest, EveryCodeShowsItsTextInTheDialog)
{
    size_t count = 0;
    const ErrorTextEntry* table = GetErrorTextTable(&count);
    // Guards the loop below, which would pass without checking anything if the table came back
    // empty.
    ASSERT_GE(count, 44u);
    for (size_t i = 0; i < count; ++i) {
        // The watcher must be in place before the report, because it answers the dialog that the
        // report opens. Each code gets a new one.
        WindowWatcher watcher(kCaption, IDC_ERROR_OK);
        EXPECT_EQ(g_app->ReportError(table[i].code), 0);
        ASSERT_TRUE(watcher.Wait()) << std::hex << table[i].code;
        const std::string expected = OwnText(table[i].stringId);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_MESSAGE), expected) << std::hex << table[i].code;
        EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_LABEL),
                  "More information is available at the Ostrane Technical Support Website.");
        EXPECT_TRUE(watcher.Seen().IsItemVisible(IDC_ERROR_MORE_INFO));
        // Without an extra text the dialog has no detail item at all, not just an empty one.
        EXPECT_FALSE(watcher.Seen().HasItem(IDC_ERROR_DETAIL));
    }
}

TEST_F(ErrorReporterTest, TheExtraTextFillsTheMessageAndIsNeverAFormat)
{
    WindowWatcher watcher(kCaption, IDC_ERROR_OK);
    // The extra text holds format specifiers on purpose: it must appear letter for letter and
    // never be interpreted.
    EXPECT_EQ(g_app->ReportErrorText(kUnknownImport, "100%d %s.mp3"), 0);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_MESSAGE),
              "Could not import 100%d %s.mp3. Unknown file type.");
    EXPECT_FALSE(watcher.Seen().HasItem(IDC_ERROR_DETAIL));

    // Only the first %s takes the text and %% shrinks to a single %. The second %s and the %d stay
    // as they are, since there is nothing to fill them with.
    EXPECT_EQ(FillErrorText("a %s b %s c %% %d", "X"), "a X b %s c % %d");
}

TEST_F(ErrorReporterTest, TheLongestTextIsShownWhole)
{
    WindowWatcher watcher(kCaption, IDC_ERROR_OK);
    g_app->ReportErrorText(static_cast<HRESULT>(0x800404D4L), "D:\\Music\\");
    ASSERT_TRUE(watcher.Wait());
    const std::string text = watcher.Seen().Text(IDC_ERROR_MESSAGE);
    // The length and the intact ending together show that no buffer on the way to the dialog cut
    // the text.
    EXPECT_GT(text.size(), 300u);
    EXPECT_TRUE(text.ends_with("\n\nCurrent location: D:\\Music\\")) << text;
}

TEST_F(ErrorReporterTest, ACodeWithoutATextShowsNothing)
{
    // The result tells the cases apart: 0 after a dialog was shown, E_FAIL for a code without a
    // text, and -1 while the program closes.
    EXPECT_EQ(g_app->ReportError(static_cast<HRESULT>(0x80041234L)), static_cast<int>(E_FAIL));
    EXPECT_EQ(testsupport::FindOwnWindow(kCaption), nullptr);
}

TEST_F(ErrorReporterTest, ThePlayersTextIsShownWithTheExtraTextAsDetail)
{
    FakePlayer& player = UsePlayer();
    player.texts[kPlayerCode] = "The player could not reach the page.";
    CErrorReporter& reporter = MakeReporter();
    WindowWatcher watcher(kCaption, IDC_ERROR_OK);
    // When the message comes from the player, the extra text goes to the detail item instead of
    // being filled into the message.
    EXPECT_EQ(reporter.Report(0, kPlayerCode, 0, "detail of it", nullptr), S_OK);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_MESSAGE), "The player could not reach the page.");
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_DETAIL), "detail of it");
}

TEST_F(ErrorReporterTest, ThePlayersErrorsAreShownAsTheProgramsOwn)
{
    FakePlayer& player = UsePlayer();
    // The returned reference is not needed. Init ran with the player in place, and from then on
    // errors that the player raises reach this reporter.
    MakeReporter();
    // E_FAIL of the player is shown as 0x80040381, which the player explains.
    player.texts[static_cast<HRESULT>(0x80040381L)] = "The player failed.";
    WindowWatcher watcher(kCaption, IDC_ERROR_OK);
    player.Report(3, E_FAIL, 0, "more", nullptr);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_MESSAGE), "The player failed.");
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_DETAIL), "more");
}

TEST_F(ErrorReporterTest, ASinkThatClaimsTheErrorOrQuietSuppressesTheDialog)
{
    CErrorReporter& reporter = MakeReporter();
    ClaimingSink sink;
    EXPECT_EQ(reporter.AddErrorSink(static_cast<IErrorNotification*>(&sink)), S_OK);
    // A null sink is accepted and must not disturb the one already added.
    EXPECT_EQ(reporter.AddErrorSink(nullptr), S_OK);
    EXPECT_EQ(reporter.Report(0, kGeneral, 0, nullptr, nullptr), S_OK);
    // The sink is told exactly once, and with the unchanged code.
    EXPECT_EQ(sink.seen, std::vector<HRESULT>{kGeneral});
    EXPECT_EQ(reporter.RemoveErrorSink(static_cast<IErrorNotification*>(&sink)), S_OK);
    // Back at zero, so the reporter gave up every reference it took; the sink is about to leave
    // the stack.
    EXPECT_EQ(sink.count, 0);

    // The sink is already removed, so from here only the quiet flag can hold the dialog back.
    reporter.SetQuiet(TRUE);
    EXPECT_EQ(reporter.Report(0, kGeneral, 0, nullptr, nullptr), S_OK);
    EXPECT_EQ(testsupport::FindOwnWindow(kCaption), nullptr);
}

TEST_F(ErrorReporterTest, NothingIsShownWhileTheProgramCloses)
{
    // The flag is static and outlives this test. It has to be reset below, or later tests would
    // get no dialogs; EXPECT_EQ lets the test go on to that line even when it fails.
    CApp::SetClosing(true);
    EXPECT_EQ(g_app->ReportError(kGeneral), -1);
    CApp::SetClosing(false);
}

TEST_F(ErrorReporterTest, TwoThreadsMayReportTheirFirstErrorsAtOnce)
{
    // An application of its own, which has reported nothing yet; g_app may have been used by
    // earlier tests, and then its first report is past.
    CApp app;
    app.SetAppFolder(g_app->GetAppFolder());
    std::atomic<int> finished{0};
    std::atomic<int> shown{0};
    // Presses OK in whichever dialog is open until both reports have returned. The click is
    // posted, not sent, so this thread does not wait on the dialog's own.
    std::thread closer([&] {
        while (finished < 2) {
            if (HWND dialog = testsupport::FindOwnWindow(kCaption)) {
                Sleep(100);
                if (PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_ERROR_OK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_ERROR_OK))))
                    ++shown;
                // Waits for the window to go, so that one dialog is not clicked and counted twice.
                while (IsWindow(dialog))
                    Sleep(20);
            }
            Sleep(20);
        }
    });
    // Neither report should return -2, so a result that was never stored stands out.
    int results[2] = {-2, -2};
    std::thread first([&] {
        results[0] = app.ReportError(kGeneral);
        ++finished;
    });
    std::thread second([&] {
        results[1] = app.ReportError(kUnknownImport);
        ++finished;
    });
    first.join();
    second.join();
    closer.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(shown, 2);
}

TEST_F(ErrorReporterTest, MoreInfoAsksTheSupportServiceAndTheBrowserGetsItsPage)
{
    testsupport::BrowserLog browser;
    // The answer has no body; the page to open is named in the wkredirect header alone.
    LoopbackServer server([](const std::string&) {
        return HttpReply::Ok("", "wkredirect: http://127.0.0.1:7/help/c7\r\n");
    });
    apptest::WriteServices("support=" + server.Url("/techerror"));
    FakePlayer& player = UsePlayer();
    CErrorReporter& reporter = MakeReporter();
    // sendInfo is both the preference and the index of the round: with 0 the test waits for one
    // request and reads entry 0, with 1 it waits for two and reads entry 1.
    for (DWORD sendInfo : {0u, 1u}) {
        CApp::SetUserPrefDWORD(kPrefSendInfoOnHurl, sendInfo);
        WindowWatcher watcher(kCaption, IDC_ERROR_MORE_INFO);
        EXPECT_EQ(reporter.Report(0, kUnknownImport, 42, "a.mp3", nullptr), S_OK);
        ASSERT_TRUE(watcher.Wait());
        ASSERT_TRUE(server.WaitForRequests(sendInfo + 1, 20000));
        const std::string target = testsupport::RequestTarget(server.Requests()[sendInfo]);
        EXPECT_EQ(target.substr(0, 11), "/techerror?");
        const std::string params = Decode(target);
        EXPECT_EQ(params.substr(0, 28), "ID=2147747015|UC=42|MI=|MU=|") << params;
        for (const char* key : {"|PN=Cantaro|", "|OS=", "|LI=1033"})
            EXPECT_NE(params.find(key), std::string::npos) << key << " in " << params;
        // System information goes only when the user allows it.
        for (const char* key : {"CP=", "|PR=", "|VR=", "|FM=", "|VC=", "|SC=??|SV=??|DR=??"})
            EXPECT_EQ(params.find(key) != std::string::npos, sendInfo != 0)
                << key << " in " << params;
    }
    // The browser was handed the page that sends it on to the answer.
    const std::vector<std::string> opened = browser.WaitForLines(2, 20000);
    // One page for each of the two rounds. The message names the first address the player was sent
    // to, in case the page went there instead.
    ASSERT_EQ(opened.size(), 2u) << (player.Navigated().empty() ? "" : player.Navigated()[0].first);
    for (const std::string& line : opened) {
        EXPECT_NE(line.find("Q5Play.htm"), std::string::npos) << line;
        // The browser got a local page and not the address itself, so the path is turned back into
        // a Windows one and the file is read for its redirect.
        std::ifstream page(testsupport::WindowsPathOfBrowserArgument(line));
        std::stringstream content;
        content << page.rdbuf();
        EXPECT_NE(content.str().find("URL=http://127.0.0.1:7/help/c7"), std::string::npos)
            << content.str();
    }
    EXPECT_TRUE(player.Reported().empty());
}

TEST_F(ErrorReporterTest, MoreInfoOfADeadServerEndsInTheLookupError)
{
    unsigned short deadPort = 0;
    {
        LoopbackServer gone([](const std::string&) { return HttpReply{}; });
        deadPort = gone.Port();
    }
    apptest::WriteServices("support=http://127.0.0.1:" + std::to_string(deadPort) + "/x");
    FakePlayer& player = UsePlayer();
    CErrorReporter& reporter = MakeReporter();
    const ULONGLONG start = GetTickCount64();
    WindowWatcher watcher(kCaption, IDC_ERROR_MORE_INFO);
    reporter.Report(0, kGeneral, 0, nullptr, nullptr);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_LT(GetTickCount64() - start, 30000u);
    // Read without any waiting, so the look-up must be finished, and its failure passed on, by the
    // time Report returns.
    const auto reported = player.Reported();
    ASSERT_EQ(reported.size(), 1u);
    // With a player in place the failure goes to the player, not to a second dialog of the
    // program.
    EXPECT_EQ(reported[0], (std::pair<DWORD, HRESULT>{3, kHurlErrLookupFailed}));
    EXPECT_TRUE(player.Navigated().empty());
}

TEST_F(ErrorReporterTest, MoreInfoWithoutASupportAddressSaysSo)
{
    // Without a player the program's own dialog says it.
    CErrorReporter& reporter = MakeReporter();
    WindowWatcher more(kCaption, IDC_ERROR_MORE_INFO);
    // Report does not return until the second dialog is answered too, so that one has to be
    // handled on another thread.
    std::thread answer([&] {
        more.Wait();
        // Both dialogs have the same caption. The first must be gone before the next watcher
        // starts, or that watcher could pick it up again.
        while (IsWindow(more.Seen().window))
            Sleep(20);
        WindowWatcher notSetUp(kCaption, IDC_ERROR_OK);
        notSetUp.Wait();
        EXPECT_NE(notSetUp.Seen().Text(IDC_ERROR_MESSAGE).find("is not set up"), std::string::npos)
            << notSetUp.Seen().Text(IDC_ERROR_MESSAGE);
    });
    reporter.Report(0, kGeneral, 0, nullptr, nullptr);
    // The thread uses the watcher declared above, so it must end before this function does.
    answer.join();
    EXPECT_TRUE(more.Wait());
}

} // namespace

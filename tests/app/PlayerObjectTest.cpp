// The playback component's player object as the application uses it: its
// navigator opens pages in the browser, its error service hands the
// player's errors to the program's reporter, its registry names the
// component.
#include "app/ErrorReporter.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "common/Base41.h"
#include "resources/app/AppIds.h"
#include "sdk/Playback.h"
#include "sdk/PlayerObject.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/BrowserLog.h"
#include "tests/app/LoopbackServer.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class PlayerObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ClearPreferences();
        apptest::WriteServices("");
        m_module = LoadLibraryA((testsupport::DistDir() + kPlaybackDllName).c_str());
        ASSERT_NE(m_module, nullptr);
        m_create = Bind<PACreatePlayAudioFn>("PACreatePlayAudio");
        m_delete = Bind<PADeletePlayAudioFn>("PADeletePlayAudio");
        auto getPlayer = Bind<PAGetPlayerFn>("PAGetPlayer");
        ASSERT_TRUE(m_create && m_delete && getPlayer);
        ASSERT_EQ(m_create(&m_player), S_OK);
        IUnknown* object = nullptr;
        ASSERT_EQ(getPlayer(m_player, &object), S_OK);
        m_object.reset(object);
        g_app->SetPlayerObject(object);
    }
    void TearDown() override
    {
        if (m_reporter) {
            m_reporter->Close();
            m_reporter.reset();
        }
        g_app->SetPlayerObject(nullptr);
        m_object.reset();
        if (m_player)
            m_delete(m_player);
        apptest::ClearPreferences();
    }

    template <class Function> Function Bind(const char* name)
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }
    template <class Interface> ComPtr<Interface> Ask(REFIID iid)
    {
        Interface* found = nullptr;
        EXPECT_EQ(m_object->QueryInterface(iid, reinterpret_cast<void**>(&found)), S_OK);
        return ComPtr<Interface>(found);
    }

    HMODULE m_module = nullptr;
    PACreatePlayAudioFn m_create = nullptr;
    PADeletePlayAudioFn m_delete = nullptr;
    PlayerHandle m_player = nullptr;
    ComPtr<IUnknown> m_object;
    ComPtr<IErrorReporterControl> m_reporter;
};

TEST_F(PlayerObjectTest, OpenUrlReachesTheBrowserThroughTheRedirectPage)
{
    testsupport::BrowserLog browser;
    ASSERT_EQ(g_app->OpenURL("http://127.0.0.1:9/credits"), S_OK);
    const std::vector<std::string> opened = browser.WaitForLines(1, 20000);
    ASSERT_EQ(opened.size(), 1u);
    std::ifstream page(testsupport::WindowsPathOfBrowserArgument(opened[0]));
    std::stringstream content;
    content << page.rdbuf();
    EXPECT_NE(content.str().find("URL=http://127.0.0.1:9/credits\""), std::string::npos)
        << opened[0] << ": " << content.str();

    ComPtr<IHyperlinkNavigator> navigator = Ask<IHyperlinkNavigator>(IID_IHyperlinkNavigator);
    EXPECT_EQ(navigator->Navigate("javascript:alert(1)", "_ot-default"), E_INVALIDARG);
    EXPECT_EQ(navigator->Navigate("c:\\windows\\notepad.exe", "_ot-default"), E_INVALIDARG);
}

TEST_F(PlayerObjectTest, ThePlayersErrorsReachTheProgramsReporter)
{
    IErrorReporterControl* control = nullptr;
    ASSERT_EQ(CreateUnknownObjectAs<CErrorReporter>(IID_IErrorReporterControl,
                                                    reinterpret_cast<void**>(&control)),
              S_OK);
    m_reporter.reset(control);
    VLxWindow owner{};
    ASSERT_EQ(m_reporter->Init(g_app, &owner), S_OK);

    char expected[512] = {};
    ASSERT_GT(DescribePlaybackError(m_module, kPlayErrFileNotFound, expected, sizeof expected), 0u);
    ComPtr<IErrorReporting> service = Ask<IErrorReporting>(IID_IErrorReporting);
    testsupport::WindowWatcher watcher("Cantaro", IDC_ERROR_OK);
    EXPECT_EQ(
        service->Report(kErrorSeverityError, kPlayErrFileNotFound, 0, "C:\\gone.mp3", nullptr),
        S_OK);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_MESSAGE), expected);
    EXPECT_EQ(watcher.Seen().Text(IDC_ERROR_DETAIL), "C:\\gone.mp3");
}

TEST_F(PlayerObjectTest, TheLookupNamesTheInstalledComponents)
{
    testsupport::LoopbackServer server(
        [](const std::string&) { return testsupport::HttpReply::Ok("no redirect"); });
    apptest::WriteServices("support=" + server.Url("/err"));
    CApp::SetUserPrefDWORD(kPrefSendInfoOnHurl, 1);
    ComPtr<CHurlLookupAction> action = MakeContextAction<CHurlLookupAction>(g_app);
    ASSERT_NE(action, nullptr);
    action->Go();
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string target = testsupport::RequestTarget(server.Requests()[0]);
    const std::string text = target.substr(target.find('?') + 1);
    std::string params(text.size() / 6 * 4, '\0');
    params.resize(Base41Decode(text.c_str(), reinterpret_cast<BYTE*>(params.data()), text.size()));
    EXPECT_NE(params.find("|IC=Cantaro Playback:1.0 |"), std::string::npos) << params;
}

} // namespace

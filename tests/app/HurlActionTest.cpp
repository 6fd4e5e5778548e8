#include "app/HurlAction.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "common/Base41.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/BrowserLog.h"
#include "tests/app/FakePlayer.h"
#include "tests/app/LoopbackServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using apptest::FakePlayer;
using testsupport::HttpReply;
using testsupport::LoopbackServer;

class RecordingSink final : public IHurlCompletionSink
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnActionComplete(HRESULT result) override
    {
        results.push_back(result);
        return S_OK;
    }
    std::vector<HRESULT> results;
};

// The parameter text of an address built by an action: what follows '?',
// back from its base-41 form (zero padding removed).
std::string DecodedParams(const std::string& url)
{
    const size_t mark = url.find('?');
    if (mark == std::string::npos)
        return std::string();
    const std::string text = url.substr(mark + 1);
    std::string bytes(text.size() / 6 * 4, '\0');
    const size_t size =
        Base41Decode(text.c_str(), reinterpret_cast<BYTE*>(bytes.data()), text.size());
    bytes.resize(size);
    while (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The address that the redirect page sends the browser to.
std::string PageTarget(const std::string& pageUrl)
{
    const std::string page = ReadFile(testsupport::WindowsPathOfBrowserArgument(pageUrl));
    const std::string marker = "URL=";
    const size_t at = page.find(marker);
    if (at == std::string::npos)
        return std::string();
    return page.substr(at + marker.size(), page.find('"', at) - at - marker.size());
}

class HurlActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ClearPreferences();
        apptest::WriteServices("");
        m_player.openInBrowser = false;
        m_action = MakeHurlAction();
        ASSERT_NE(m_action, nullptr);
        m_action->SetNavigator(&m_player);
        m_action->SetCompletionSink(&m_sink);
    }
    void TearDown() override
    {
        m_action.reset();
        EXPECT_EQ(m_player.count, 0);
        apptest::ClearPreferences();
    }

    // The address that the last navigation's page sends the browser to.
    std::string LastTarget()
    {
        const auto navigated = m_player.Navigated();
        if (navigated.empty())
            return std::string();
        EXPECT_EQ(navigated.back().second, "_ot-default");
        return PageTarget(navigated.back().first);
    }

    FakePlayer m_player;
    RecordingSink m_sink;
    ComPtr<CHurlAction> m_action;
};

TEST_F(HurlActionTest, BuildsTheAddressFromTheBaseAndTheParameters)
{
    m_action->SetBaseURL("http://example.test/page");
    m_action->Execute();
    EXPECT_EQ(LastTarget(), "http://example.test/page") << "no parameters, no '?'";

    struct Case
    {
        std::vector<std::pair<const char*, const char*>> params;
        size_t encodedLength;
        const char* text;
    };
    const Case cases[] = {
        {{{"ID", "5"}}, 6, "ID=5"},
        {{{"ID", "605"}, {"UC", nullptr}}, 18, "ID=605|UC="},
        {{{"PN", "Cantaro"}, {"OL", "en-US"}}, 30, "PN=Cantaro|OL=en-US"},
    };
    for (const Case& c : cases) {
        m_action->SetBaseURL("http://example.test/page");
        for (const auto& [key, value] : c.params)
            EXPECT_EQ(m_action->AddParam(key, value), S_OK);
        m_action->Execute();
        const std::string target = LastTarget();
        ASSERT_EQ(target.substr(0, 25), "http://example.test/page?");
        EXPECT_EQ(target.size() - 25, c.encodedLength) << c.text;
        EXPECT_EQ(DecodedParams(target), c.text);
    }
    EXPECT_EQ(m_sink.results, std::vector<HRESULT>(4, S_OK));
}

TEST_F(HurlActionTest, AnEmptyKeyIsRefused)
{
    EXPECT_EQ(m_action->AddParam("", "x"), E_FAIL);
    EXPECT_EQ(m_action->AddParam(nullptr, "x"), E_FAIL);
    EXPECT_TRUE(m_action->GetParamText().IsEmpty());
    EXPECT_EQ(m_action->AddNumberParam("ID", 0x800404C7ul), S_OK);
    EXPECT_STREQ(m_action->GetParamText().GetText(), "ID=2147747015");
}

TEST_F(HurlActionTest, OpensOnlyWebAddresses)
{
    for (const char* url :
         {"file:///c:/windows/notepad.exe", "javascript:alert(1)", "", "http://"}) {
        m_sink.results.clear();
        m_action->SetBaseURL(url);
        m_action->Execute();
        EXPECT_EQ(m_sink.results, std::vector<HRESULT>{kHurlErrNoRedirect}) << url;
    }
    EXPECT_TRUE(m_player.Navigated().empty());
}

TEST_F(HurlActionTest, TakesTheRedirectAndTheActionWordFromTheAnswer)
{
    m_action->TakeResponseHeaders({"HTTP/1.0 200 OK", "Content-Type: text/html",
                                   "WKRedirect: http://127.0.0.1/next", "wkaction: play"});
    m_action->OnDone();
    EXPECT_EQ(LastTarget(), "http://127.0.0.1/next");
    EXPECT_EQ(m_sink.results, std::vector<HRESULT>{S_OK});
    EXPECT_TRUE(m_action->WasReset());
}

TEST_F(HurlActionTest, ALookupGoesWhereTheServiceSays)
{
    LoopbackServer server([](const std::string&) {
        return HttpReply::Ok("<html></html>", "wkredirect: http://127.0.0.1:1/answer\r\n");
    });
    m_action->SetBaseURL(server.Url("/lookup").c_str());
    m_action->SetActionWord(kActionLookup);
    m_action->AddParam("ID", "7");
    m_action->Execute();
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string request = server.Requests()[0];
    EXPECT_NE(request.find("Accept: text/html"), std::string::npos) << request;
    EXPECT_EQ(DecodedParams(testsupport::RequestTarget(request)), "ID=7");
    EXPECT_EQ(LastTarget(), "http://127.0.0.1:1/answer");
    EXPECT_EQ(m_sink.results, std::vector<HRESULT>{S_OK});
    // The next use starts again without parameters.
    EXPECT_TRUE(m_action->GetParamText().IsEmpty());
}

TEST_F(HurlActionTest, ADeadOrSlowServiceEndsInAnErrorWithinTheTimeOuts)
{
    HurlTimeouts shortTimeouts;
    shortTimeouts.connectMs = 2000;
    shortTimeouts.receiveMs = 2000;
    shortTimeouts.totalMs = 5000;
    m_action->SetTimeouts(shortTimeouts);
    unsigned short deadPort = 0;
    {
        LoopbackServer gone([](const std::string&) { return HttpReply{}; });
        deadPort = gone.Port();
    }
    LoopbackServer slow([](const std::string&) { return HttpReply::Hang(); });
    LoopbackServer unhelpful([](const std::string&) { return HttpReply::Ok("no header"); });
    LoopbackServer scheming([](const std::string&) {
        return HttpReply::Ok("", "wkredirect: file:///c:/windows/system32/calc.exe\r\n");
    });
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(deadPort) + "/", slow.Url(),
                                   unhelpful.Url(), scheming.Url()}) {
        m_sink.results.clear();
        m_action->SetBaseURL(url.c_str());
        m_action->SetActionWord(kActionLookup);
        const ULONGLONG start = GetTickCount64();
        m_action->Execute();
        EXPECT_LT(GetTickCount64() - start, 8000u) << url;
        EXPECT_EQ(m_sink.results, std::vector<HRESULT>{kHurlErrNoRedirect}) << url;
    }
    EXPECT_TRUE(m_player.Navigated().empty());
}

TEST_F(HurlActionTest, OpenUrlNeedsThePlayersNavigator)
{
    EXPECT_EQ(g_app->OpenURL(nullptr), E_FAIL);
    EXPECT_EQ(g_app->OpenURL("http://example.test/"), E_FAIL);
    apptest::PlayerScope scope(m_player);
    EXPECT_EQ(g_app->OpenURL("http://example.test/credits"), S_OK);
    EXPECT_EQ(LastTarget(), "http://example.test/credits");
}

TEST_F(HurlActionTest, TheSitesPageCarriesTheSiteAndTheStandardParameters)
{
    apptest::WriteServices("sites=http://127.0.0.1:9/sites");
    apptest::PlayerScope scope(m_player);
    EXPECT_EQ(OpenSitesURL(604), S_OK);
    const std::string target = LastTarget();
    ASSERT_EQ(target.substr(0, 25), "http://127.0.0.1:9/sites?") << target;
    const std::string params = DecodedParams(target);
    EXPECT_EQ(params.substr(0, 7), "ID=604|") << params;
    for (const char* key : {"|CS=28800|", "|PN=Cantaro|", "|OS=", "|OL=", "|LP=", "|LI=1033"})
        EXPECT_NE(params.find(key), std::string::npos) << key << " in " << params;
    EXPECT_EQ(params.find("CP="), std::string::npos) << "no system information";
}

TEST_F(HurlActionTest, AServiceWithoutAnAddressSendsNothing)
{
    apptest::PlayerScope scope(m_player);
    EXPECT_EQ(OpenSitesURL(605), S_OK);
    EXPECT_TRUE(m_player.Navigated().empty());
    const auto reported = m_player.Reported();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].second, kHurlErrNotSetUp);
}

TEST_F(HurlActionTest, PlayIsPlayedInThePlayer)
{
    apptest::PlayerScope scope(m_player);
    ComPtr<CHurlSitesAction> action = MakeContextAction<CHurlSitesAction>(g_app);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->OpenInBrowser("http://127.0.0.1/clip.mp3", "play"));
    EXPECT_EQ(m_player.played, std::vector<std::string>{"http://127.0.0.1/clip.mp3"});
    EXPECT_EQ(m_player.started, 1);
    EXPECT_FALSE(action->OpenInBrowser("file:///c:/x.mp3", "play"));
}

} // namespace

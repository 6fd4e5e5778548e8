// The source address of a handed-over file, from a real DDE server and from
// WinINet's real URL cache, and the probe of the name server.
#include "app/BrowserIntegration.h"
#include "app/NameServer.h"
#include "tests/app/LoopbackServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <wininet.h>

#include <atomic>
#include <cstring>
#include <tuple>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A browser on its own thread that answers WWW_QueryURLFile for one file,
// as a real one answers for the files it downloaded.
class FakeBrowser
{
public:
    FakeBrowser(const char* service, std::string answeredItem, std::string answer)
        : m_service(service), m_item(std::move(answeredItem)), m_answer(std::move(answer))
    {
        // The callback has no pointer to its object, so it goes through this static. It is set
        // before the thread starts, and it limits the tests to one FakeBrowser at a time.
        s_self = this;
        m_thread = std::thread([this] { Run(); });
        // Returns once the service name is registered, so a test can ask at once. m_threadId is
        // written before m_ready and can be used from here on.
        while (!m_ready)
            Sleep(10);
    }
    ~FakeBrowser()
    {
        // WM_QUIT ends the message loop, after which the thread itself unregisters the service.
        // s_self is cleared after the join, because a callback may still run until then.
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
        s_self = nullptr;
    }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    std::vector<std::string> Requests()
    {
        // The callback appends on the browser's thread, so the list is copied under the lock.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

private:
    static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA,
                                      ULONG_PTR, ULONG_PTR)
    {
        FakeBrowser* self = s_self;
        if (!self)
            return nullptr;
        // A nonzero result accepts the conversation. Only the probe topic and the query topic are
        // served.
        if (type == XTYP_CONNECT)
            return reinterpret_cast<HDDEDATA>(
                static_cast<INT_PTR>(DdeCmpStringHandles(topic, self->m_probe) == 0 ||
                                     DdeCmpStringHandles(topic, self->m_query) == 0));
        if (type == XTYP_REQUEST && format == CF_TEXT) {
            char text[1024] = {};
            DdeQueryStringA(self->m_instance, item, text, sizeof text, CP_WINANSI);
            {
                std::lock_guard<std::mutex> lock(self->m_lock);
                // Recorded before the item is compared, so refused requests count as well; the
                // long-name test relies on that to see both attempts.
                self->m_requests.push_back(text);
            }
            if (_stricmp(text, self->m_item.c_str()) != 0)
                return nullptr;
            // The extra byte is the terminating zero that CF_TEXT data needs.
            return DdeCreateDataHandle(
                self->m_instance, reinterpret_cast<BYTE*>(self->m_answer.data()),
                static_cast<DWORD>(self->m_answer.size() + 1), 0, item, CF_TEXT, 0);
        }
        return nullptr;
    }

    void Run()
    {
        // A DDE instance belongs to the thread that initialised it and gets its callbacks through
        // that thread's message loop, so set-up, loop and clean-up all stay in this function.
        m_threadId = GetCurrentThreadId();
        DdeInitializeA(&m_instance, Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS, 0);
        HSZ service = DdeCreateStringHandleA(m_instance, m_service, CP_WINANSI);
        m_probe = DdeCreateStringHandleA(m_instance, kBrowserProbeTopic, CP_WINANSI);
        m_query = DdeCreateStringHandleA(m_instance, kBrowserQueryTopic, CP_WINANSI);
        DdeNameService(m_instance, service, nullptr, DNS_REGISTER);
        MSG message;
        // Makes sure the thread has a message queue before m_ready is set. PostThreadMessageA
        // fails for a thread without one, and the destructor's join would then wait forever.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        m_ready = true;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        DdeNameService(m_instance, service, nullptr, DNS_UNREGISTER);
        for (HSZ handle : {service, m_probe, m_query})
            DdeFreeStringHandle(m_instance, handle);
        DdeUninitialize(m_instance);
    }

    static inline FakeBrowser* s_self = nullptr;
    const char* m_service;
    std::string m_item;
    std::string m_answer;
    std::thread m_thread;
    DWORD m_threadId = 0;
    std::atomic<bool> m_ready{false};
    DWORD m_instance = 0;
    HSZ m_probe = nullptr;
    HSZ m_query = nullptr;
    std::mutex m_lock;
    std::vector<std::string> m_requests;
};

// The file has to exist on disk, since the long-name test asks Windows for its short path.
std::string MakeFile(const std::string& name)
{
    const std::string path = testsupport::MakeScratchSubdir("handed") + name;
    std::ofstream(path) << "music";
    return path;
}

TEST(BrowserIntegrationTest, WithoutABrowserNothingIsFound)
{
    EXPECT_FALSE(IsBrowserSetup());
    std::string url = "unchanged";
    EXPECT_FALSE(BrowserFindURL("C:\\x.mp3", url));
    EXPECT_EQ(url, "unchanged");
}

TEST(BrowserIntegrationTest, TheBrowserGivesTheAddressWithoutItsQuotes)
{
    const std::string path = MakeFile("song.mp3");
    // Both the requested item and the answer carry quotes: the item must be sent with them, the
    // address must come back without them.
    FakeBrowser browser("OPERA", "\"" + path + "\"", "\"http://example.test/song.mp3\"");
    EXPECT_TRUE(IsBrowserSetup());
    std::string url;
    ASSERT_TRUE(BrowserFindURL(path.c_str(), url));
    EXPECT_EQ(url, "http://example.test/song.mp3");
    // The first name was answered, so no second request for the long name may follow.
    EXPECT_EQ(browser.Requests().size(), 1u);
}

TEST(BrowserIntegrationTest, AskedByTheLongNameWhenTheGivenNameFindsNothing)
{
    const std::string path = MakeFile("A Rather Long Song Name.mp3");
    char shortPath[MAX_PATH] = {};
    ASSERT_GT(GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath), 0u);
    ASSERT_NE(std::string(shortPath), path) << "the file needs a short name of its own";
    // The folder stays as given; the file's own name is its long one.
    const std::string folder(shortPath, std::strrchr(shortPath, '\\') + 1);
    // Only the long name is answered, so the request for the short one is refused and a second
    // must follow. The answer has no quotes this time and must come through unchanged.
    FakeBrowser browser("NETSCAPE", "\"" + folder + "A Rather Long Song Name.mp3\"",
                        "http://example.test/long.mp3");
    std::string url;
    ASSERT_TRUE(BrowserFindURL(shortPath, url));
    EXPECT_EQ(url, "http://example.test/long.mp3");
    const std::vector<std::string> requests = browser.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], "\"" + std::string(shortPath) + "\"");
}

TEST(BrowserIntegrationTest, FindsTheSourceInTheUrlCache)
{
    const char source[] = "http://127.0.0.1:9/music/cached.mp3";
    char local[MAX_PATH] = {};
    // This call only reserves a local file name. The file must then be written before the commit
    // below ties it to the source address.
    ASSERT_TRUE(CreateUrlCacheEntryA(source, 0, "mp3", local, 0)) << GetLastError();
    std::ofstream(local, std::ios::binary) << "ID3 music";
    FILETIME never = {};
    ASSERT_TRUE(CommitUrlCacheEntryA(source, local, never, never, NORMAL_CACHE_ENTRY, nullptr, 0,
                                     nullptr, nullptr))
        << GetLastError();

    std::string upper = local;
    // The cache holds the path as it was created; the upper-case form must find the same entry, so
    // the search has to ignore case.
    CharUpperA(upper.data());
    std::string url;
    ASSERT_TRUE(FindURLCacheSource(upper.c_str(), url));
    EXPECT_EQ(url, source);
    EXPECT_FALSE(FindURLCacheSource("C:\\not\\cached.mp3", url));
}

class NameServerTest : public ::testing::Test
{
protected:
    static constexpr char kKey[] = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";
    // Registry values outlive the test, so both are left empty for whatever runs next.
    void TearDown() override { SetServers("", ""); }
    // Writes both values each time, so that no case inherits a server from the one before. A
    // failed ASSERT_EQ leaves this helper only, not the test that called it.
    static void SetServers(const char* servers, const char* dhcp)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "NameServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(servers),
                       static_cast<DWORD>(std::strlen(servers) + 1));
        RegSetValueExA(key, "DhcpNameServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(dhcp),
                       static_cast<DWORD>(std::strlen(dhcp) + 1));
        RegCloseKey(key);
    }
};

TEST_F(NameServerTest, TakesTheFirstServerOfAList)
{
    for (const auto& [servers, dhcp, first] :
         {std::tuple<const char*, const char*, const char*>{"10.0.0.1,10.0.0.2", "", "10.0.0.1"},
          {"10.0.0.3 10.0.0.4", "", "10.0.0.3"},
          {" , 10.0.0.5", "", "10.0.0.5"},
          {"", "192.168.1.1 192.168.1.2", "192.168.1.1"}}) {
        SetServers(servers, dhcp);
        EXPECT_EQ(GetNameServer(), first) << servers << " / " << dhcp;
    }
    SetServers("", "");
    EXPECT_EQ(GetNameServer(), "");
    EXPECT_TRUE(IsNameServerReachable()) << "with no name server the look-up proceeds";
}

TEST_F(NameServerTest, ProbesTheServerByTcp)
{
    // The probe needs no more than a TCP connection, so an HTTP server on a free port can stand
    // for the name server. Address and host name must both work.
    testsupport::LoopbackServer server([](const std::string&) { return testsupport::HttpReply{}; });
    EXPECT_TRUE(CheckNameServer("127.0.0.1", server.Port()));
    EXPECT_TRUE(CheckNameServer("localhost", server.Port()));
    unsigned short deadPort = 0;
    {
        // Borrows a port number from a server that is gone at the end of the block, so nothing
        // listens on deadPort when it is probed.
        testsupport::LoopbackServer gone(
            [](const std::string&) { return testsupport::HttpReply{}; });
        deadPort = gone.Port();
    }
    const ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(CheckNameServer("127.0.0.1", deadPort));
    // Puts a limit on the wait: a dead port must be given up within 11 seconds.
    EXPECT_LT(GetTickCount64() - start, 11000u);
    // A connection that cannot even be started (no route to a multicast
    // address) fails at once rather than after the polls.
    const ULONGLONG unroutable = GetTickCount64();
    EXPECT_FALSE(CheckNameServer("224.0.0.1", 53));
    EXPECT_LT(GetTickCount64() - unroutable, 2000u);
    // The .invalid domain is reserved and never resolves, so this covers a failed host look-up;
    // the next line covers an empty server name.
    EXPECT_FALSE(CheckNameServer("no-such-host.invalid", 53));
    EXPECT_FALSE(CheckNameServer("", 53));
}

} // namespace

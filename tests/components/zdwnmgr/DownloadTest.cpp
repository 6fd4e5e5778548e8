// Downloads through a copy of zdwnmgr.dll beside its own components.ini,
// from a loopback server, reported to a window of the test's thread.
#include "common/ComResult.h"
#include "common/PluginDll.h"
#include "common/Unknown.h"
#include "sdk/DownloadManager.h"
#include "tests/app/LoopbackServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Messages from WM_APP upwards belong to the application, so these two cannot be mistaken for a
// system message that reaches the same window.
constexpr UINT kStatusMessage = WM_APP + 36;
constexpr UINT kDoneMessage = WM_APP + 35;
// Has to come back unchanged as lParam with both kinds of message.
constexpr LPARAM kPageCookie = 0x5151;
// Upper limit of a wait, so that a message that never comes fails the test and does not hang it.
constexpr DWORD kWaitMs = 20000;
constexpr char kWindowClass[] = "DownloadTestSink";
constexpr char kTarget[] = "msearch.zip";
constexpr char kPart[] = "~msearch.zip.part";

// What the manager told the test's window.
struct Told
{
    // Filled by the window procedure, which runs on the test's thread even for texts sent from
    // another one, so no lock is needed. cookies grows with both kinds of message: two statuses
    // and one result leave three cookies.
    std::vector<std::string> statuses;
    std::vector<WPARAM> results;
    std::vector<LPARAM> cookies;
};

// Records into the Told that GWLP_USERDATA points to. That pointer is still null while
// CreateWindowA runs, so the creation messages go on to DefWindowProcA; answering them with 0 here
// would make the creation fail.
LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* told = reinterpret_cast<Told*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (told && message == kStatusMessage) {
        // wParam is a pointer to the text. It is copied at once, because nothing promises that the
        // text outlives this call.
        told->statuses.push_back(reinterpret_cast<const char*>(wParam));
        told->cookies.push_back(lParam);
        return 0;
    }
    if (told && message == kDoneMessage) {
        told->results.push_back(wParam);
        told->cookies.push_back(lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A file that cannot be opened reads as an empty string, so a comparison with the expected content
// fails and nothing is thrown. Binary mode keeps line ends and 0x1A bytes as they are.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only the attributes are asked for, so a folder of that name counts as well.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Without signed_ the SIG line is missing altogether, not merely empty. The location goes in as
// given, with %f still in it, since replacing that with the target's name is the manager's work
// under test.
std::string Package(const std::string& target, const std::string& location, bool signed_ = true)
{
    return std::string("<PACKAGE>\r\n") + (signed_ ? "\t<SIG>Cantaro Music Search</SIG>\r\n" : "") +
           "\t<TITLE>msearch.smi</TITLE>\r\n\t<ACTION>update</ACTION>\r\n\t<TARGET>" + target +
           "</TARGET>\r\n\t<SERVER>\r\n\t\t<NAME>Music Search</NAME>\r\n\t\t<LOCATION>" + location +
           "</LOCATION> <!-- %f = filename -->\r\n\t</SERVER>\r\n</PACKAGE>\r\n";
}

// Bytes that no text file has, so that a stray conversion shows.
std::string ArchiveBytes(size_t size)
{
    std::string bytes(size, '\0');
    // The i * 7 part alone repeats after 256 bytes; i / 251 shifts it, so that a lost or doubled
    // block shows too. Byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Gives each test its own folders, its own copy of the component and a hidden window. A test
// writes components.ini, calls Start, then has to pump messages until the result arrives in
// m_told.
class Download : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of both folders, so tests do not find each other's settings or
        // downloads.
        m_folder = testsupport::MakeScratchSubdir(std::string("dl-") + info->name());
        m_target = testsupport::MakeScratchSubdir(std::string("to-") + info->name());
        const std::string dll = m_folder + "zdwnmgr.dll";
        ASSERT_TRUE(
            CopyFileA((testsupport::DistDir() + "zdwnmgr.dll").c_str(), dll.c_str(), FALSE));
        // The copy is loaded, not the file in the build's folder, because the settings are looked
        // up beside the loaded DLL.
        ASSERT_EQ(LoadPluginDll(&m_module, dll.c_str()), S_OK);
        ComPtr<IUnknown> object(PluginCreateObject(m_module));
        ASSERT_TRUE(object);
        IDownloadManager* manager = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IDownloadManager, reinterpret_cast<void**>(&manager)),
                  S_OK);
        m_manager.reset(manager);

        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &SinkProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        // The class is not unregistered again, so from the second test of a process on this call
        // fails and the existing class is used. The window is what gets checked below.
        RegisterClassA(&windowClass);
        // A message-only window is not shown and gets no broadcasts, yet it can be sent and posted
        // to like other windows.
        m_window = CreateWindowA(kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        ASSERT_TRUE(m_window);
        // Has to come before the registrations below, or an early message would find no Told and
        // be dropped.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_told));
        ASSERT_EQ(m_manager->RegisterNotification(kDownloadNotifyStatus, m_window, kStatusMessage,
                                                  kPageCookie),
                  S_OK);
        ASSERT_EQ(m_manager->RegisterNotification(kDownloadNotifyDone, m_window, kDoneMessage,
                                                  kPageCookie),
                  S_OK);
    }
    void TearDown() override
    {
        // The order matters: the manager goes first, which also stops a running download, then the
        // window it reports to, and last the DLL that holds the manager's code. The checks cover a
        // SetUp that gave up halfway.
        m_manager.reset();
        if (m_window)
            DestroyWindow(m_window);
        if (m_module)
            FreePluginDll(m_module);
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // settings are on disk before the next call to the manager. extra follows the [services]
    // section and has to bring its own section header.
    void WriteIni(const std::string& update, const std::string& extra = "")
    {
        std::ofstream(m_folder + "components.ini")
            << "[services]\nupdate=" << update << "   ; the test's server\n"
            << extra;
    }

    // The returned value tells only whether the download was started or refused. How a started one
    // ended comes later with kDoneMessage.
    HRESULT Start(const std::string& package)
    {
        const std::string path = m_folder + "msearch.vqp";
        std::ofstream(path, std::ios::binary) << package;
        return m_manager->StartPackageDownload(path.c_str(), m_target.c_str());
    }

    // Serves this thread's messages, which the download's thread sends its
    // status texts to, until the condition holds.
    template <class Condition> static bool PumpUntil(Condition condition)
    {
        const ULONGLONG start = GetTickCount64();
        while (!condition() && GetTickCount64() - start < kWaitMs)
            Pump(20);
        // Asked once more after the loop, so that a condition met by the last round of messages
        // still counts when the time is up.
        return condition();
    }
    // Returns at once if a result is already there. A test that downloads repeatedly must
    // therefore reset m_told before each Start.
    bool WaitForDone()
    {
        return PumpUntil([this] { return !m_told.results.empty(); });
    }
    static void Pump(DWORD ms)
    {
        // Waits without handles, for messages alone. It wakes at the first one, so ms is the
        // longest wait and not a guaranteed pause.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
        MSG message;
        // Messages sent by another thread are delivered inside PeekMessageA and do not appear in
        // message; the loop body sees just the posted ones.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

    std::string Target() const { return m_target + kTarget; }
    std::string Part() const { return m_target + kPart; }

    HMODULE m_module = nullptr;
    ComPtr<IDownloadManager> m_manager;
    HWND m_window = nullptr;
    // The window keeps the address of this member, so tests clear it by assigning a new Told and
    // the address stays valid.
    Told m_told;
    std::string m_folder;
    std::string m_target;
};

TEST_F(Download, FetchesWhatThePackageNamesFromTheUpdateServer)
{
    const std::string archive = ArchiveBytes(300000);
    testsupport::LoopbackServer server([&](const std::string&) {
        return testsupport::HttpReply{"HTTP/1.0 200 OK\r\nContent-Length: " +
                                          std::to_string(archive.size()) + "\r\n\r\n" + archive,
                                      false};
    });
    WriteIni(server.Url("/svc/version.txt"));
    const std::string port = std::to_string(server.Port());
    // The update address ends in /svc/version.txt, so a relative location is resolved against
    // /svc/, one with a leading slash against the server's root, and a full address stands by
    // itself. "msearch/%f?v=2" thus becomes /svc/msearch/msearch.zip?v=2, with the query kept.
    const std::pair<std::string, std::string> cases[] = {
        {"%f", "/svc/msearch.zip"},
        {"msearch/%f?v=2", "/svc/msearch/msearch.zip?v=2"},
        {"/root/%f", "/root/msearch.zip"},
        {"http://127.0.0.1:" + port + "/whole/%f", "/whole/msearch.zip"},
    };
    size_t requests = 0;
    for (const auto& [location, path] : cases) {
        m_told = Told();
        // Removes the file of the round before, so that the content compared below must come from
        // this download.
        DeleteFileA(Target().c_str());
        ASSERT_EQ(Start(Package(kTarget, location)), S_OK) << location;
        ASSERT_TRUE(WaitForDone()) << location;
        EXPECT_EQ(m_told.results, std::vector<WPARAM>{0}) << location;
        // The server keeps its list over all rounds; the count going up by exactly one shows that
        // a download makes a single request.
        ASSERT_EQ(server.Requests().size(), ++requests);
        EXPECT_EQ(testsupport::RequestTarget(server.Requests().back()), path);
        // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes.
        EXPECT_TRUE(ReadFile(Target()) == archive) << location;
        EXPECT_FALSE(Exists(Part()));
    }
    // m_told was reset in each round, so these are the texts of the last case alone.
    ASSERT_GE(m_told.statuses.size(), 2u);
    EXPECT_EQ(m_told.statuses.front(), "Connecting to 127.0.0.1:" + port + "...");
    EXPECT_EQ(m_told.statuses.back(), "msearch.zip is complete.");
    for (LPARAM cookie : m_told.cookies)
        EXPECT_EQ(cookie, kPageCookie);
}

TEST_F(Download, TheFileTakesItsNameOnlyWhenComplete)
{
    std::ofstream(Target(), std::ios::binary) << "the earlier update";
    // lock guards asked and answer, which the server's handler and the test's thread share. They
    // are declared before the server and so outlive it.
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false;
    bool answer = false;
    testsupport::LoopbackServer server([&](const std::string&) {
        std::unique_lock<std::mutex> hold(lock);
        asked = true;
        // Holds the reply back until the test allows it. The wait gives up the lock, without which
        // the test could neither read asked nor set answer.
        changed.wait(hold, [&] { return answer; });
        return testsupport::HttpReply::Ok("the new update");
    });
    WriteIni(server.Url("/v"));
    ASSERT_EQ(Start(Package(kTarget, "%f")), S_OK);
    // Pumps instead of blocking on the condition variable: the status texts are sent to this
    // thread, and their sender waits until they are handled.
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard<std::mutex> hold(lock);
        return asked;
    }));
    Pump(200);
    EXPECT_EQ(ReadFile(Target()), "the earlier update") << "still downloading";
    EXPECT_TRUE(m_told.results.empty());
    {
        std::lock_guard<std::mutex> hold(lock);
        answer = true;
    }
    changed.notify_all();
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(m_told.results, std::vector<WPARAM>{0});
    EXPECT_EQ(ReadFile(Target()), "the new update");
}

TEST_F(Download, AFailedDownloadLeavesTheEarlierFileAndNoPart)
{
    struct Case
    {
        const char* name;
        testsupport::HttpReply reply;
        HRESULT result;
    };
    // "broken off" promises 5000 bytes and delivers 13. "moved elsewhere" expects a redirect to be
    // reported as a server error, not followed. "too large" is (16 << 20) + 1 = 16777217 bytes,
    // one more than 16 MiB.
    const Case cases[] = {
        {"not found",
         {"HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", false},
         kDownloadErrServer},
        {"moved elsewhere",
         {"HTTP/1.0 302 Found\r\nLocation: http://elsewhere.invalid/\r\n\r\n", false},
         kDownloadErrServer},
        {"broken off",
         {"HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\nonly a little", false},
         kDownloadErrNetwork},
        {"closed unanswered", {"", false}, kDownloadErrNetwork},
        {"no answer in time", testsupport::HttpReply::Hang(), kDownloadErrNetwork},
        {"too large", testsupport::HttpReply::Ok(std::string((16u << 20) + 1, 'z')),
         kDownloadErrTooLarge},
    };
    for (const Case& test : cases) {
        m_told = Told();
        // Written anew for each case, so that a case that damages it does not spoil the next.
        std::ofstream(Target(), std::ios::binary) << "the earlier update";
        testsupport::LoopbackServer server([&](const std::string&) { return test.reply; });
        // The server is new in each round and so is its address. The short timeout lets the
        // unanswered case end well within kWaitMs.
        WriteIni(server.Url("/v"), "[downloads]\ntimeout=1\n");
        ASSERT_EQ(Start(Package(kTarget, "%f")), S_OK) << test.name;
        ASSERT_TRUE(WaitForDone()) << test.name;
        // HRESULT is signed, so in a 64-bit build a failure code widens with its sign bits; the
        // expected value takes the same cast to match.
        EXPECT_EQ(m_told.results, std::vector<WPARAM>{static_cast<WPARAM>(test.result)})
            << test.name;
        EXPECT_EQ(ReadFile(Target()), "the earlier update") << test.name;
        EXPECT_FALSE(Exists(Part())) << test.name;
        ASSERT_FALSE(m_told.statuses.empty());
        EXPECT_NE(m_told.statuses.back().find("msearch.zip"), std::string::npos)
            << m_told.statuses.back();
    }
}

TEST_F(Download, GoesThroughTheProxy)
{
    testsupport::LoopbackServer proxy(
        [](const std::string&) { return testsupport::HttpReply::Ok("through the proxy"); });
    // The .invalid domain never resolves, so the file can arrive only if the request really goes
    // to the proxy.
    WriteIni("http://updates.example.invalid/music/v");
    m_manager->SetUseProxy(TRUE);
    m_manager->SetProxyHost("127.0.0.1");
    m_manager->SetProxyPort(proxy.Port());
    ASSERT_EQ(Start(Package(kTarget, "%f")), S_OK);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(m_told.results, std::vector<WPARAM>{0});
    // A proxy is asked for the full address, not just the path, which is why the server's name
    // shows up in the request target.
    ASSERT_EQ(proxy.Requests().size(), 1u);
    // WinINet names the default port in what it asks a proxy.
    const std::string asked = testsupport::RequestTarget(proxy.Requests()[0]);
    EXPECT_TRUE(asked == "http://updates.example.invalid/music/msearch.zip" ||
                asked == "http://updates.example.invalid:80/music/msearch.zip")
        << asked;
    EXPECT_EQ(ReadFile(Target()), "through the proxy");
}

TEST_F(Download, RefusesAPackageThatReachesElsewhereBeforeSendingAnything)
{
    testsupport::LoopbackServer server(
        [](const std::string&) { return testsupport::HttpReply::Ok("x"); });
    const std::string update = server.Url("/v");
    struct Case
    {
        const char* name;
        std::string package;
        std::string update;
        HRESULT result;
    };
    // In "a user name that hides the server" the text before the @ is login data, so the host is
    // elsewhere.invalid although the address starts like the permitted one. "C:msearch.zip" is
    // relative to the current folder of drive C, and Windows takes CON for a device even with an
    // extension. The last cases show that a missing setting, a missing signature and damage have
    // their own codes.
    const Case cases[] = {
        {"another server", Package(kTarget, "http://elsewhere.invalid/%f"), update,
         kDownloadErrBadSource},
        {"another port",
         Package(kTarget, "http://127.0.0.1:" + std::to_string(server.Port() + 1) + "/%f"), update,
         kDownloadErrBadSource},
        {"a user name that hides the server",
         Package(kTarget,
                 "http://127.0.0.1:" + std::to_string(server.Port()) + "@elsewhere.invalid/%f"),
         update, kDownloadErrBadSource},
        {"server without scheme", Package(kTarget, "//elsewhere.invalid/%f"), update,
         kDownloadErrBadSource},
        {"another scheme", Package(kTarget, "file:///C:/windows/%f"), update,
         kDownloadErrBadSource},
        {"blank in the address", Package(kTarget, "a b/%f"), update, kDownloadErrBadSource},
        {"target in a folder", Package("sub\\msearch.zip", "%f"), update, kDownloadErrBadSource},
        {"target climbing", Package("..\\msearch.zip", "%f"), update, kDownloadErrBadSource},
        {"target with a drive", Package("C:msearch.zip", "%f"), update, kDownloadErrBadSource},
        {"target a device", Package("CON.zip", "%f"), update, kDownloadErrBadSource},
        {"no target", Package("", "%f"), update, kDownloadErrBadSource},
        {"no update address", Package(kTarget, "%f"), "", kDownloadErrNotSetUp},
        {"unsigned package", Package(kTarget, "%f", false), update, kPackageBadSignature},
        {"damaged package", "<PACKAGE>\r\n<SIG>s</SIG>\r\n", update, kPackageErrDamaged},
    };
    for (const Case& test : cases) {
        m_told = Told();
        WriteIni(test.update);
        EXPECT_EQ(Start(test.package), test.result) << test.name;
        // Nothing is pumped here: a refusal is told from within Start, on this very thread, and
        // exactly once.
        EXPECT_EQ(m_told.statuses.size(), 1u) << test.name;
    }
    WriteIni(update);
    EXPECT_EQ(m_manager->StartPackageDownload((m_folder + "absent.vqp").c_str(), m_target.c_str()),
              kErrFileCannotOpen);
    std::ofstream(m_folder + "msearch.vqp", std::ios::binary) << Package(kTarget, "%f");
    // The package itself is good; only the folder to download to does not exist.
    EXPECT_EQ(m_manager->StartPackageDownload((m_folder + "msearch.vqp").c_str(),
                                              (m_target + "absent\\").c_str()),
              kDownloadErrNoFolder);
    EXPECT_EQ(m_manager->RegisterNotification(4, m_window, kDoneMessage, 0), E_INVALIDARG);
    // Gives late messages a chance to arrive, so that the empty lists below mean something. They
    // cover all refusals above, as no result may follow a refused start.
    Pump(100);
    EXPECT_TRUE(m_told.results.empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(Download, OneAtATimeAndAReleasedManagerStopsItsDownload)
{
    testsupport::LoopbackServer server(
        [](const std::string&) { return testsupport::HttpReply::Hang(); });
    WriteIni(server.Url("/v"));
    ASSERT_EQ(Start(Package(kTarget, "%f")), S_OK);
    // The first download has to be under way at the server before the second is tried.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    EXPECT_EQ(Start(Package(kTarget, "%f")), kDownloadErrBusy);
    EXPECT_EQ(m_told.statuses.back(), "A download is already running.");

    const ULONGLONG start = GetTickCount64();
    // Gives up the test's reference while the server still withholds its answer. The release must
    // end the transfer itself and not sit out the network's timeout.
    m_manager.reset();
    EXPECT_LT(GetTickCount64() - start, 5000u);
    // Serves whatever the download's thread may still have sent or posted before it ended.
    Pump(300);
    EXPECT_TRUE(m_told.results.empty()) << "a cancelled download tells nobody";
    EXPECT_FALSE(Exists(Target()));
    EXPECT_FALSE(Exists(Part()));
}

} // namespace

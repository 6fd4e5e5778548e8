// The update engine through its DLL, with a site of the test's own and a
// version file served on loopback.
#include "common/Packer.h"
#include "common/Unknown.h"
#include "common/VersionedDllName.h"
#include "components/filetypescore/FileTypes.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"
#include "tests/app/BrowserLog.h"
#include "tests/app/LoopbackServer.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using testsupport::HttpReply;
using testsupport::LoopbackServer;
using testsupport::WindowWatcher;

constexpr char kCaption[] = "Cantaro Upgrade";
// The snooze is the default value of this key, a day number written as text; see SetSnooze.
constexpr char kSnoozeKey[] =
    "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\TempDisableUpgradeNotif";

// Plays the program that hosts the engine: it names the product, its version and its path, and
// records what the engine reports. Reports can come from the engine's own threads while the test
// reads them, so the two lists are guarded by m_lock and the counters are atomic.
class FakeSite final : public IUpdateSite,
                       public IUpdateProduct,
                       public IUpdateNotice,
                       public IUpdatePlayerCallback
{
public:
    explicit FakeSite(std::string programPath) : m_programPath(std::move(programPath)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = nullptr;
        // Each interface is a separate base with its own pointer, so every branch needs its own
        // cast. IUnknown alone would be ambiguous and is answered through IUpdateSite, which also
        // gives the object one fixed identity.
        if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IUpdateSite))
            *out = static_cast<IUpdateSite*>(this);
        else if (GuidEquals(iid, IID_IUpdateProduct))
            *out = static_cast<IUpdateProduct*>(this);
        else if (GuidEquals(iid, IID_IUpdateNotice))
            *out = static_cast<IUpdateNotice*>(this);
        else if (GuidEquals(iid, IID_IUpdatePlayerCallback))
            *out = static_cast<IUpdatePlayerCallback*>(this);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Lives on the test's stack; the count only shows that the engine lets go.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_count); }

    HRESULT STDMETHODCALLTYPE OnUpdateDone(HRESULT result) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_done.push_back(result);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnUpdateNotice(WPARAM notice) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_notices.push_back(notice);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnComponentRepairEnded() override
    {
        ++m_repairsEnded;
        return S_OK;
    }

    DWORD STDMETHODCALLTYPE GetMajorVersion() override { return 1; }
    DWORD STDMETHODCALLTYPE GetMinorVersion() override { return 0; }
    DWORD STDMETHODCALLTYPE GetRelease() override { return 0; }
    DWORD STDMETHODCALLTYPE GetBuild() override { return 240; }
    HRESULT STDMETHODCALLTYPE GetProductName(char* buffer, DWORD size) override
    {
        return lstrcpynA(buffer, "Cantaro", static_cast<int>(size)) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetDistributionCode(char*, DWORD) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) override
    {
        // Refuses rather than cuts: a path of 20 characters needs a size of at least 21, because
        // the terminator is copied too.
        if (m_programPath.size() + 1 > size)
            return OLE_E_INVALIDRECT;
        std::memcpy(buffer, m_programPath.c_str(), m_programPath.size() + 1);
        return S_OK;
    }
    // There is no main window to offer; the structure is cleared all the same, so the caller never
    // reads stale fields.
    HRESULT STDMETHODCALLTYPE GetMainWindow(UpdateHostWindow* window) override
    {
        *window = {};
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetTitle(char*, DWORD) override { return E_FAIL; }

    // Returns a copy made under the lock, so the test can look through it while the engine goes on
    // reporting.
    std::vector<HRESULT> Done()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_done;
    }
    std::vector<WPARAM> Notices()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_notices;
    }
    int RepairsEnded() const { return m_repairsEnded; }
    LONG References() const { return m_count; }

private:
    std::string m_programPath;
    // Starts at 0 and not at 1, because the test owns the object without a counted reference.
    // After the engine is gone the count must be back at 0.
    std::atomic<LONG> m_count{0};
    std::atomic<int> m_repairsEnded{0};
    std::mutex m_lock;
    std::vector<HRESULT> m_done;
    std::vector<WPARAM> m_notices;
};

// Stores the day until which automatic checks are put off, counted in whole days since 1970; the
// tests use "0" for no snooze. A failed assertion leaves only this function, and the calling test
// runs on.
void SetSnooze(const char* day)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kSnoozeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // A null name writes the key's default value. The size takes in the terminator, as REG_SZ data
    // should.
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(day),
                   static_cast<DWORD>(std::strlen(day) + 1));
    RegCloseKey(key);
}

class UpdateEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A folder named after the running test keeps the files of one test away from those of
        // another.
        m_folder = testsupport::MakeScratchSubdir(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_site = std::make_unique<FakeSite>(m_folder + "Cantbox.exe");
        // The registry value outlives a test, so it is set back here; otherwise a snooze left by
        // an earlier test would silence the automatic checks of this one.
        WriteServices("");
        SetSnooze("0");

        char name[64] = {};
        size_t size = sizeof name;
        ASSERT_GT(MakeVersionedDllName(kUpdateEngineStem, name, &size), 0u);
        m_module = LoadLibraryA((testsupport::DistDir() + kUpdateEngineFolder + name).c_str());
        ASSERT_NE(m_module, nullptr);
        auto create = reinterpret_cast<WKCreateInstanceFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_module, kWKCreateInstanceExport)));
        ASSERT_NE(create, nullptr);
        IUnknown* object = nullptr;
        ASSERT_EQ(create(&object), S_OK);
        IUpdateEngine* engine = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IUpdateEngine, reinterpret_cast<void**>(&engine)),
                  S_OK);
        // The engine pointer from QueryInterface holds its own reference, so the first one can go.
        object->Release();
        m_engine.reset(engine);
        ASSERT_TRUE(m_engine->Init("Ostrane", "Cantaro", 1, 0, m_site.get()));
    }

    void TearDown() override
    {
        // The order matters: letting go of the engine ends its threads and its hold on the site,
        // only then does the count mean anything, and only then may the DLL with their code be
        // unloaded.
        ReleaseEngine();
        EXPECT_EQ(m_site->References(), 0) << "the engine keeps its site";
        FreeLibrary(m_module);
    }

    // Waits for the engine's own threads as it goes.
    void ReleaseEngine() { m_engine.reset(); }

    // Waits until the site has heard of count ended checks.
    bool WaitForDone(size_t count)
    {
        // Gives up after 600 waits of 50 ms, about 30 seconds, so a check that never ends fails
        // the test instead of hanging it.
        for (int tries = 0; tries < 600 && m_site->Done().size() < count; ++tries)
            Sleep(50);
        return m_site->Done().size() >= count;
    }

    // Replaces the whole file. Tests call this after Init and even between two checks, so the
    // engine has to read the address anew for each check. The trailing comment is there to be cut
    // off: with an empty update the line must still count as no address.
    void WriteServices(const std::string& update)
    {
        std::ofstream ini(m_folder + "components.ini");
        ini << "[services]\nupdate=" << update << "   ; the version file\n";
    }

    std::string m_folder;
    std::unique_ptr<FakeSite> m_site;
    HMODULE m_module = nullptr;
    ComPtr<IUpdateEngine> m_engine;
};

TEST_F(UpdateEngineTest, ManualCheckWithoutAnAddressSaysSo)
{
    // The watcher is set up before the check so that it meets the window even while the call is
    // still running.
    WindowWatcher watcher(kCaption, IDOK);
    EXPECT_EQ(m_engine->CheckForUpgrade(TRUE), kUpdateErrNotSetUp);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_NE(watcher.Seen().AllText().find("No upgrade service is set up"), std::string::npos)
        << watcher.Seen().AllText();
}

TEST_F(UpdateEngineTest, AutomaticCheckWithoutAnAddressIsSilent)
{
    EXPECT_EQ(m_engine->RunAutomaticCheck(), S_OK);
    // Letting go of the engine waits for its threads, so the empty lists below mean that nothing
    // was reported, not that it was too early to look.
    ReleaseEngine();
    EXPECT_TRUE(m_site->Done().empty());
    EXPECT_TRUE(m_site->Notices().empty());
    EXPECT_EQ(testsupport::FindOwnWindow(kCaption), nullptr);
}

TEST_F(UpdateEngineTest, ManualCheckTellsOfANewerVersionAndOpensItsPage)
{
    // Has to be in place before the check, which opens the page once the window is answered with
    // OK.
    testsupport::BrowserLog browser;
    LoopbackServer server([&](const std::string&) {
        return HttpReply::Ok("version=1.0.0.241\npage=http://127.0.0.1:9/cantaro\n");
    });
    WriteServices(server.Url("/version.txt"));

    WindowWatcher watcher(kCaption, IDOK);
    EXPECT_EQ(m_engine->CheckForUpgrade(TRUE), kUpdateNewerVersion);
    ASSERT_TRUE(watcher.Wait());
    const std::string text = watcher.Seen().AllText();
    EXPECT_NE(text.find("1.0.0.241"), std::string::npos) << text;
    EXPECT_NE(text.find("1.0.0.240"), std::string::npos) << text;
    // One request only: the engine fetches the version file and leaves the page to the browser.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(testsupport::RequestTarget(server.Requests()[0]), "/version.txt");

    const std::vector<std::string> opened = browser.WaitForLines(1, 20000);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://127.0.0.1:9/cantaro");
}

// Runs one engine through four replies, each from a server with an address of its own. The 404
// reply carries version=9 in its body, which would be newer, so the result shows that the status
// decides before the body is read.
TEST_F(UpdateEngineTest, ManualCheckAnswersEveryOutcome)
{
    struct Case
    {
        const char* reply;
        HRESULT result;
        const char* said;
    };
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\nversion=1.0.0.240\n", S_FALSE, "is up to date"},
        {"HTTP/1.0 200 OK\r\n\r\nversion=0.9\n", S_FALSE, "is up to date"},
        {"HTTP/1.0 404 Not Found\r\n\r\nversion=9\n", kUpdateErrBadReply, "answered 404"},
        {"HTTP/1.0 200 OK\r\n\r\n<html>hello</html>", kUpdateErrBadReply, "not a version file"},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const std::string&) { return HttpReply{c.reply, false}; });
        WriteServices(server.Url());
        WindowWatcher watcher(kCaption, IDOK);
        EXPECT_EQ(m_engine->CheckForUpgrade(TRUE), c.result) << c.reply;
        ASSERT_TRUE(watcher.Wait());
        EXPECT_NE(watcher.Seen().AllText().find(c.said), std::string::npos)
            << watcher.Seen().AllText();
    }
}

TEST_F(UpdateEngineTest, AutomaticCheckTellsTheTrayOfANewerVersionOnce)
{
    LoopbackServer server(
        [&](const std::string&) { return HttpReply::Ok("version=1.2\npage=https://x.test/\n"); });
    WriteServices(server.Url());
    IUpdateManager* manager = nullptr;
    ASSERT_EQ(m_engine->QueryInterface(IID_IUpdateManager, reinterpret_cast<void**>(&manager)),
              S_OK);
    // Quiet: no window, the tray program hears of it.
    EXPECT_EQ(manager->StartAutomaticCheck(nullptr, TRUE), S_OK);
    ASSERT_TRUE(server.WaitForRequests(1, 20000));
    // A second check of the session does not tell of the same version again.
    for (int tries = 0; tries < 400 && manager->StartAutomaticCheck(nullptr, TRUE) != S_OK; ++tries)
        Sleep(50);
    ASSERT_TRUE(server.WaitForRequests(2, 20000));
    // This reference also keeps the engine alive. If it were still held, ReleaseEngine would not
    // be the last release and would not wait for the threads.
    manager->Release();
    ReleaseEngine();
    // Two requests reached the server, yet there is exactly one notice.
    EXPECT_EQ(m_site->Notices(), std::vector<WPARAM>{kUpdateNoticeNewVersion});
    const std::vector<HRESULT> done = m_site->Done();
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done[0], kUpdateNewerVersion);
}

TEST_F(UpdateEngineTest, AutomaticCheckHonoursTheSnooze)
{
    LoopbackServer server([&](const std::string&) { return HttpReply::Ok("version=9\n"); });
    WriteServices(server.Url());
    // Whole days since 1970, as 86400 seconds make a day: a time of 1700000000 gives day 19675,
    // and the snooze below then runs to day 19687.
    const long today = static_cast<long>(std::time(nullptr) / 86400);
    SetSnooze(std::to_string(today + 12).c_str());
    EXPECT_EQ(m_engine->RunAutomaticCheck(), S_OK);
    ReleaseEngine();
    // The served version 9 would have been newer, so the silence comes from the snooze and not
    // from the comparison.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(m_site->Done().empty());
}

TEST_F(UpdateEngineTest, ASnoozeTooFarAheadCountsAsNone)
{
    LoopbackServer server([&](const std::string&) { return HttpReply::Ok("version=1.0\n"); });
    WriteServices(server.Url());
    const long today = static_cast<long>(std::time(nullptr) / 86400);
    SetSnooze(std::to_string(today + 45).c_str());
    EXPECT_EQ(m_engine->RunAutomaticCheck(), S_OK);
    EXPECT_TRUE(WaitForDone(1));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(m_site->Done(), std::vector<HRESULT>{S_FALSE});
}

TEST_F(UpdateEngineTest, ADeadServerEndsTheAutomaticCheckQuietlyAndIsRetriedLater)
{
    // A port that nobody listens on any more.
    unsigned short port = 0;
    {
        // The server lives only long enough to be given a port; when the block ends the port is
        // closed again and a connection to it fails.
        LoopbackServer gone([](const std::string&) { return HttpReply{}; });
        port = gone.Port();
    }
    WriteServices("http://127.0.0.1:" + std::to_string(port) + "/v");
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(m_engine->RunAutomaticCheck(), S_OK);
    EXPECT_TRUE(WaitForDone(1));
    // Stricter than the 30 seconds of WaitForDone, so a check that ends but takes too long still
    // fails here.
    EXPECT_LT(GetTickCount64() - start, 25000u);
    EXPECT_EQ(m_site->Done(), std::vector<HRESULT>{kUpdateErrBadReply});
    EXPECT_EQ(testsupport::FindOwnWindow(kCaption), nullptr);

    // The next use of the network tries again.
    LoopbackServer server([&](const std::string&) { return HttpReply::Ok("version=1.0\n"); });
    WriteServices(server.Url());
    EXPECT_EQ(m_engine->OnConnectionUsed(0), S_OK);
    // Done keeps the failed check as its first entry, so the new one is the second.
    EXPECT_TRUE(WaitForDone(2));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(m_site->Done().back(), S_FALSE);
}

TEST_F(UpdateEngineTest, DeclinesARepairRequestWithAMessage)
{
    // The fields are read back in the order they are put in, so the order of these calls is part
    // of the request's format.
    ComPtr<CPacker> packer = MakePacker();
    packer->PutString("Cantaro");
    packer->PutWord16(1);
    packer->PutString("r2oradud");
    packer->PutLong32(0x7FFFFF00);
    packer->PutString("");
    ASSERT_TRUE(packer->MakeText());
    const std::string path = m_folder + "ct1.tmp";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before SubmitRequest opens it. The length is given because the packed text is taken by size,
    // not up to a zero byte.
    std::ofstream(path) << "<ot-update>" << std::string(packer->GetText(), packer->GetTextLength());

    WindowWatcher watcher(kCaption, IDOK);
    EXPECT_EQ(m_engine->SubmitRequest(path.c_str()), kUpdateErrDeclined);
    ASSERT_TRUE(watcher.Wait());
    const std::string text = watcher.Seen().AllText();
    EXPECT_NE(text.find("cannot repair it"), std::string::npos) << text;
    EXPECT_NE(text.find("install Cantaro again"), std::string::npos) << text;
    // Whoever waits for the repair may go on.
    EXPECT_EQ(m_site->RepairsEnded(), 1);
}

TEST_F(UpdateEngineTest, ListsTheBrowsersProxy)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER,
                              "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // These are the current user's real proxy settings; the key stays open to the end so that both
    // values can be deleted again.
    const DWORD enable = 1;
    RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                   sizeof enable);
    const char server[] = "127.0.0.1:3128";
    RegSetValueExA(key, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                   sizeof server);

    IBrowserProxyList* list = nullptr;
    ASSERT_EQ(m_engine->QueryInterface(IID_IBrowserProxyList, reinterpret_cast<void**>(&list)),
              S_OK);
    IBrowserProxyEntry* entry = nullptr;
    ASSERT_EQ(list->GetFirst(&entry), S_OK);
    ASSERT_NE(entry, nullptr);
    BrowserProxy proxy{};
    ASSERT_EQ(entry->GetProxy(&proxy), S_OK);
    EXPECT_EQ(proxy.set, 1u);
    EXPECT_STREQ(reinterpret_cast<const char*>(proxy.host->GetBuffer()), "127.0.0.1");
    EXPECT_EQ(proxy.port, 3128);
    // GetProxy hands out both buffers with a reference for the caller. The bypass buffer is there
    // to be released even though no bypass list was set.
    proxy.host->Release();
    proxy.bypass->Release();
    // Starts as a pointer that is not null, so the check below proves that GetNext wrote the null
    // itself. The end of the list is S_OK with a null entry, not an error.
    IBrowserProxyEntry* next = reinterpret_cast<IBrowserProxyEntry*>(1);
    EXPECT_EQ(entry->GetNext(&next), S_OK);
    EXPECT_EQ(next, nullptr);
    entry->Release();
    list->Release();

    RegDeleteValueA(key, "ProxyEnable");
    RegDeleteValueA(key, "ProxyServer");
    RegCloseKey(key);
}

TEST_F(UpdateEngineTest, ListsTheFileTypesTheProgramHolds)
{
    IFileTypeList* list = nullptr;
    ASSERT_EQ(m_engine->QueryInterface(IID_IFileTypeList, reinterpret_cast<void**>(&list)), S_OK);
    EXPECT_EQ(list->GetCount(), 0);

    const FileType* mp3 = FindFileType(kFileTypeMp3);
    ASSERT_NE(mp3, nullptr);
    // The path has to be the one FakeSite reports as the program's, since the list counts only
    // types held by that program.
    ASSERT_TRUE(ClaimFileType(*mp3, m_folder + "Cantbox.exe"));
    ASSERT_EQ(list->GetCount(), 1);
    IBuffer* name = nullptr;
    ASSERT_EQ(list->GetEntry(0, &name), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(name->GetBuffer()), kFileTypeMp3);
    name->Release();
    // With one entry, index 0 is the last valid one.
    EXPECT_EQ(list->GetEntry(1, &name), E_INVALIDARG);

    EXPECT_TRUE(ReleaseFileType(*mp3));
    // The same list object went from 0 to 1 and back, so it looks at the registrations at each
    // call and keeps no copy from its creation.
    EXPECT_EQ(list->GetCount(), 0);
    list->Release();
}

TEST_F(UpdateEngineTest, InstallsNothing)
{
    WindowWatcher watcher(kCaption, IDOK);
    // The refusal comes both ways, as the result and as a window, so a watcher has to be ready to
    // answer.
    EXPECT_EQ(m_engine->RegisterComponent(nullptr, 1), kUpdateErrDeclined);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_NE(watcher.Seen().AllText().find("does not download or install"), std::string::npos);
}

} // namespace

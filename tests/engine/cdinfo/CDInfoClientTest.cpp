/*
 * Runs disc look-ups through the client and the look-up and network DLLs against an HTTP server on
 * the loopback address. Each test has a scratch folder with copies of the DLLs and a
 * components.ini that names the server and the network state. A test usually starts the server,
 * creates the client, hands it a table of contents and calls Lookup; it then checks the names
 * kept, the code returned or the requests the server recorded. The ini file may be rewritten under
 * a living client, which is expected to follow it.
 */
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/cdinfo/ComponentFolder.h"
#include "engine/cdinfo/LookupOutcome.h"
#include "engine/cdinfo/NetworkCheck.h"

#include "tests/kits/http/LoopbackHttpServer.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

using testsupport::LoopbackHttpServer;
using testsupport::ReceivedRequest;

namespace {

constexpr LONG kFramesPerSecond = 75;
constexpr LONG kFramesPerMinute = 60 * kFramesPerSecond;
// Disc addresses begin two seconds in: 150 frames are 0:02:00.
constexpr LONG kFirstFrame = 150;

// MSF packed as the CD device keeps it: minutes in the lowest byte.
DWORD PackedMsf(LONG frames)
{
    // For 4650 frames the minutes are 4650 / 4500 = 1, the seconds 62 % 60 = 2 and the frames 0,
    // which packs to 0x00000201.
    return static_cast<DWORD>(frames / kFramesPerMinute) |
           static_cast<DWORD>(frames / kFramesPerSecond % 60) << 8 |
           static_cast<DWORD>(frames % kFramesPerSecond) << 16;
}

// The table-of-contents text of a disc, as the CD device writes it.
std::string TocText(const std::vector<LONG>& starts, LONG leadOut)
{
    // The text is a count of two decimal digits and then 18 characters a track: start and length
    // as eight hex digits each, flags as two. One track from 150 to a lead-out at 4650 gives "01",
    // "00000200", "00000001" and "00".
    char part[32];
    std::snprintf(part, sizeof part, "%02d", static_cast<int>(starts.size()));
    std::string text = part;
    for (size_t i = 0; i < starts.size(); ++i) {
        // A track lasts until the next one starts, and the last until the lead-out.
        const LONG end = i + 1 < starts.size() ? starts[i + 1] : leadOut;
        std::snprintf(part, sizeof part, "%08lx%08lx%02x",
                      static_cast<unsigned long>(PackedMsf(starts[i])),
                      static_cast<unsigned long>(PackedMsf(end - starts[i])), 0);
        text += part;
    }
    return text;
}

// Makes tracks of one minute each, laid end to end. Three of them start at frames 150, 4650 and
// 9150, with the lead-out at 13650.
std::string MinuteTracksToc(int count, std::vector<LONG>* startsOut = nullptr)
{
    std::vector<LONG> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(kFirstFrame + i * kFramesPerMinute);
    if (startsOut)
        *startsOut = starts;
    return TocText(starts, kFirstFrame + count * kFramesPerMinute);
}

// Cuts the command out of a request target, up to the next '&', and turns each '+' back into a
// blank. Percent escapes stay as they are, and the target has to contain "cmd=".
std::string DecodedCommand(const std::string& target)
{
    const size_t begin = target.find("cmd=");
    std::string command;
    for (size_t i = begin + 4; i < target.size() && target[i] != '&'; ++i)
        command += target[i] == '+' ? ' ' : target[i];
    return command;
}

// The reply to a CDDB command: a query finds one disc, a read gives names.
std::string Answer(const std::string& command, const std::vector<std::string>& entry)
{
    // Whatever is not a query is answered as a read. The id in the reply is fixed and does not
    // depend on the disc asked for.
    if (command.rfind("cddb query ", 0) == 0)
        return LoopbackHttpServer::Reply(200, "200 jazz 0a0b0c03 x / y\r\n");
    std::string body = "210 jazz 0a0b0c03 CD database entry follows\r\n";
    for (const std::string& line : entry)
        body += line + "\r\n";
    // A line with a lone dot ends a CDDB reply of several lines.
    return LoopbackHttpServer::Reply(200, body + ".\r\n");
}

class CDInfoClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the folder after the running test keeps the tests of this fixture from sharing an
        // ini file or DLLs.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testsupport::MakeScratchSubdir(info->name());
        for (const char* dll : {"zcdinfo.dll", "znetdtct.dll"})
            ASSERT_TRUE(
                CopyFileA((testsupport::DistDir() + dll).c_str(), (m_folder + dll).c_str(), FALSE));
        // Has to come before a client is created, as the DLLs are looked for in this folder.
        SetComponentFolder(m_folder);
    }
    void TearDown() override
    {
        // The client goes first, while the server its abort check may ask still exists. The
        // process-wide network check is released next, and the folder is put back last, so nothing
        // is carried into the next test.
        m_client.reset();
        ReleaseNetworkCheck();
        m_server.reset();
        SetComponentFolder(std::string());
    }

    void Serve(LoopbackHttpServer::Handler handler, const std::string& network = "online",
               const std::string& cdinfoExtra = std::string())
    {
        // The server must be running before the ini file is written, because its address goes into
        // it. cdinfoExtra lands inside the [cdinfo] section and so has to consist of whole lines
        // with their line ends.
        m_server = std::make_unique<LoopbackHttpServer>(std::move(handler));
        WriteIni("[cdinfo]\nserver=" + m_server->BaseUrl() + "/~cddb/cddb.cgi\n" + cdinfoExtra +
                 "[network]\nstate=" + network + "\n");
    }
    // Replaces the whole file, so sections left out of the text are gone afterwards. The temporary
    // stream closes at once, and the next call of the client finds the complete text.
    void WriteIni(const std::string& text) { std::ofstream(m_folder + "components.ini") << text; }
    CCDInfoClient& Client(const char* searchEngine = nullptr)
    {
        // The new client is created before reset releases the old one, so both exist for a moment.
        // The reference returned holds until the next call or TearDown.
        m_client.reset(CCDInfoClient::Create(searchEngine));
        return *m_client;
    }

    // The client is given up through Release, so the unique_ptr must not delete it.
    struct Releaser
    {
        void operator()(CCDInfoClient* client) const { client->Release(); }
    };
    std::string m_folder;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<CCDInfoClient, Releaser> m_client;
};

} // namespace

TEST_F(CDInfoClientTest, LooksUpATableOfContentsTextAndKeepsTheNames)
{
    Serve([](const ReceivedRequest& request) {
        return Answer(DecodedCommand(request.target),
                      {"DTITLE=Miles Davis / Kind of Blue", "DGENRE=jAZZ fusion", "TTITLE0=So What",
                       "TTITLE1=Freddie Freeloader", "TTITLE2=Blue in Green"});
    });
    CCDInfoClient& client = Client();
    ASSERT_TRUE(client.IsAvailable());
    client.SetTOC(MinuteTracksToc(3).c_str());

    ASSERT_EQ(S_OK, client.Lookup(true));
    // The blank before the slash stays with the artist, as stored names have it.
    EXPECT_STREQ("Miles Davis ", client.GetDiscArtist().GetText());
    EXPECT_STREQ("Kind of Blue", client.GetDiscTitle().GetText());
    EXPECT_STREQ("Jazz Fusion", client.GetDiscGenre().GetText());
    ASSERT_EQ(3, client.GetTrackCount());
    // TTITLE lines count from 0 and GetTrackName from 1, so TTITLE0 is track 1 and TTITLE2 track
    // 3. A number past the last track gives an empty text.
    EXPECT_STREQ("So What", client.GetTrackName(1).GetText());
    EXPECT_STREQ("Blue in Green", client.GetTrackName(3).GetText());
    EXPECT_STREQ("", client.GetTrackName(4).GetText());
}

// The disc id goes from the CD device's text through the client and the DLL;
// the ids of discs.txt are libcddb's.
TEST_F(CDInfoClientTest, TheDiscIdOfATableOfContentsTextIsLibcddbs)
{
    Serve(
        [](const ReceivedRequest&) { return LoopbackHttpServer::Reply(200, "202 No match\r\n"); });
    CCDInfoClient& client = Client();
    std::ifstream discs(testsupport::SourceDir() + "tests\\components\\zcdinfo\\discs.txt");
    ASSERT_TRUE(discs.good());
    std::string line;
    size_t checked = 0;
    while (std::getline(discs, line)) {
        // Drops a comment that follows '#'. Without one, find gives npos and substr keeps the
        // whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string expected;
        LONG leadOut = 0;
        // Blank lines and pure comments have no id and lead-out to read and are passed over. The
        // lead-out stands before the track starts in the file.
        if (!(words >> expected >> leadOut))
            continue;
        std::vector<LONG> starts;
        for (LONG start; words >> start;)
            starts.push_back(start);
        SCOPED_TRACE(line);
        client.SetTOC(TocText(starts, leadOut).c_str());
        ASSERT_EQ(kCdInfoNoMatch, client.Lookup(true));
        ++checked;
        // An answer of no match ends the look-up after its query, so there is one request a disc
        // and the last one recorded belongs to this line.
        ASSERT_EQ(checked, m_server->RequestCount());
        const std::string command = DecodedCommand(m_server->Requests().back().target);
        // "cddb query " has 11 characters; with an id of eight digits the first 19 are compared,
        // and the offsets after it are left out.
        EXPECT_EQ("cddb query " + expected, command.substr(0, 11 + expected.size()));
    }
    // Keeps the test from passing when the file holds no usable lines.
    EXPECT_GE(checked, 5u);
}

TEST_F(CDInfoClientTest, Track99GetsItsName)
{
    // Names just the first and the last of the 99 tracks, the most a CD can have; TTITLE98 is
    // track 99.
    Serve([](const ReceivedRequest& request) {
        return Answer(DecodedCommand(request.target), {"TTITLE0=First", "TTITLE98=Last"});
    });
    CCDInfoClient& client = Client();
    client.SetTOC(MinuteTracksToc(99).c_str());
    ASSERT_EQ(S_OK, client.Lookup(true));
    EXPECT_EQ(99, client.GetTrackCount());
    EXPECT_STREQ("First", client.GetTrackName(1).GetText());
    EXPECT_STREQ("Last", client.GetTrackName(99).GetText());
}

TEST_F(CDInfoClientTest, TheCallbackCutsAndShapesWhatTheEngineReports)
{
    // No server is needed: the test calls the callback methods itself, in the place of the engine.
    WriteIni("[network]\nstate=online\n");
    CCDInfoClient& client = Client();
    // Without a slash the whole text is the title and the artist stays empty.
    client.OnArtistAndTitle("Kind of Blue");
    EXPECT_STREQ("", client.GetDiscArtist().GetText());
    EXPECT_STREQ("Kind of Blue", client.GetDiscTitle().GetText());
    // The cut is at the first slash, even inside a name, so "AC" becomes the artist and the second
    // slash stays in the title.
    client.OnArtistAndTitle("AC/DC /   Back in Black");
    EXPECT_STREQ("AC", client.GetDiscArtist().GetText());
    EXPECT_STREQ("DC /   Back in Black", client.GetDiscTitle().GetText());
    client.OnArtistAndTitle(std::string(200, 'a').c_str());
    // A title of 200 characters is cut to 79.
    EXPECT_EQ(79, client.GetDiscTitle().GetLength());

    client.OnGenre("jAZZ fusion");
    // A null genre leaves the one before it in place.
    client.OnGenre(nullptr);
    EXPECT_STREQ("Jazz Fusion", client.GetDiscGenre().GetText());

    // Numbers outside 1 to 99 are dropped and do not raise the count.
    for (LONG number : {0L, 100L, -1L})
        client.OnTrackName(number, "ignored");
    EXPECT_EQ(0, client.GetTrackCount());
    client.OnTrackName(5, "Fifth");
    client.OnTrackName(2, "Second");
    // The count is the highest number reported, not how many names came: 5 and then 2 leave it at
    // 5.
    EXPECT_EQ(5, client.GetTrackCount());
    EXPECT_STREQ("Fifth", client.GetTrackName(5).GetText());
}

TEST_F(CDInfoClientTest, FollowsTheConnectionStateOfTheDetectionDll)
{
    Serve(
        [](const ReceivedRequest& request) {
            return Answer(DecodedCommand(request.target), {"TTITLE0=Song"});
        },
        "offline");
    CCDInfoClient& client = Client();
    client.SetTOC(MinuteTracksToc(1).c_str());
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(IsNetworkConnected());
    EXPECT_EQ(kCdInfoOffline, client.Lookup(true));
    // With a connection required, the look-up ends before the server sees a request.
    EXPECT_EQ(0u, m_server->RequestCount());
    // Offline but not required: the look-up goes ahead.
    EXPECT_EQ(S_OK, client.Lookup(false));

    // The same client has to see the new state. The server path is shorter now, which does not
    // matter, as the handler looks at the command alone.
    WriteIni("[cdinfo]\nserver=" + m_server->BaseUrl() + "/\n[network]\nstate=online\n");
    EXPECT_TRUE(client.IsConnected());
    EXPECT_TRUE(IsNetworkConnected());
    EXPECT_EQ(S_OK, client.Lookup(true));
}

TEST_F(CDInfoClientTest, WithoutItsDllsTheClientIsOfflineAndHasNoEngine)
{
    WriteIni("[network]\nstate=online\n");
    const std::string empty = testsupport::MakeScratchSubdir("no-dlls");
    // This folder says online but has no DLLs, so being offline can come from nothing but the
    // missing detection DLL.
    std::ofstream(empty + "components.ini") << "[network]\nstate=online\n";
    SetComponentFolder(empty);

    CCDInfoClient& client = Client();
    EXPECT_FALSE(client.IsAvailable());
    EXPECT_FALSE(client.IsConnected());
    EXPECT_FALSE(IsNetworkConnected());
    // The connection is checked before the engine: when it is required the answer is offline, and
    // when it is not, the missing engine shows as OLE_E_BLANK.
    EXPECT_EQ(kCdInfoOffline, client.Lookup(true));
    EXPECT_EQ(OLE_E_BLANK, client.Lookup(false));
    EXPECT_FALSE(client.RunEngineAction());
    client.SetProxyHost("ignored"); // settings without an engine do nothing

    // The process-wide check tries again on the next call, and then finds it.
    SetComponentFolder(m_folder);
    EXPECT_TRUE(IsNetworkConnected());
}

// A look-up that fails for want of a connection leaves the CD pending; one
// the server answered settles it.
TEST_F(CDInfoClientTest, OnlyConnectionFailuresLeaveTheCdPending)
{
    // Switches the handler between leaving a request unanswered and answering that there is no
    // match. With timeout=1 in the ini file the unanswered one ends as a time-out.
    std::atomic<bool> silent{true};
    Serve(
        [&](const ReceivedRequest&) {
            if (silent)
                return std::string(LoopbackHttpServer::kHoldConnection);
            return LoopbackHttpServer::Reply(200, "202 No match\r\n");
        },
        "online", "timeout=1\n");
    CCDInfoClient& client = Client();
    client.SetTOC(MinuteTracksToc(2).c_str());

    const HRESULT timedOut = client.Lookup(true);
    EXPECT_EQ(kCdInfoTimedOut, timedOut);
    EXPECT_TRUE(LookupLeavesCdPending(timedOut));

    silent = false;
    const HRESULT unknown = client.Lookup(true);
    EXPECT_EQ(kCdInfoNoMatch, unknown);
    EXPECT_FALSE(LookupLeavesCdPending(unknown));

    WriteIni("[network]\nstate=offline\n");
    EXPECT_TRUE(LookupLeavesCdPending(client.Lookup(true)));
    WriteIni("[cdinfo]\n[network]\nstate=online\n"); // no server set up
    EXPECT_TRUE(LookupLeavesCdPending(client.Lookup(true)));
    // These codes are passed in directly, without a look-up that produces them. Errors of the
    // protocol and a cancelled look-up count as settled, just as a success does.
    for (HRESULT settled : {kCdInfoProtocolError, kCdInfoCancelled, static_cast<HRESULT>(S_OK)})
        EXPECT_FALSE(LookupLeavesCdPending(settled));
}

TEST_F(CDInfoClientTest, TheAbortCheckEndsARunningLookup)
{
    Serve([](const ReceivedRequest&) { return std::string(LoopbackHttpServer::kHoldConnection); });
    CCDInfoClient& client = Client();
    std::atomic<bool> closing{false};
    client.SetAbortCheck([&] {
        // Asks for the end once the server has the request, so the look-up is certain to be under
        // way. The connection is held open, so no answer can end it first.
        if (m_server->RequestCount() > 0)
            closing = true;
        return closing.load();
    });
    client.SetTOC(MinuteTracksToc(2).c_str());
    EXPECT_EQ(E_ABORT, client.Lookup(true));
    EXPECT_TRUE(LookupLeavesCdPending(E_ABORT));
}

TEST_F(CDInfoClientTest, TheRegistryCanNameAnotherLookupDll)
{
    const std::string other = testsupport::MakeScratchSubdir("other-engine");
    const std::string otherDll = other + "zcdinfo.dll";
    // A copy of the same DLL in a second folder; its full path tells which of the two was loaded.
    ASSERT_TRUE(CopyFileA((m_folder + "zcdinfo.dll").c_str(), otherDll.c_str(), FALSE));
    const char* path = "SOFTWARE\\Ostrane\\Cantaro\\Search Engines";
    HKEY user = nullptr;
    HKEY classes = nullptr;
    HKEY engine = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CURRENT_USER, path, &user));
    // The default value of the user's key names the engine to use, and the key of that name under
    // HKEY_CLASSES_ROOT gives the path of its DLL in libpath.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueA(user, nullptr, REG_SZ, "Other", 5));
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_CLASSES_ROOT, path, &classes));
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(classes, "Other", &engine));
    // The size of a REG_SZ value includes the terminating null, hence the 1 added.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(engine, "libpath", 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>(otherDll.c_str()),
                                            static_cast<DWORD>(otherDll.size() + 1)));
    WriteIni("[network]\nstate=online\n");

    // A name that has no key falls back to the default engine of the user.
    for (const char* name : {static_cast<const char*>(nullptr), "Missing", "Other"}) {
        // No name, an unknown name and the right name must all lead to the copied DLL.
        SCOPED_TRACE(name ? name : "(none)");
        CCDInfoClient& client = Client(name);
        EXPECT_TRUE(client.IsAvailable());
        EXPECT_NE(nullptr, GetModuleHandleA(otherDll.c_str()));
        // Releasing the client has to unload the DLL. That also lets the next round prove that its
        // own client loaded it.
        m_client.reset();
        EXPECT_EQ(nullptr, GetModuleHandleA(otherDll.c_str()));
    }

    // The inner key goes first, since RegDeleteKey refuses a key that still has subkeys.
    RegCloseKey(engine);
    RegDeleteKeyA(classes, "Other");
    RegCloseKey(classes);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, path);
    RegCloseKey(user);
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
}

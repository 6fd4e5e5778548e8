/*
 * Runs the CD info engine against a CDDB server on loopback that each test scripts with a function
 * from command to reply. A lookup asks the callback for the table of contents, sends "cddb query",
 * settles on one match and fetches it with "cddb read"; the fixture's callback records what is
 * reported. The tests compare those records, the commands the server saw and the result code.
 * Lookup blocks while a dialog is up, so tests that expect one start a DialogAnswerer first.
 */
#include "tests/components/zcdinfo/CdInfoFixture.h"

#include "tests/support/TestEnv.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

using namespace cdinfotest;

namespace {

constexpr DWORD kWindowWaitMs = 20000;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The reply to "cddb read": the entry and its closing line.
std::string EntryReply(const std::vector<std::string>& fields)
{
    // The category and id in this header stay the same whichever entry was asked for, so a test
    // that expects others shows that they come from the match.
    return "210 jazz 0a0b0c03 CD database entry follows (until terminating `.')\r\n" +
           Lines(fields) + ".\r\n";
}

bool StartsWith(const std::string& text, const std::string& start)
{
    // A text shorter than start compares as different, so no length check is needed.
    return text.compare(0, start.size(), start) == 0;
}

// Waits on its own thread for the engine's dialog and acts on it once.
class DialogAnswerer
{
public:
    // Starts looking at once, so it has to be created before the call that opens the dialog. It
    // gives up after kWindowWaitMs, and then seen stays false.
    explicit DialogAnswerer(std::function<void(HWND)> action)
        : m_thread([this, action] {
              const ULONGLONG start = GetTickCount64();
              while (GetTickCount64() - start < kWindowWaitMs) {
                  // #32770 is the window class of Windows dialogs and message boxes alike, so this
                  // finds the list of matches as well as the box of RunCommand.
                  HWND dialog = FindWindowA("#32770", "CD Info");
                  if (dialog && IsWindowVisible(dialog)) {
                      action(dialog);
                      seen = true;
                      return;
                  }
                  Sleep(20);
              }
          })
    {}
    // Waits for the action to finish, so what it wrote to the test's variables can be read once
    // the answerer's block has ended.
    ~DialogAnswerer() { m_thread.join(); }
    // Declared before m_thread, and so initialised before the thread that sets it can start.
    std::atomic<bool> seen{false};

private:
    std::thread m_thread;
};

// What the code page of this process makes of a text the server sent.
std::string InAnsi(const wchar_t* text)
{
    char buffer[256] = {};
    // Works out the expected text with the code page of the machine, so the test does not depend
    // on a particular one; what the page lacks turns into "?".
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, "?", nullptr);
    return buffer;
}

} // namespace

TEST_F(CdInfoTest, AnExactMatchIsReadWithItsContinuedLinesAndReported)
{
    StartServer([](const std::string& command) {
        if (StartsWith(command, "cddb query "))
            return std::string("200 jazz 0a0b0c03 Miles Davis / Kind of Blue\r\n");
        return EntryReply({"# xmcd", "DISCID=0a0b0c03", "DTITLE=Miles Davis / Kind ",
                           "DTITLE=of Blue", "DYEAR=1959", "DGENRE=jazz fusion", "TTITLE0=So What",
                           "TTITLE1=Freddie Free", "TTITLE1=loader",
                           "TTITLE2=Blue in\\nGreen \\\\ Take 1", "EXTD=", "PLAYORDER="});
    });

    ASSERT_EQ(S_OK, Lookup(DiscOfTracks(3)));

    EXPECT_EQ(1, m_callback.tocRequests);
    // The two DTITLE lines are joined as they stand. The first ends in a space that has to
    // survive, or the title would read "Kindof Blue".
    EXPECT_EQ("Miles Davis / Kind of Blue", m_callback.artistAndTitle);
    EXPECT_EQ("jazz fusion", m_callback.genre);
    // TTITLE numbers start at 0 and track numbers at 1. In the third title the escaped line break
    // becomes a space and the doubled backslash a single one.
    EXPECT_EQ((std::map<LONG, std::string>{
                  {1, "So What"}, {2, "Freddie Freeloader"}, {3, "Blue in Green \\ Take 1"}}),
              m_callback.tracks);
    const std::vector<std::string> commands = Commands();
    // The id 0f00b403 follows from the disc: the tracks start at 2, 62 and 122 seconds, whose
    // digits add up to 2 + 8 + 5 = 15 or 0f; 182 - 2 = 180 seconds of play give 00b4; three tracks
    // give 03.
    ASSERT_EQ(2u, commands.size());
    // Three one-minute tracks from 0:02:00: 182 seconds to the lead-out.
    EXPECT_EQ("cddb query 0f00b403 3 150 4650 9150 182", commands[0]);
    // The read names the category and id from the server's match, not the id computed for the
    // query.
    EXPECT_EQ("cddb read jazz 0a0b0c03", commands[1]);
    const std::string target = m_server->Requests()[0].target;
    EXPECT_EQ("listener+example.invalid+Cantaro+1.0", ArgumentOf(target, "hello"));
    // At protocol level 6 a CDDB server sends its texts in UTF-8.
    EXPECT_EQ("6", ArgumentOf(target, "proto"));
}

TEST_F(CdInfoTest, OfSeveralMatchesTheFirstIsRead)
{
    for (const char* status : {"210 Found exact matches, list follows (until terminating `.')",
                               "211 Found inexact matches, list follows (until terminating `.')"}) {
        SCOPED_TRACE(status);
        StartServer([status](const std::string& command) {
            if (StartsWith(command, "cddb query "))
                return Lines(
                    {status, "rock aaaa0001 First / One", "misc aaaa0002 Second / Two", "."});
            // An entry without DTITLE or DGENRE: the match's title and category stand in.
            return EntryReply({"TTITLE0=Opening"});
        });
        // The callback is shared by both rounds, so without this the second could pass on the
        // records of the first.
        m_callback.ClearRecords();

        // No parent window is set, so the engine does not ask and takes the first match.
        ASSERT_EQ(S_OK, Lookup(DiscOfTracks(2)));
        const std::vector<std::string> commands = Commands();
        ASSERT_EQ(2u, commands.size());
        EXPECT_EQ("cddb read rock aaaa0001", commands[1]);
        EXPECT_EQ("First / One", m_callback.artistAndTitle);
        EXPECT_EQ("rock", m_callback.genre);
        EXPECT_EQ((std::map<LONG, std::string>{{1, "Opening"}}), m_callback.tracks);
    }
}

TEST_F(CdInfoTest, WithAWindowToShowThemTheUserPicksAmongSeveralMatches)
{
    StartServer([](const std::string& command) {
        if (StartsWith(command, "cddb query "))
            return Lines({"211 Found inexact matches, list follows", "rock aaaa0001 First / One",
                          "misc aaaa0002 Second / Two", "jazz aaaa0003 Third / Three", "."});
        // Uses the id from the read command as the track name, so the name reported tells which
        // match was fetched.
        return EntryReply({"TTITLE0=" + command.substr(command.rfind(' ') + 1)});
    });
    HWND window =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    m_engine->SetParentWindow(window);

    {
        DialogAnswerer pickSecond([](HWND dialog) {
            // List positions start at 0, so 1 is the second match. The selection is sent and has
            // taken effect before OK is posted; posting lets this thread go on without waiting for
            // the dialog to close.
            SendDlgItemMessageA(dialog, 1002, LB_SETCURSEL, 1, 0);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, Lookup(DiscOfTracks(1)));
    }
    EXPECT_EQ("aaaa0002", m_callback.tracks[1]);
    EXPECT_EQ("cddb read misc aaaa0002", Commands().back());

    {
        DialogAnswerer cancel([](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_EQ(kCdInfoCancelled, Lookup(DiscOfTracks(1)));
        EXPECT_TRUE(cancel.seen);
    }
    // The program closing while the dialog is up ends it.
    std::atomic<bool> closing{false};
    m_callback.abortWhen = [&] { return closing.load(); };
    {
        DialogAnswerer close([&](HWND) { closing = true; });
        EXPECT_EQ(E_ABORT, Lookup(DiscOfTracks(1)));
    }
    // Query and read for the pick make two, and the cancelled and the aborted lookup add one query
    // each.
    EXPECT_EQ(4u, m_server->RequestCount()); // no read after a cancel or an abort
    // Taken back before the window is destroyed, so the engine is not left with a dead handle.
    m_engine->SetParentWindow(nullptr);
    DestroyWindow(window);
}

TEST_F(CdInfoTest, ADiscTheServerDoesNotKnowIsNoMatch)
{
    struct Case
    {
        const char* query;
        const char* read;
        size_t requests;
    };
    // In the last case the query does find a match and only the read fails, which makes two
    // requests. The title from that match must not be reported either.
    const Case cases[] = {
        {"202 No match for disc ID 0f00b403.\r\n", "", 1},
        {"211 Found inexact matches, list follows\r\n.\r\n", "", 1},
        {"200 rock 0f00b403 Gone / Away\r\n", "401 Specified CDDB entry not found.\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        StartServer([&c](const std::string& command) {
            return std::string(StartsWith(command, "cddb query ") ? c.query : c.read);
        });
        EXPECT_EQ(kCdInfoNoMatch, Lookup(DiscOfTracks(3)));
        EXPECT_EQ(c.requests, m_server->RequestCount());
        EXPECT_TRUE(m_callback.artistAndTitle.empty());
        EXPECT_FALSE(m_callback.genreReported);
        EXPECT_TRUE(m_callback.tracks.empty());
    }
}

TEST_F(CdInfoTest, NamesArriveInTheAnsiCodePageFromUtf8AndFromLatin1)
{
    // The same title in UTF-8 and in Latin-1. In the second, the byte f6 followed by "r" is not
    // valid UTF-8, which marks that line as Latin-1. The Japanese character has no place in
    // Latin-1, so a "?" stands there from the start.
    for (const char* title : {"Bj\xc3\xb6rk / J\xc3\xb3ga \xe6\x97\xa5", "Bj\xf6rk / J\xf3ga ?"}) {
        SCOPED_TRACE(title);
        StartServer([title](const std::string& command) {
            if (StartsWith(command, "cddb query "))
                return std::string("200 misc 12345678 x\r\n");
            return EntryReply({std::string("DTITLE=") + title, "TTITLE0=Caf\xc3\xa9"});
        });
        ASSERT_EQ(S_OK, Lookup(DiscOfTracks(1)));
        // A character that the code page lacks becomes a question mark.
        EXPECT_EQ(InAnsi(L"Bj\u00f6rk / J\u00f3ga ?"), m_callback.artistAndTitle);
        // Each line is read on its own, so one old line spoils no other.
        EXPECT_EQ(InAnsi(L"Caf\u00e9"), m_callback.tracks[1]);
    }
}

TEST_F(CdInfoTest, EveryTrackOfAFullDiscGetsItsNameAndNoOtherIsReported)
{
    StartServer([](const std::string& command) {
        if (StartsWith(command, "cddb query "))
            return std::string("200 misc 12345678 Many / Tracks\r\n");
        std::vector<std::string> fields;
        // Sends 100 names for 99 tracks: TTITLE98 is track 99, and TTITLE99 would be a track 100
        // that the disc does not have.
        for (int i = 0; i <= 99; ++i)
            fields.push_back("TTITLE" + std::to_string(i) + "=Song " + std::to_string(i + 1));
        return EntryReply(fields);
    });
    ASSERT_EQ(S_OK, Lookup(DiscOfTracks(99)));
    ASSERT_EQ(99u, m_callback.tracks.size());
    EXPECT_EQ("Song 1", m_callback.tracks[1]);
    EXPECT_EQ("Song 99", m_callback.tracks[99]);

    // Names for tracks that the disc does not have are not passed on.
    m_callback.tracks.clear();
    ASSERT_EQ(S_OK, Lookup(DiscOfTracks(3)));
    EXPECT_EQ(3u, m_callback.tracks.size());
}

TEST_F(CdInfoTest, ServerFailuresMapToTheirOutcomes)
{
    struct Case
    {
        std::string reply;
        HRESULT expected;
    };
    // The same number can mean different things: 500 as the HTTP status is a server error, while
    // 500 as a CDDB code says that the command was wrong and counts as a protocol error.
    const Case cases[] = {
        {testsupport::LoopbackHttpServer::Reply(500, "Internal Server Error"), kCdInfoServerError},
        {testsupport::LoopbackHttpServer::Reply(404, "Not Found"), kCdInfoServerError},
        {"<html>a web page, not CDDB</html>\r\n", kCdInfoProtocolError},
        {"402 Server error.\r\n", kCdInfoServerError},
        {"403 Database entry is corrupt.\r\n", kCdInfoProtocolError},
        {"409 No handshake.\r\n", kCdInfoProtocolError},
        {"417 Access limit exceeded.\r\n", kCdInfoTooManyRequests},
        {"433 No connections allowed: 10 users allowed, 10 currently active.\r\n",
         kCdInfoTooManyRequests},
        {"500 Command syntax error.\r\n", kCdInfoProtocolError},
        // A category that would add arguments to the read request is refused.
        {"200 rock&cmd=x 12345678 A / B\r\n", kCdInfoProtocolError},
        {"200 rock 1234567z A / B\r\n", kCdInfoProtocolError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        StartServer([&c](const std::string&) { return c.reply; });
        EXPECT_EQ(c.expected, Lookup(DiscOfTracks(2)));
        // Each failure comes in answer to the query, so no read may follow and nothing is tried
        // again.
        EXPECT_EQ(1u, m_server->RequestCount());
        EXPECT_TRUE(m_callback.tracks.empty());
    }
}

TEST_F(CdInfoTest, WithoutAServerOrAWayToItTheLookupCannotConnect)
{
    WriteIni("[cdinfo]\n; no server set up\n");
    EXPECT_EQ(kCdInfoCannotConnect, Lookup(DiscOfTracks(2)));

    // A port where nothing listens.
    {
        // Exists only to be given a port; when the block ends nothing listens there, but the
        // address in the ini file still names it.
        testsupport::LoopbackHttpServer gone(
            [](const testsupport::ReceivedRequest&) { return std::string(); });
        WriteIni("[cdinfo]\nserver=" + gone.BaseUrl() + "/~cddb/cddb.cgi\n");
    }
    EXPECT_EQ(kCdInfoCannotConnect, Lookup(DiscOfTracks(2)));
}

TEST_F(CdInfoTest, ATableOfContentsThatIsMissingOrOutOfOrderIsNotSent)
{
    StartServer([](const std::string&) { return std::string("202 No match\r\n"); });
    // A disc without any tracks.
    EXPECT_EQ(kCdInfoProtocolError, Lookup(TestDisc()));
    TestDisc backwards = DiscOfTracks(3);
    // The starts become 9150, 4650, 150.
    std::swap(backwards.starts[0], backwards.starts[2]);
    EXPECT_EQ(kCdInfoProtocolError, Lookup(backwards));
    TestDisc endsEarly = DiscOfTracks(3);
    // The last track starts at 9150 and the disc ends there too, which leaves that track no
    // length.
    endsEarly.leadOut = endsEarly.starts[2];
    EXPECT_EQ(kCdInfoProtocolError, Lookup(endsEarly));
    EXPECT_EQ(0u, m_server->RequestCount());
}

TEST_F(CdInfoTest, ASilentServerTimesOut)
{
    StartServer([](const std::string&) { return std::string(); }, "timeout=1  ; seconds\n");
    EXPECT_EQ(kCdInfoTimedOut, Lookup(DiscOfTracks(2)));
    // The request did arrive, so the time ran out waiting for the answer, and it was not sent a
    // second time.
    EXPECT_EQ(1u, m_server->RequestCount());
}

TEST_F(CdInfoTest, QueryAbortStopsTheLookup)
{
    StartServer([](const std::string&) { return std::string(); });
    // While the server keeps the request waiting.
    m_callback.abortWhen = [this] { return m_server->RequestCount() > 0; };
    EXPECT_EQ(E_ABORT, Lookup(DiscOfTracks(2)));
    EXPECT_EQ(1u, m_server->RequestCount());

    // Before anything happens: not even the table of contents is asked for.
    m_callback.tocRequests = 0;
    m_callback.abortWhen = [] { return true; };
    EXPECT_EQ(E_ABORT, Lookup(DiscOfTracks(2)));
    EXPECT_EQ(0, m_callback.tocRequests);
    EXPECT_EQ(1u, m_server->RequestCount());
}

TEST_F(CdInfoTest, TheProxyCarriesTheRequestsWhenItIsOn)
{
    // The server plays the proxy; the CDDB host exists nowhere else.
    StartServer(
        [](const std::string& command) {
            if (StartsWith(command, "cddb query "))
                return std::string("200 rock 12345678 Via / Proxy\r\n");
            return EntryReply({"TTITLE0=Relayed"});
        },
        std::string(), "http://cddb.example.invalid/~cddb/cddb.cgi");
    // All three settings are needed to reach the test's server, because the host name in the ini
    // file does not resolve.
    m_engine->UseProxy(1);
    m_engine->SetProxyHost("127.0.0.1");
    m_engine->SetProxyPort(m_server->Port());

    ASSERT_EQ(S_OK, Lookup(DiscOfTracks(1)));
    EXPECT_EQ("Relayed", m_callback.tracks[1]);
    ASSERT_EQ(2u, m_server->RequestCount());
    // A proxy is sent the whole address as the request's target, not just the path, which shows
    // that the request was made for a proxy.
    for (const testsupport::ReceivedRequest& request : m_server->Requests())
        EXPECT_TRUE(StartsWith(request.target, "http://cddb.example.invalid")) << request.target;
}

// The ids in discs.txt are libcddb's (libcddb_discid.py checks them natively).
TEST_F(CdInfoTest, TheDiscIdIsTheOneLibcddbComputes)
{
    StartServer([](const std::string&) { return std::string("202 No match\r\n"); });
    std::ifstream discs(testsupport::SourceDir() + "tests\\components\\zcdinfo\\discs.txt");
    ASSERT_TRUE(discs.good());
    std::string line;
    size_t checked = 0;
    while (std::getline(discs, line)) {
        // Cuts a comment off; without a '#' find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string expected;
        TestDisc disc;
        // A line starts with the expected id and the lead-out, then the track starts. Blank and
        // comment lines fail here and are skipped.
        if (!(words >> expected >> disc.leadOut))
            continue;
        for (LONG start; words >> start;)
            disc.starts.push_back(start);
        SCOPED_TRACE(line);
        ASSERT_EQ(kCdInfoNoMatch, Lookup(disc));
        const std::vector<std::string> commands = Commands();
        // One server records all discs. Each gets "no match" and so sends a query but no read,
        // which adds exactly one command per disc.
        ASSERT_EQ(checked + 1, commands.size());
        std::string offsets;
        for (LONG start : disc.starts)
            offsets += " " + std::to_string(start);
        // Starts and lead-out are in frames, 75 to a second. The starts are sent as frames, but
        // the total length in whole seconds, so a lead-out of 13650 is sent as 182.
        EXPECT_EQ("cddb query " + expected + " " + std::to_string(disc.starts.size()) + offsets +
                      " " + std::to_string(disc.leadOut / 75),
                  commands.back());
        ++checked;
    }
    // Without a lower bound, an empty list of discs would pass without checking anything.
    EXPECT_GE(checked, 5u);
}

TEST_F(CdInfoTest, RunCommandShowsWhichServerIsAsked)
{
    WriteIni("[cdinfo]\nserver=http://127.0.0.1:9/~cddb/cddb.cgi ; a comment\n");
    std::string shown;
    bool seen = false;
    {
        DialogAnswerer closer([&](HWND box) {
            char text[512] = {};
            // 0xFFFF is the control id of the text in a Windows message box.
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            shown = text;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, m_engine->RunCommand());
        seen = closer.seen;
    }
    ASSERT_TRUE(seen);
    // The address is shown without the comment that follows it in the ini file.
    EXPECT_NE(std::string::npos, shown.find("http://127.0.0.1:9/~cddb/cddb.cgi")) << shown;
    EXPECT_EQ(std::string::npos, shown.find("comment")) << shown;
}

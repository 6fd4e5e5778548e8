/*
 * Runs HttpGet against an HTTP server on the loopback address inside the test process, so both
 * ends of each exchange can be checked. A test gives the server a handler, fills in an
 * HttpRequest, calls HttpGet, and then compares the returned error and response with the requests
 * the server recorded. Failures are staged locally too: a held connection for time-outs and
 * aborts, a host check that refuses, and a port with no listener. A global environment waits for
 * leftover workers once the last test is done.
 */
#include "kits/http/HttpGet.h"
#include "kits/http/HttpJob.h"

#include "tests/kits/http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>

using http::HttpError;
using http::HttpGet;
using http::HttpRequest;
using http::HttpResponse;
using testsupport::LoopbackHttpServer;
using testsupport::ReceivedRequest;

namespace {

// Bounds the wait at the end of the run to 20 seconds, so a worker that never ends fails the run
// instead of hanging it.
constexpr DWORD kWaitMs = 20000;

// The workers that the tests abandoned end (their servers have gone) before
// the process does: one still inside WinINet at exit faults there.
class AbandonedWorkersEnd : public ::testing::Environment
{
public:
    // Global tear-down runs after the last test. Each server is a local of its test and has been
    // destroyed by then, which closes the connections that workers may still be waiting on.
    void TearDown() override { EXPECT_TRUE(http::WaitForHttpJobs(kWaitMs)); }
};
// The pointer exists so that registration happens during static initialisation, before the tests
// run. GoogleTest owns the environment and deletes it, so nothing here may.
const ::testing::Environment* const kAbandonedWorkersEnd =
    ::testing::AddGlobalTestEnvironment(new AbandonedWorkersEnd);

// Compares the whole line, name and value, with case counted. The server stores header lines
// without their line break, so the caller passes none.
bool HasHeader(const ReceivedRequest& request, const std::string& line)
{
    for (const std::string& header : request.headers) {
        if (header == line)
            return true;
    }
    return false;
}

// A port on which nothing listens: bound once, then let go.
uint16_t UnusedPort()
{
    // Winsock counts its startups per process, so this pair works whether or not a test server is
    // running at the time.
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the system picks a free one and getsockname then reads it
    // back. As listen is never called, a later connection to it is refused.
    EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    int length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(s);
    WSACleanup();
    return ntohs(address.sin_port);
}

} // namespace

TEST(HttpGet, ReturnsStatusHeadersAndBodyAndSendsTheCallersHeaders)
{
    LoopbackHttpServer server([](const ReceivedRequest&) {
        // Reply inserts the extra headers as they are, just before the blank line, so each must
        // bring its own line break.
        return LoopbackHttpServer::Reply(200, "hello body", "X-Answer: forty two\r\n");
    });
    HttpRequest request;
    request.url = server.BaseUrl() + "/~cddb/cddb.cgi?cmd=a+b&proto=6";
    request.headers = {"Accept: text/html", "X-Bad: one\r\nX-Injected: two"};
    HttpResponse response;

    ASSERT_EQ(HttpError::kNone, HttpGet(request, response));
    EXPECT_EQ(200u, response.status);
    EXPECT_EQ("hello body", response.body);
    // The server sent "X-Answer", so finding it as "x-answer" shows that case is ignored in names.
    // The value comes back without the space after the colon.
    EXPECT_EQ("forty two", http::FindHeader(response, "x-answer"));
    ASSERT_FALSE(response.headerLines.empty());
    // The first header line is the status line. Searching backwards from position 0 can match only
    // at the start, so a result of 0 means the line has this prefix; the minor version is left
    // open.
    EXPECT_EQ(0u, response.headerLines[0].rfind("HTTP/1.", 0));

    ASSERT_EQ(1u, server.RequestCount());
    // Requests returns a copy of the list, which is gone at the end of this statement. The element
    // is therefore copied, as a reference into it would dangle.
    const ReceivedRequest seen = server.Requests()[0];
    EXPECT_EQ("GET", seen.method);
    // The tilde, the plus and the ampersand must arrive as written; escaping them would change the
    // query.
    EXPECT_EQ("/~cddb/cddb.cgi?cmd=a+b&proto=6", seen.target);
    EXPECT_TRUE(HasHeader(seen, "Accept: text/html"));
    // A header with a line break in it would smuggle a second one in: dropped.
    for (const std::string& header : seen.headers)
        EXPECT_EQ(std::string::npos, header.find("X-Injected")) << header;
}

TEST(HttpGet, AnErrorStatusIsACompletedRequestAndRedirectsAreNotFollowed)
{
    LoopbackHttpServer server([](const ReceivedRequest& request) {
        if (request.target == "/moved")
            return LoopbackHttpServer::Reply(302, "", "Location: http://elsewhere.invalid/\r\n");
        return LoopbackHttpServer::Reply(404, "not here");
    });
    HttpRequest request;
    HttpResponse response;

    request.url = server.BaseUrl() + "/missing";
    ASSERT_EQ(HttpError::kNone, HttpGet(request, response));
    EXPECT_EQ(404u, response.status);
    EXPECT_EQ("not here", response.body);

    // Both objects are used again, so the 404 and its body from the first call must give way to
    // the new answer.
    request.url = server.BaseUrl() + "/moved";
    ASSERT_EQ(HttpError::kNone, HttpGet(request, response));
    EXPECT_EQ(302u, response.status);
    EXPECT_EQ("http://elsewhere.invalid/", http::FindHeader(response, "Location"));
    // Two calls made two requests, so the redirect caused no further one to this server.
    EXPECT_EQ(2u, server.RequestCount());
}

TEST(HttpGet, GoesThroughTheProxyWithTheWholeAddress)
{
    // The server plays the proxy; the host in the address exists nowhere
    // else, so an answer proves the proxy was used.
    LoopbackHttpServer proxy(
        [](const ReceivedRequest&) { return LoopbackHttpServer::Reply(200, "via proxy"); });
    HttpRequest request;
    request.url = "http://cddb.example.invalid/~cddb/cddb.cgi?cmd=x";
    request.proxy.use = true;
    request.proxy.host = "127.0.0.1";
    request.proxy.port = proxy.Port();
    std::vector<std::string> checked;
    request.checkHost = [&](const std::string& host) {
        checked.push_back(host);
        return true;
    };
    HttpResponse response;

    ASSERT_EQ(HttpError::kNone, HttpGet(request, response));
    EXPECT_EQ("via proxy", response.body);
    ASSERT_EQ(1u, proxy.RequestCount());
    const std::string target = proxy.Requests()[0].target;
    // Naming port 80 or leaving it out gives the same address, so both forms pass.
    EXPECT_TRUE(target == "http://cddb.example.invalid/~cddb/cddb.cgi?cmd=x" ||
                target == "http://cddb.example.invalid:80/~cddb/cddb.cgi?cmd=x")
        << target;
    // Only the proxy's host is resolved, and a dotted address needs no check.
    EXPECT_TRUE(checked.empty());
}

TEST(HttpGet, AHostThatFailsTheCheckIsNotAsked)
{
    LoopbackHttpServer server(
        [](const ReceivedRequest&) { return LoopbackHttpServer::Reply(200, "x"); });
    HttpRequest request;
    std::vector<std::string> checked;
    request.checkHost = [&](const std::string& host) {
        checked.push_back(host);
        return false;
    };
    HttpResponse response;

    // The check must get the bare host, "name.invalid", without the "user@" before it.
    request.url = "http://user@name.invalid/x";
    EXPECT_EQ(HttpError::kHost, HttpGet(request, response));
    request.url = "http://127.0.0.1:1/x";
    // With a proxy in use its name is checked instead of the host in the address. It is given the
    // live server's port, so the count of zero below shows that the refusal came before any
    // connection.
    request.proxy = {true, "proxy.invalid", server.Port()};
    EXPECT_EQ(HttpError::kHost, HttpGet(request, response));

    EXPECT_EQ((std::vector<std::string>{"name.invalid", "proxy.invalid"}), checked);
    EXPECT_EQ(0u, server.RequestCount());
}

TEST(HttpGet, GivesUpAtItsTimeOutsOnASilentServer)
{
    LoopbackHttpServer server(
        [](const ReceivedRequest&) { return std::string(LoopbackHttpServer::kHoldConnection); });
    HttpRequest request;
    request.url = server.BaseUrl() + "/slow";
    HttpResponse response;

    // The whole-request limit, kept by the kit itself.
    request.totalTimeoutMs = 300;
    EXPECT_EQ(HttpError::kTimeout, HttpGet(request, response));

    // The limits of each step.
    request.totalTimeoutMs = 0;
    request.connectTimeoutMs = 300;
    request.sendTimeoutMs = 300;
    request.receiveTimeoutMs = 300;
    EXPECT_EQ(HttpError::kTimeout, HttpGet(request, response));
    EXPECT_EQ(0u, response.status);
}

TEST(HttpGet, StopsWhenTheAbortCheckSaysSo)
{
    LoopbackHttpServer server(
        [](const ReceivedRequest&) { return std::string(LoopbackHttpServer::kHoldConnection); });
    HttpRequest request;
    request.url = server.BaseUrl() + "/slow";
    request.totalTimeoutMs = 0;
    // Far longer than the test should take, so the receive limit cannot end the wait before the
    // abort does.
    request.receiveTimeoutMs = 60000;
    // Abort once the server has the request, so the abort cuts a wait short.
    request.shouldAbort = [&] { return server.RequestCount() > 0; };
    HttpResponse response;

    EXPECT_EQ(HttpError::kAborted, HttpGet(request, response));
    EXPECT_EQ(1u, server.RequestCount());

    // An abort check that says stop before anything is sent sends nothing.
    request.shouldAbort = [] { return true; };
    EXPECT_EQ(HttpError::kAborted, HttpGet(request, response));
    EXPECT_EQ(1u, server.RequestCount());
}

TEST(HttpGet, RefusesBadAddressesLargeBodiesAndReportsAClosedPort)
{
    LoopbackHttpServer server([](const ReceivedRequest&) {
        return LoopbackHttpServer::Reply(200, std::string(1000, 'x'));
    });
    HttpRequest request;
    HttpResponse response;

    // In turn: empty, a scheme other than HTTP, no scheme at all, and no host.
    for (const char* url : {"", "ftp://127.0.0.1/x", "no address", "http://"}) {
        request.url = url;
        EXPECT_EQ(HttpError::kBadUrl, HttpGet(request, response)) << url;
    }

    request.url = server.BaseUrl() + "/big";
    // The limit is inclusive: the 1000-byte body is refused at 999 and accepted at 1000.
    request.maxBodyBytes = 999;
    EXPECT_EQ(HttpError::kTooLarge, HttpGet(request, response));
    request.maxBodyBytes = 1000;
    EXPECT_EQ(HttpError::kNone, HttpGet(request, response));
    EXPECT_EQ(1000u, response.body.size());

    request.url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";
    // A refused connection has an error of its own, apart from a time-out or a host that fails its
    // check.
    EXPECT_EQ(HttpError::kConnect, HttpGet(request, response));
}

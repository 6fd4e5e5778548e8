// A blocking HTTP GET over WinINet, with a proxy, time-outs and a way to give
// up early. It knows nothing of who asks: callers pass everything in.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace http {

enum class HttpError {
    kNone = 0,
    kBadUrl = 1,   // not an http:// or https:// address, or no host in it
    kConnect = 2,  // the server or the proxy could not be reached, or dropped the line
    kHost = 3,     // the host name could not be resolved, or the name-server check refused
    kTimeout = 4,  // no answer within the time-outs
    kAborted = 5,  // the caller's abort check said stop
    kProtocol = 6, // the answer was not HTTP
    kTooLarge = 7, // the body is larger than the request allows
    kSystem = 8,   // WinINet could not be set up, or memory ran out
};

// Short English name of an error, for logs and messages.
const char* HttpErrorName(HttpError error);

struct HttpProxy
{
    bool use = false;
    std::string host; // a name or a dotted address, without a scheme
    uint16_t port = 80;
};

struct HttpRequest
{
    std::string url;
    // Extra request lines such as "Accept: text/html", without line ends.
    std::vector<std::string> headers;
    HttpProxy proxy;
    std::string userAgent = "Mozilla/4.0 (compatible)";

    // Each step's own limit, and one for the whole request (0: none beyond
    // the three). WinINet is told the three; the whole limit is kept here.
    DWORD connectTimeoutMs = 15000;
    DWORD sendTimeoutMs = 15000;
    DWORD receiveTimeoutMs = 15000;
    DWORD totalTimeoutMs = 60000;

    // The body is outside input: a larger one fails with kTooLarge.
    size_t maxBodyBytes = 1u << 20;

    // Polled on the calling thread while the request runs; true gives up at
    // once with kAborted.
    std::function<bool()> shouldAbort;

    // Called on the calling thread with the host name (never a dotted
    // address) that is about to be resolved: the proxy's when one is used,
    // else the server's. False fails the request with kHost before anything
    // is sent.
    std::function<bool(const std::string& host)> checkHost;
};

struct HttpResponse
{
    unsigned status = 0;
    // The status line first, then one header line each, without line ends.
    std::vector<std::string> headerLines;
    std::string body;
};

// Runs the request to its end, its time-out or its abort. Redirects are not
// followed: a 3xx answer comes back as it is, with its Location header, so
// that nothing is sent to a host the caller did not name. Any status is a
// completed request (kNone); the caller judges it.
HttpError HttpGet(const HttpRequest& request, HttpResponse& response);

// The value of the first header line named name (compared without regard to
// case), with blanks around it removed; empty when missing.
std::string FindHeader(const HttpResponse& response, const char* name);

} // namespace http

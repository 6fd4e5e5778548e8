#include "kits/http/HttpGet.h"

#include "kits/http/HttpJob.h"

#include <cctype>
#include <cstring>

namespace http {
namespace {

// How often the caller's abort check runs while a request is under way.
constexpr DWORD kPollIntervalMs = 20;
// A URL longer than this is refused rather than handed to WinINet.
constexpr size_t kMaxUrlLength = 8192;

bool ParseUrl(const std::string& url, HttpTarget& target)
{
    if (url.empty() || url.size() > kMaxUrlLength)
        return false;
    URL_COMPONENTSA parts = {};
    parts.dwStructSize = sizeof parts;
    // Non-zero lengths with null pointers ask for pointers into the URL.
    parts.dwSchemeLength = 1;
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlA(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts))
        return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)
        return false;
    if (!parts.lpszHostName || parts.dwHostNameLength == 0)
        return false;
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    target.port = parts.nPort;
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    if (parts.lpszUrlPath)
        target.pathAndQuery.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo)
        target.pathAndQuery.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (target.pathAndQuery.empty())
        target.pathAndQuery = "/";
    return true;
}

bool IsNumericAddress(const std::string& host)
{
    if (host.empty())
        return false;
    if (host.front() == '[')
        return true; // an IPv6 literal
    for (char ch : host) {
        if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.')
            return false;
    }
    return true;
}

// The host that the request will have resolved: the proxy's when one is
// used. Anything up to a last at-sign is a user name, not part of the host.
std::string HostToResolve(const HttpRequest& request, const HttpTarget& target)
{
    std::string host = request.proxy.use ? request.proxy.host : target.host;
    const size_t at = host.rfind('@');
    if (at != std::string::npos)
        host.erase(0, at + 1);
    return host;
}

std::string JoinHeaders(const std::vector<std::string>& headers)
{
    std::string joined;
    for (const std::string& line : headers) {
        // A line break inside a header would let it smuggle further lines in.
        if (line.find_first_of("\r\n") != std::string::npos)
            continue;
        joined += line;
        joined += "\r\n";
    }
    return joined;
}

std::shared_ptr<HttpJob> MakeJob(const HttpRequest& request, const HttpTarget& target)
{
    auto job = std::make_shared<HttpJob>();
    job->target = target;
    job->proxy = request.proxy;
    job->headers = JoinHeaders(request.headers);
    job->userAgent = request.userAgent;
    job->connectTimeoutMs = request.connectTimeoutMs;
    job->sendTimeoutMs = request.sendTimeoutMs;
    job->receiveTimeoutMs = request.receiveTimeoutMs;
    job->maxBodyBytes = request.maxBodyBytes;
    return job;
}

HttpError Abandon(HttpJob& job, HttpError why)
{
    job.abandoned = true;
    CloseJobHandles(job);
    return why;
}

// HttpSendRequest connects, sends and waits for the first answer in one
// call, so while it runs all three limits apply one after the other.
DWORD StepSlackMs(const HttpJob& job)
{
    return job.step == HttpJob::kSending ? job.connectTimeoutMs + job.receiveTimeoutMs : 0;
}

HttpError WaitForJob(const HttpRequest& request, HttpJob& job)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (WaitForSingleObject(job.done, kPollIntervalMs) == WAIT_OBJECT_0)
            return job.error;
        if (request.shouldAbort && request.shouldAbort())
            return Abandon(job, HttpError::kAborted);
        const ULONGLONG now = GetTickCount64();
        if (request.totalTimeoutMs && now - start >= request.totalTimeoutMs)
            return Abandon(job, HttpError::kTimeout);
        const DWORD stepLimit = job.StepTimeoutMs();
        if (stepLimit && now - job.stepStart >= stepLimit + StepSlackMs(job))
            return Abandon(job, HttpError::kTimeout);
    }
}

} // namespace

const char* HttpErrorName(HttpError error)
{
    switch (error) {
    case HttpError::kNone:
        return "no error";
    case HttpError::kBadUrl:
        return "bad address";
    case HttpError::kConnect:
        return "cannot connect";
    case HttpError::kHost:
        return "unknown host";
    case HttpError::kTimeout:
        return "timed out";
    case HttpError::kAborted:
        return "aborted";
    case HttpError::kProtocol:
        return "not an HTTP answer";
    case HttpError::kTooLarge:
        return "answer too large";
    case HttpError::kSystem:
        return "system error";
    }
    return "unknown error";
}

HttpError HttpGet(const HttpRequest& request, HttpResponse& response)
{
    response = HttpResponse();
    HttpTarget target;
    if (!ParseUrl(request.url, target))
        return HttpError::kBadUrl;
    if (request.proxy.use && request.proxy.host.empty())
        return HttpError::kBadUrl;
    if (request.shouldAbort && request.shouldAbort())
        return HttpError::kAborted;

    const std::string host = HostToResolve(request, target);
    if (request.checkHost && !IsNumericAddress(host) && !request.checkHost(host))
        return HttpError::kHost;

    std::shared_ptr<HttpJob> job = MakeJob(request, target);
    if (!StartHttpJob(job))
        return HttpError::kSystem;
    const HttpError error = WaitForJob(request, *job);
    // An abandoned job's response still belongs to its worker.
    if (!job->abandoned)
        response = std::move(job->response);
    return error;
}

std::string FindHeader(const HttpResponse& response, const char* name)
{
    const size_t nameLength = std::strlen(name);
    for (const std::string& line : response.headerLines) {
        if (line.size() <= nameLength || line[nameLength] != ':')
            continue;
        if (_strnicmp(line.c_str(), name, nameLength) != 0)
            continue;
        const size_t begin = line.find_first_not_of(" \t", nameLength + 1);
        if (begin == std::string::npos)
            return std::string();
        const size_t end = line.find_last_not_of(" \t");
        return line.substr(begin, end - begin + 1);
    }
    return std::string();
}

} // namespace http

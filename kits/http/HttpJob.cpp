#include "kits/http/HttpJob.h"

#include <atomic>
#include <exception>

namespace http {
namespace {

enum HandleSlot { kSession = 0, kConnection = 1, kRequest = 2 };

constexpr DWORD kRequestFlags = INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                                INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES |
                                INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTO_REDIRECT |
                                INTERNET_FLAG_NO_AUTH;
constexpr DWORD kReadChunk = 8192;
// How often WaitForHttpJobs looks again.
constexpr DWORD kJobPollMs = 10;

// Workers that have been started and not yet ended.
std::atomic<long> g_runningJobs{0};
// The system tick moves in steps of about 16 ms.
constexpr ULONGLONG kTickToleranceMs = 50;

HttpError ErrorFromLastError(HttpError fallback)
{
    switch (GetLastError()) {
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
    case ERROR_INTERNET_PROXY_SERVER_UNREACHABLE:
        return HttpError::kHost;
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
        return HttpError::kConnect;
    case ERROR_INTERNET_TIMEOUT:
        return HttpError::kTimeout;
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
    case ERROR_HTTP_HEADER_NOT_FOUND:
        return HttpError::kProtocol;
    case ERROR_INTERNET_OPERATION_CANCELLED:
    case ERROR_INVALID_HANDLE:
        return HttpError::kAborted;
    default:
        return fallback;
    }
}

// The shortest limit that could have ended the step that just failed.
DWORD ShortestLimitMs(const HttpJob& job)
{
    DWORD shortest = job.StepTimeoutMs();
    if (job.step == HttpJob::kSending) {
        for (DWORD limit : {job.connectTimeoutMs, job.receiveTimeoutMs}) {
            if (limit && (!shortest || limit < shortest))
                shortest = limit;
        }
    }
    return shortest;
}

// WinINet under Wine reports its own time-outs as a dropped connection; a
// drop that comes when a limit ran out is taken for what it is.
HttpError StepFailure(const HttpJob& job, HttpError fallback)
{
    const DWORD error = GetLastError();
    const HttpError kind = ErrorFromLastError(fallback);
    if (kind != HttpError::kConnect ||
        (error != ERROR_INTERNET_CONNECTION_ABORTED && error != ERROR_INTERNET_CONNECTION_RESET))
        return kind;
    const DWORD limit = ShortestLimitMs(job);
    const ULONGLONG elapsed = GetTickCount64() - job.stepStart;
    return limit && elapsed + kTickToleranceMs >= limit ? HttpError::kTimeout : kind;
}

// Keeps a handle in the job so that an abandoning caller can close it; a job
// already abandoned gets no new handle.
bool Keep(HttpJob& job, HandleSlot slot, HINTERNET handle)
{
    std::lock_guard<std::mutex> hold(job.handleLock);
    if (!handle)
        return false;
    if (job.abandoned) {
        InternetCloseHandle(handle);
        return false;
    }
    job.handles[slot] = handle;
    return true;
}

HINTERNET Handle(HttpJob& job, HandleSlot slot)
{
    std::lock_guard<std::mutex> hold(job.handleLock);
    return job.handles[slot];
}

void SetTimeouts(HINTERNET handle, const HttpJob& job)
{
    DWORD connect = job.connectTimeoutMs;
    DWORD send = job.sendTimeoutMs;
    DWORD receive = job.receiveTimeoutMs;
    DWORD retries = 1;
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
    InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
    InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
}

HttpError OpenSession(HttpJob& job)
{
    const std::string proxy = job.proxy.host + ":" + std::to_string(job.proxy.port);
    HINTERNET session =
        job.proxy.use
            ? InternetOpenA(job.userAgent.c_str(), INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), "", 0)
            : InternetOpenA(job.userAgent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session)
        return HttpError::kSystem;
    if (!Keep(job, kSession, session))
        return HttpError::kAborted;
    SetTimeouts(session, job);
    return HttpError::kNone;
}

HttpError OpenRequest(HttpJob& job)
{
    HINTERNET connection =
        InternetConnectA(Handle(job, kSession), job.target.host.c_str(), job.target.port, nullptr,
                         nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    if (!connection)
        return ErrorFromLastError(HttpError::kConnect);
    if (!Keep(job, kConnection, connection))
        return HttpError::kAborted;

    const DWORD flags = kRequestFlags | (job.target.secure ? INTERNET_FLAG_SECURE : 0);
    HINTERNET request = HttpOpenRequestA(connection, "GET", job.target.pathAndQuery.c_str(),
                                         nullptr, nullptr, nullptr, flags, 0);
    if (!request)
        return ErrorFromLastError(HttpError::kSystem);
    if (!Keep(job, kRequest, request))
        return HttpError::kAborted;
    SetTimeouts(request, job);
    return HttpError::kNone;
}

void SplitHeaderLines(const std::string& raw, std::vector<std::string>& lines)
{
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\n', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string line = raw.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
}

HttpError ReadHeaders(HttpJob& job)
{
    HINTERNET request = Handle(job, kRequest);
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr))
        return ErrorFromLastError(HttpError::kProtocol);
    if (status == 0)
        return HttpError::kProtocol;
    job.response.status = status;

    DWORD length = 0;
    HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &length, nullptr);
    if (length > 0) {
        std::string raw(length, '\0');
        if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, raw.data(), &length, nullptr)) {
            raw.resize(length);
            SplitHeaderLines(raw, job.response.headerLines);
        }
    }
    return HttpError::kNone;
}

HttpError ReadBody(HttpJob& job)
{
    HINTERNET request = Handle(job, kRequest);
    char chunk[kReadChunk];
    for (;;) {
        if (job.abandoned)
            return HttpError::kAborted;
        DWORD read = 0;
        if (!InternetReadFile(request, chunk, sizeof chunk, &read))
            return StepFailure(job, HttpError::kConnect);
        if (read == 0)
            return HttpError::kNone;
        if (job.response.body.size() + read > job.maxBodyBytes)
            return HttpError::kTooLarge;
        job.response.body.append(chunk, read);
        job.Enter(HttpJob::kReceiving);
    }
}

HttpError Execute(HttpJob& job)
{
    job.Enter(HttpJob::kConnecting);
    HttpError error = OpenSession(job);
    if (error == HttpError::kNone)
        error = OpenRequest(job);
    if (error == HttpError::kNone) {
        // WinINet connects, sends and waits for the answer in this one call.
        job.Enter(HttpJob::kSending);
        const BOOL sent = HttpSendRequestA(Handle(job, kRequest), job.headers.c_str(),
                                           static_cast<DWORD>(job.headers.size()), nullptr, 0);
        if (!sent)
            error = StepFailure(job, HttpError::kConnect);
    }
    if (error == HttpError::kNone) {
        job.Enter(HttpJob::kReceiving);
        error = ReadHeaders(job);
    }
    if (error == HttpError::kNone)
        error = ReadBody(job);
    return job.abandoned ? HttpError::kAborted : error;
}

// The worker keeps the module that holds this code loaded until it has
// ended, so that a DLL freed by an impatient caller does not vanish under it.
HMODULE PinOwnModule()
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&PinOwnModule), &self))
        return nullptr;
    return self;
}

DWORD WINAPI RunJob(void* parameter)
{
    HMODULE self = PinOwnModule();
    {
        std::unique_ptr<std::shared_ptr<HttpJob>> owner(
            static_cast<std::shared_ptr<HttpJob>*>(parameter));
        HttpJob& job = **owner;
        try {
            job.error = Execute(job);
        } catch (const std::exception&) {
            job.error = HttpError::kSystem;
        }
        CloseJobHandles(job);
        SetEvent(job.done);
    }
    --g_runningJobs;
    if (self)
        FreeLibraryAndExitThread(self, 0);
    return 0;
}

} // namespace

void CloseJobHandles(HttpJob& job)
{
    std::lock_guard<std::mutex> hold(job.handleLock);
    // Children first: the request, the connection, then the session.
    for (int slot = kRequest; slot >= kSession; --slot) {
        if (job.handles[slot]) {
            InternetCloseHandle(job.handles[slot]);
            job.handles[slot] = nullptr;
        }
    }
}

bool StartHttpJob(const std::shared_ptr<HttpJob>& job)
{
    job->done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!job->done)
        return false;
    job->Enter(HttpJob::kConnecting);
    auto parameter = std::make_unique<std::shared_ptr<HttpJob>>(job);
    ++g_runningJobs;
    HANDLE thread = CreateThread(nullptr, 0, &RunJob, parameter.get(), 0, nullptr);
    if (!thread) {
        --g_runningJobs;
        return false;
    }
    // The thread owns its copy of the job from here on.
    (void)parameter.release();
    CloseHandle(thread);
    return true;
}

bool WaitForHttpJobs(DWORD timeoutMs)
{
    const ULONGLONG start = GetTickCount64();
    while (g_runningJobs.load() > 0) {
        if (GetTickCount64() - start >= timeoutMs)
            return false;
        Sleep(kJobPollMs);
    }
    return true;
}

} // namespace http

// One GET as the worker thread runs it. The job is shared between the caller
// and the worker, so a caller that gives up can leave at once while the worker
// winds down on its own.
#pragma once

#include "kits/http/HttpGet.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace http {

struct HttpTarget
{
    std::string host;
    INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
    std::string pathAndQuery;
    bool secure = false;
};

struct HttpJob
{
    // Copies of what the caller asked: the worker never reaches back into
    // the caller's objects, which may be gone.
    HttpTarget target;
    HttpProxy proxy;
    std::string headers;
    std::string userAgent;
    DWORD connectTimeoutMs = 0;
    DWORD sendTimeoutMs = 0;
    DWORD receiveTimeoutMs = 0;
    size_t maxBodyBytes = 0;

    // Written by the worker before it signals done, read by the caller after.
    HttpError error = HttpError::kNone;
    HttpResponse response;

    // Set by a caller that gave up; the worker then stops at its next step.
    std::atomic<bool> abandoned{false};

    // What the worker waits for now, and since when: the caller holds each
    // step to its own time-out, whatever WinINet makes of the options.
    enum Step { kConnecting, kSending, kReceiving };
    std::atomic<int> step{kConnecting};
    std::atomic<ULONGLONG> stepStart{0};
    void Enter(Step next)
    {
        step = next;
        stepStart = GetTickCount64();
    }
    DWORD StepTimeoutMs() const
    {
        switch (step.load()) {
        case kConnecting:
            return connectTimeoutMs;
        case kSending:
            return sendTimeoutMs;
        default:
            return receiveTimeoutMs;
        }
    }
    // Guards the three WinINet handles, which the caller closes to cut short
    // a request that it abandons.
    std::mutex handleLock;
    HINTERNET handles[3] = {};

    HANDLE done = nullptr; // manual-reset event, owned by the job
    ~HttpJob()
    {
        if (done)
            CloseHandle(done);
    }
};

// Starts a worker thread for the job; false when no thread could be made.
bool StartHttpJob(const std::shared_ptr<HttpJob>& job);

// Waits until every worker of this module has ended, abandoned ones too;
// false when some still run after timeoutMs. A process that ends while a
// worker is inside WinINet can fault in its clean-up.
bool WaitForHttpJobs(DWORD timeoutMs);

// Closes whatever handles the worker still has open, which cuts a blocking
// WinINet call short. Any thread.
void CloseJobHandles(HttpJob& job);

} // namespace http

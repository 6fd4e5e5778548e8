#include "components/zdwnmgr/DownloadJob.h"

#include "components/zdwnmgr/DownloadSource.h"
#include "components/zdwnmgr/StatusTexts.h"
#include "common/ComResult.h"
#include "kits/toolkit/UniqueHandle.h"
#include "sdk/DownloadManager.h"

#include <cstdarg>
#include <cstdlib>
#include <exception>

namespace {

constexpr ULONGLONG kBytesPerMegabyte = 1ull << 20;
constexpr unsigned kHttpOk = 200;

void PostDone(const DownloadJob& job, HRESULT result)
{
    if (job.done.window && !job.cancelled)
        PostMessageA(job.done.window, job.done.message, static_cast<WPARAM>(result),
                     job.done.lParam);
}

HRESULT NetworkFailure(const DownloadJob& job, http::HttpError error)
{
    if (error == http::HttpError::kAborted && job.cancelled)
        return kDownloadErrCancelled;
    if (error == http::HttpError::kTooLarge) {
        SendStatus(job, FormatStatus(status_text::kTooLarge, job.targetName.c_str(),
                                     static_cast<unsigned long long>(job.request.maxBodyBytes /
                                                                     kBytesPerMegabyte)));
        return kDownloadErrTooLarge;
    }
    SendStatus(job, FormatStatus(status_text::kNetworkFailed, job.targetName.c_str(),
                                 http::HttpErrorName(error)));
    return kDownloadErrNetwork;
}

// A body shorter than the server announced is a line that broke off.
bool IsWhole(const DownloadJob& job, const http::HttpResponse& response)
{
    const std::string announced = http::FindHeader(response, "Content-Length");
    if (announced.empty())
        return true;
    char* end = nullptr;
    const unsigned long long length = std::strtoull(announced.c_str(), &end, 10);
    if (*end == '\0' && length == response.body.size())
        return true;
    SendStatus(job, FormatStatus(status_text::kBrokenOff, job.targetName.c_str(),
                                 static_cast<unsigned long long>(response.body.size()), length));
    return false;
}

bool WriteWhole(const std::string& path, const std::string& data)
{
    UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        (void)file.release();
        return false;
    }
    DWORD written = 0;
    return WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
           written == data.size() && FlushFileBuffers(file.get());
}

// The target takes its name last, so that whoever looks finds either the
// earlier file or the whole new one.
HRESULT Save(const DownloadJob& job, const std::string& data)
{
    if (job.cancelled)
        return kDownloadErrCancelled;
    if (WriteWhole(job.partPath, data) &&
        MoveFileExA(job.partPath.c_str(), job.targetPath.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return S_OK;
    const HRESULT result = LastErrorResult();
    DeleteFileA(job.partPath.c_str());
    const std::string folder =
        job.targetPath.substr(0, job.targetPath.size() - job.targetName.size());
    SendStatus(job, FormatStatus(status_text::kNotSaved, job.targetName.c_str(), folder.c_str()));
    return result;
}

HRESULT Run(const DownloadJob& job)
{
    SendStatus(job, FormatStatus(status_text::kConnecting, HostOfUrl(job.request.url).c_str()));
    http::HttpResponse response;
    const http::HttpError error = http::HttpGet(job.request, response);
    if (error != http::HttpError::kNone)
        return NetworkFailure(job, error);
    if (response.status != kHttpOk) {
        SendStatus(job, FormatStatus(status_text::kServerRefused, response.status,
                                     job.targetName.c_str()));
        return kDownloadErrServer;
    }
    if (!IsWhole(job, response))
        return kDownloadErrNetwork;
    SendStatus(job, FormatStatus(status_text::kReceived, job.targetName.c_str(),
                                 static_cast<unsigned long long>(response.body.size())));
    const HRESULT saved = Save(job, response.body);
    if (saved == S_OK)
        SendStatus(job, FormatStatus(status_text::kComplete, job.targetName.c_str()));
    return saved;
}

// The thread keeps the module that holds this code loaded until it has
// ended, so that a DLL freed by its user does not vanish under it.
HMODULE PinOwnModule()
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&PinOwnModule), &self))
        return nullptr;
    return self;
}

DWORD WINAPI DownloadThread(void* parameter)
{
    HMODULE self = PinOwnModule();
    {
        std::unique_ptr<std::shared_ptr<DownloadJob>> owner(
            static_cast<std::shared_ptr<DownloadJob>*>(parameter));
        DownloadJob& job = **owner;
        HRESULT result = E_FAIL;
        try {
            result = Run(job);
        } catch (const std::exception&) {
            result = E_OUTOFMEMORY;
        }
        PostDone(job, result);
    }
    if (self)
        FreeLibraryAndExitThread(self, 0);
    return 0;
}

} // namespace

std::string FormatStatus(const char* format, ...)
{
    char text[1024] = {};
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

void SendStatus(const DownloadJob& job, const std::string& text)
{
    // Sent, not posted: the text lives on this thread's stack until the
    // window has taken it.
    if (job.status.window && !job.cancelled)
        SendMessageA(job.status.window, job.status.message, reinterpret_cast<WPARAM>(text.c_str()),
                     job.status.lParam);
}

HANDLE StartDownloadThread(const std::shared_ptr<DownloadJob>& job)
{
    job->request.shouldAbort = [raw = job.get()] { return raw->cancelled.load(); };
    auto parameter = std::make_unique<std::shared_ptr<DownloadJob>>(job);
    HANDLE thread = CreateThread(nullptr, 0, &DownloadThread, parameter.get(), 0, nullptr);
    if (thread)
        (void)parameter.release(); // the thread owns its copy of the job from here on
    return thread;
}

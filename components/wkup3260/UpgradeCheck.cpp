/*
 * Fetches the version file over HTTP and turns the outcome into one UpgradeCheck. The steps run in
 * order, and the first that fails sets the result and reason and returns: no address, a failed
 * transfer, a status other than 200, an unreadable file. Only a file that parses is compared with
 * the running version.
 */
#include "components/wkup3260/UpgradeCheck.h"

#include "components/wkup3260/EngineSettings.h"
#include "sdk/UpdateEngine.h"

namespace {

constexpr DWORD kConnectTimeoutMs = 10000;
constexpr DWORD kReceiveTimeoutMs = 10000;
constexpr DWORD kTotalTimeoutMs = 20000;
constexpr unsigned kHttpOk = 200;

} // namespace

UpgradeCheck CheckVersion(const std::string& address, const VersionNumber& current,
                          const std::atomic<bool>* stop)
{
    UpgradeCheck check;
    if (address.empty()) {
        check.result = kUpdateErrNotSetUp;
        return check;
    }
    http::HttpRequest request;
    request.url = address;
    request.proxy = ReadProgramProxy();
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.sendTimeoutMs = kConnectTimeoutMs;
    request.receiveTimeoutMs = kReceiveTimeoutMs;
    request.totalTimeoutMs = kTotalTimeoutMs;
    request.maxBodyBytes = kMaxVersionFileBytes;
    // The request keeps only the pointer, so the flag must outlive this call.
    if (stop)
        request.shouldAbort = [stop] { return stop->load(); };
    http::HttpResponse response;
    const http::HttpError error = http::HttpGet(request, response);
    if (error != http::HttpError::kNone) {
        check.result = kUpdateErrBadReply;
        check.reason = http::HttpErrorName(error);
        // Sets apart a server that was not reached or did not answer in time from one that gave a
        // bad answer.
        check.offline = error == http::HttpError::kConnect || error == http::HttpError::kHost ||
                        error == http::HttpError::kTimeout;
        return check;
    }
    if (response.status != kHttpOk) {
        check.result = kUpdateErrBadReply;
        check.reason = "the server answered " + std::to_string(response.status);
        return check;
    }
    if (!ParseVersionFile(response.body, check.file)) {
        check.result = kUpdateErrBadReply;
        check.reason = "the server's answer is not a version file";
        return check;
    }
    // An equal or older version on the server counts as up to date.
    check.result = IsNewerVersion(check.file.version, current) ? kUpdateNewerVersion : S_FALSE;
    return check;
}

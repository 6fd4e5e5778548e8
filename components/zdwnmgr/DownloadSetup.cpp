#include "components/zdwnmgr/DownloadSetup.h"

#include "components/inicore/ComponentsIni.h"
#include "components/zdwnmgr/DownloadSource.h"
#include "components/zdwnmgr/PackageReader.h"
#include "components/zdwnmgr/StatusTexts.h"
#include "sdk/DownloadManager.h"

#include <cstdlib>

namespace {

constexpr char kServicesSection[] = "services";
constexpr char kUpdateKey[] = "update";
constexpr char kDownloadsSection[] = "downloads";
constexpr char kTimeoutKey[] = "timeout";
constexpr DWORD kDefaultTimeoutSeconds = 30;
constexpr DWORD kMaxTimeoutSeconds = 600;
constexpr DWORD kMillisecondsPerSecond = 1000;
// However slowly it trickles in, a download ends within this.
constexpr DWORD kWholeDownloadMs = 10 * 60 * 1000;
constexpr char kPartPrefix[] = "~";
constexpr char kPartSuffix[] = ".part";

// Each network step's limit: [downloads] timeout of components.ini, seconds.
DWORD StepTimeoutMs()
{
    const std::string text = ReadComponentsIni(kDownloadsSection, kTimeoutKey, "");
    char* end = nullptr;
    const unsigned long seconds = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || seconds == 0 || seconds > kMaxTimeoutSeconds)
        return kDefaultTimeoutSeconds * kMillisecondsPerSecond;
    return static_cast<DWORD>(seconds) * kMillisecondsPerSecond;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

HRESULT PrepareDownload(const DownloadSettings& settings, const char* packagePath,
                        const char* folder, DownloadJob& job, std::string& failure)
{
    if (!packagePath || !folder || !*folder)
        return E_POINTER;
    PackageContents package;
    const HRESULT read = ReadPackageFile(packagePath, package);
    if (read != S_OK) {
        failure = FormatStatus(status_text::kBadPackage, packagePath);
        return read;
    }
    if (!IsPlainFileName(package.target)) {
        failure = FormatStatus(status_text::kBadSource, packagePath);
        return kDownloadErrBadSource;
    }
    const HRESULT resolved =
        ResolveDownloadUrl(ReadComponentsIni(kServicesSection, kUpdateKey, ""),
                           package.serverLocation, package.target, job.request.url);
    if (resolved != S_OK) {
        failure = resolved == kDownloadErrNotSetUp
                      ? std::string(status_text::kNotSetUp)
                      : FormatStatus(status_text::kBadSource, packagePath);
        return resolved;
    }
    std::string destination = folder;
    if (destination.back() != '\\')
        destination += '\\';
    if (!IsFolder(destination)) {
        failure = FormatStatus(status_text::kNoFolder, folder);
        return kDownloadErrNoFolder;
    }

    job.targetName = package.target;
    job.targetPath = destination + package.target;
    job.partPath = destination + kPartPrefix + package.target + kPartSuffix;
    job.status = settings.status;
    job.done = settings.done;
    http::HttpRequest& request = job.request;
    request.proxy = settings.proxy;
    request.connectTimeoutMs = request.sendTimeoutMs = request.receiveTimeoutMs = StepTimeoutMs();
    request.totalTimeoutMs = kWholeDownloadMs;
    request.maxBodyBytes = kMaxDownloadBytes;
    return S_OK;
}

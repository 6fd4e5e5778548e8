#include "components/zdwnmgr/DownloadSource.h"

#include "sdk/DownloadManager.h"

#include <cctype>
#include <cstring>

namespace {

constexpr size_t kMaxFileName = 128;
constexpr char kForbiddenInName[] = "<>:\"/\\|?*";
constexpr char kNamePlaceholder[] = "%f";
constexpr char kSchemeEnd[] = "://";

const char* const kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM1", "COM2",
    "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",    "COM9", "LPT1",
    "LPT2", "LPT3", "LPT4", "LPT5", "LPT6",   "LPT7",    "LPT8", "LPT9",
};

struct WholeUrl
{
    std::string origin; // scheme and server, in lower case, without a default port
    std::string path;   // from the first '/' after the server; may be empty
};

std::string Lower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

bool ParseWholeUrl(const std::string& url, WholeUrl& parts)
{
    const size_t schemeEnd = url.find(kSchemeEnd);
    if (schemeEnd == std::string::npos)
        return false;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https")
        return false;
    const size_t serverStart = schemeEnd + std::strlen(kSchemeEnd);
    const size_t serverEnd = url.find_first_of("/?#", serverStart);
    std::string server = Lower(url.substr(serverStart, serverEnd - serverStart));
    // A user name would let an address seem to name one server and reach another.
    if (server.empty() || server.find('@') != std::string::npos)
        return false;
    const std::string defaultPort = scheme == "http" ? ":80" : ":443";
    if (server.size() > defaultPort.size() &&
        server.compare(server.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
        server.erase(server.size() - defaultPort.size());
    parts.origin = scheme + kSchemeEnd + server;
    parts.path = serverEnd == std::string::npos ? std::string() : url.substr(serverEnd);
    return true;
}

bool IsUrlText(const std::string& text)
{
    for (unsigned char ch : text) {
        if (ch <= ' ' || ch >= 0x7F || ch == '\\')
            return false;
    }
    return !text.empty();
}

std::string EscapeName(const std::string& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char ch : name) {
        if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            escaped += static_cast<char>(ch);
        } else {
            escaped += '%';
            escaped += kHex[ch >> 4];
            escaped += kHex[ch & 0x0F];
        }
    }
    return escaped;
}

// The service's folder: its address up to the last '/' of its path.
std::string FolderOf(const WholeUrl& service)
{
    const std::string path = service.path.substr(0, service.path.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    return service.origin + (slash == std::string::npos ? "/" : path.substr(0, slash + 1));
}

} // namespace

bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxFileName || name.back() == '.' || name.back() == ' ')
        return false;
    for (unsigned char ch : name) {
        if (ch < ' ' || std::strchr(kForbiddenInName, ch))
            return false;
    }
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (const char* device : kDeviceNames) {
        if (_stricmp(stem.c_str(), device) == 0)
            return false;
    }
    return true;
}

HRESULT ResolveDownloadUrl(const std::string& service, const std::string& location,
                           const std::string& target, std::string& url)
{
    WholeUrl serviceParts;
    if (service.empty() || !ParseWholeUrl(service, serviceParts))
        return kDownloadErrNotSetUp;
    std::string resolved = location.empty() ? kNamePlaceholder : location;
    const std::string name = EscapeName(target);
    for (size_t at = resolved.find(kNamePlaceholder); at != std::string::npos;
         at = resolved.find(kNamePlaceholder, at + name.size()))
        resolved.replace(at, std::strlen(kNamePlaceholder), name);
    if (!IsUrlText(resolved))
        return kDownloadErrBadSource;

    if (resolved.find(kSchemeEnd) != std::string::npos) {
        WholeUrl parts;
        if (!ParseWholeUrl(resolved, parts) || parts.origin != serviceParts.origin)
            return kDownloadErrBadSource;
        url = resolved;
    } else if (resolved.compare(0, 2, "//") == 0 || resolved.find(':') < resolved.find('/')) {
        // Another server without a scheme, or a scheme of another kind.
        return kDownloadErrBadSource;
    } else if (resolved.front() == '/') {
        url = serviceParts.origin + resolved;
    } else {
        url = FolderOf(serviceParts) + resolved;
    }
    return S_OK;
}

std::string HostOfUrl(const std::string& url)
{
    WholeUrl parts;
    if (!ParseWholeUrl(url, parts))
        return url;
    return parts.origin.substr(parts.origin.find(kSchemeEnd) + std::strlen(kSchemeEnd));
}

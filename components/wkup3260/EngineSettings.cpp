/*
 * Reads the settings the update engine depends on from two places: the update address from
 * components.ini in the program's folder, and the proxy and the snooze day from default values
 * under the registry's classes. The registry reads go through ReadClassesText, which turns a
 * failure into an empty text, so a missing setting reads as zero or as no host. Nothing is cached,
 * so a change counts at the next call.
 */
#include "components/wkup3260/EngineSettings.h"

#include <cstdlib>
#include <ctime>

HMODULE g_module = nullptr;

namespace {

constexpr char kComponentsIni[] = "components.ini";
constexpr char kServicesSection[] = "services";
constexpr char kUpdateKey[] = "update";
constexpr char kSnoozeKey[] =
    "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\TempDisableUpgradeNotif";
constexpr char kProxySupportKey[] =
    "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxySupport";
constexpr char kProxyHostKey[] = "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxyHost";
constexpr char kProxyPortKey[] = "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxyPort";
constexpr long kSecondsPerDay = 86400;
constexpr long kSnoozeDays = 30;
constexpr DWORD kValueLength = 2048;

// Only a ';' after a blank or tab starts a comment, because an address may hold one itself: "a;b ;
// note" is cut to "a;b " and then trimmed to "a;b".
std::string StripComment(std::string value)
{
    // A comment after an empty value starts the text once the blanks are gone.
    if (!value.empty() && value[0] == ';')
        return std::string();
    for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == ';' && (value[i - 1] == ' ' || value[i - 1] == '\t')) {
            value.erase(i);
            break;
        }
    }
    const size_t begin = value.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return value.substr(begin, value.find_last_not_of(" \t") - begin + 1);
}

// The default text of a key of the classes as Windows merges them: a
// user's own copy (written where the machine's part is refused) wins.
std::string ReadClassesText(const char* path)
{
    HKEY key = nullptr;
    const std::string userPath = std::string("Software\\Classes\\") + path;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, userPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS &&
        RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::string();
    // The extra byte keeps the text terminated even if the stored value fills the buffer without a
    // final zero. A longer value makes the query fail and reads as empty.
    char text[kValueLength + 1] = {};
    DWORD size = kValueLength;
    DWORD type = REG_NONE;
    const LONG result =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return std::string();
    return std::string(text, strnlen(text, size));
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadUpdateAddress(const std::string& programFolder)
{
    // Without a folder the name would be bare, and Windows looks for a bare ini name in its own
    // directory.
    if (programFolder.empty())
        return std::string();
    const std::string file = programFolder + kComponentsIni;
    std::string value(kValueLength, '\0');
    const DWORD length = GetPrivateProfileStringA(kServicesSection, kUpdateKey, "", value.data(),
                                                  kValueLength, file.c_str());
    // The returned length leaves out the terminator, so this drops the unused rest of the buffer.
    value.resize(length);
    return StripComment(value);
}

http::HttpProxy ReadProgramProxy()
{
    http::HttpProxy proxy;
    proxy.use = std::atoi(ReadClassesText(kProxySupportKey).c_str()) != 0;
    if (proxy.use) {
        proxy.host = ReadClassesText(kProxyHostKey);
        const long port = std::atol(ReadClassesText(kProxyPortKey).c_str());
        proxy.port = static_cast<uint16_t>(port > 0 ? port & 0xFFFF : 80);
        // A proxy that is switched on but names no host is treated as switched off.
        proxy.use = !proxy.host.empty();
    }
    return proxy;
}

long Today()
{
    return static_cast<long>(std::time(nullptr) / kSecondsPerDay);
}

bool IsNotificationSnoozed(long today)
{
    // With today 20000, a stored 20001 to 20030 snoozes, while 20000 has run out and 20031 is too
    // far ahead to count. A missing value reads as 0 and never snoozes.
    const long stored = std::atol(ReadClassesText(kSnoozeKey).c_str());
    return today < stored && stored - today <= kSnoozeDays;
}

/*
 * Looks up service addresses in an ini file and passes on only text that IsWebAddress accepts.
 * ResolveServiceUrl tries the preferred text first, then GetServiceAddress, which gets the path
 * from GetServicesFile, reads the value and strips its comment. The path is shared state behind a
 * mutex and is asked for on each lookup, so a new one counts from the next call.
 */
#include "app/ServiceAddresses.h"

#include "app/App.h"
#include "app/HurlAction.h"

#include <mutex>

namespace {

constexpr char kServicesSection[] = "services";
constexpr char kComponentsIni[] = "components.ini";
constexpr DWORD kMaxValue = 2048;

std::mutex g_fileLock;
std::string g_file;

std::string StripComment(std::string value)
{
    // A comment after an empty value starts the text once the blanks are gone.
    if (!value.empty() && value[0] == ';')
        return std::string();
    // A semicolon opens a comment only after a blank, so "a;b ; note" becomes "a;b".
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

} // namespace

void SetServicesFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_fileLock);
    g_file = path;
}

std::string GetServicesFile()
{
    {
        std::lock_guard<std::mutex> lock(g_fileLock);
        if (!g_file.empty())
            return g_file;
    }
    // The default is not stored, so an application object made later still counts.
    return std::string(g_app ? g_app->GetAppFolder() : "") + kComponentsIni;
}

std::string GetServiceAddress(const char* service)
{
    const std::string file = GetServicesFile();
    std::string value(kMaxValue, '\0');
    const DWORD length = GetPrivateProfileStringA(kServicesSection, service, "", value.data(),
                                                  kMaxValue, file.c_str());
    // The returned length leaves out the terminator; the unused rest of the buffer goes.
    value.resize(length);
    return StripComment(value);
}

std::string ResolveServiceUrl(const char* preferred, const char* service)
{
    if (IsWebAddress(preferred))
        return preferred;
    const std::string address = GetServiceAddress(service);
    return IsWebAddress(address.c_str()) ? address : std::string();
}

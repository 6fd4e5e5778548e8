/*
 * Turns the user's Internet Settings in the registry into a list of proxies and hands them out as
 * a chain of COM objects. ReadBrowserProxies fetches the values, and ParseProxySettings splits the
 * server text into entries. Each CBrowserProxyEntry holds an index and a share of one constant
 * vector, so GetNext moves on without reading the registry again, and the vector lives as long as
 * an entry uses it.
 */
#include "components/wkup3260/BrowserProxy.h"

#include "common/Buffer.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kInternetSettings[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr DWORD kValueLength = 1024;
constexpr WORD kDefaultPort = 80;
constexpr unsigned long kMaxPort = 65535;

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// "host:port" (the port may be missing); false for an empty host or a bad port.
bool SplitHostPort(const std::string& text, std::string& host, WORD& port)
{
    std::string value = Trim(text);
    const size_t scheme = value.find("://");
    if (scheme != std::string::npos)
        value.erase(0, scheme + 3);
    const size_t colon = value.rfind(':');
    port = kDefaultPort;
    if (colon != std::string::npos) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(value.c_str() + colon + 1, &end, 10);
        // Refuses a colon without digits, text after the number as in "proxy:8080/", port 0, and
        // numbers that would not fit a WORD.
        if (end == value.c_str() + colon + 1 || *end || number == 0 || number > kMaxPort)
            return false;
        port = static_cast<WORD>(number);
        value.erase(colon);
    }
    host = value;
    return !host.empty() && host.find_first_of(" \t/") == std::string::npos;
}

std::string ReadText(HKEY key, const char* name)
{
    // Zeroed and one byte longer than the size given to the registry call, because a stored string
    // need not end in a zero. A value longer than kValueLength makes the call fail and reads as
    // empty.
    char text[kValueLength + 1] = {};
    DWORD size = kValueLength;
    DWORD type = REG_NONE;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::string();
    return std::string(text, strnlen(text, size));
}

HRESULT TextBuffer(const std::string& text, IBuffer** buffer)
{
    return CreateBufferFromText(text.c_str(), text.size() + 1, buffer);
}

} // namespace

std::vector<ProxyEntry> ParseProxySettings(DWORD enable, const std::string& server,
                                           const std::string& bypass)
{
    std::vector<ProxyEntry> entries;
    std::vector<std::pair<std::string, std::string>> parts; // scheme, host:port
    size_t start = 0;
    while (start <= server.size()) {
        size_t end = server.find(';', start);
        if (end == std::string::npos)
            end = server.size();
        const std::string part = Trim(server.substr(start, end - start));
        // Moved on before the checks, so that skipping an empty part still advances. After the
        // last part it becomes size + 1, which ends the loop.
        start = end + 1;
        if (part.empty())
            continue;
        const size_t equals = part.find('=');
        if (equals == std::string::npos)
            parts.emplace_back("", part);
        else
            parts.emplace_back(Trim(part.substr(0, equals)), part.substr(equals + 1));
    }
    // The web's own proxy first: that is the one the program's requests use.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 takes the parts for http or without a scheme, pass 1 the others, each in their
        // written order. "https=a:1;http=b:2" thus gives b:2 and then a:1. The entry does not
        // record the scheme, so only the order tells them apart.
        for (const auto& [scheme, address] : parts) {
            const bool http = scheme.empty() || _stricmp(scheme.c_str(), "http") == 0;
            if ((pass == 0) != http)
                continue;
            ProxyEntry entry;
            // A part that cannot be split is left out and the rest are kept.
            if (!SplitHostPort(address, entry.host, entry.port))
                continue;
            // Proxies that are switched off are still listed, with enabled false.
            entry.enabled = enable != 0;
            entry.bypass = bypass;
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<ProxyEntry> ReadBrowserProxies()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD enable = 0;
    DWORD size = sizeof enable;
    DWORD type = REG_NONE;
    // A missing value or one of another type counts as switched off; enable is reset because a
    // value of the wrong type may already have been written into it.
    if (RegQueryValueExA(key, "ProxyEnable", nullptr, &type, reinterpret_cast<BYTE*>(&enable),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        enable = 0;
    const std::string server = ReadText(key, "ProxyServer");
    const std::string bypass = ReadText(key, "ProxyOverride");
    RegCloseKey(key);
    return ParseProxySettings(enable, server, bypass);
}

HRESULT CBrowserProxyEntry::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IBrowserProxyEntry))
        return HandOut(static_cast<IBrowserProxyEntry*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

IBrowserProxyEntry* CBrowserProxyEntry::Make(std::shared_ptr<const std::vector<ProxyEntry>> entries,
                                             size_t index)
{
    if (!entries || index >= entries->size())
        return nullptr;
    IBrowserProxyEntry* face = nullptr;
    if (FAILED(CreateUnknownObjectAs<CBrowserProxyEntry>(IID_IBrowserProxyEntry,
                                                         reinterpret_cast<void**>(&face))) ||
        !face)
        return nullptr;
    // The object was created as this class just above, so the cast back is valid. Its entries and
    // index are filled in here, before the caller sees it.
    auto* entry = static_cast<CBrowserProxyEntry*>(face);
    entry->m_entries = std::move(entries);
    entry->m_index = index;
    return face;
}

HRESULT CBrowserProxyEntry::GetProxy(BrowserProxy* proxy)
{
    if (!proxy)
        return E_POINTER;
    *proxy = {};
    const ProxyEntry& entry = (*m_entries)[m_index];
    if (FAILED(TextBuffer(entry.host, &proxy->host)))
        return E_FAIL;
    // Gives the host buffer back and clears its pointer, so that a failed call leaves the caller
    // nothing to release.
    if (FAILED(TextBuffer(entry.bypass, &proxy->bypass))) {
        proxy->host->Release();
        proxy->host = nullptr;
        return E_FAIL;
    }
    proxy->set = entry.enabled ? 1 : 0;
    proxy->port = entry.port;
    return S_OK;
}

// The end of the list is S_OK with a null next, so callers must test the pointer and not just the
// result. An entry that could not be created looks the same.
HRESULT CBrowserProxyEntry::GetNext(IBrowserProxyEntry** next)
{
    if (!next)
        return E_POINTER;
    *next = Make(m_entries, m_index + 1);
    return S_OK;
}

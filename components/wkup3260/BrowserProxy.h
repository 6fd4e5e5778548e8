// The browser's proxies, as the system's Internet settings give them, and
// the list objects that hand them to the program.
#pragma once

#include "common/Unknown.h"
#include "sdk/UpdateEngine.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct ProxyEntry
{
    bool enabled = false;
    std::string host;
    WORD port = 80;
    std::string bypass;
};

// From "ProxyServer" ("host:port", or "http=host:port;https=host:port;...",
// http first), "ProxyEnable" and "ProxyOverride".
std::vector<ProxyEntry> ParseProxySettings(DWORD enable, const std::string& server,
                                           const std::string& bypass);

// Read from HKEY_CURRENT_USER\...\Internet Settings.
std::vector<ProxyEntry> ReadBrowserProxies();

// One entry of the list; it shares the list's entries.
class CBrowserProxyEntry final : public CUnknownImpl<IBrowserProxyEntry>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE GetProxy(BrowserProxy* proxy) override;
    HRESULT STDMETHODCALLTYPE GetNext(IBrowserProxyEntry** next) override;

    // Null past the last entry.
    static IBrowserProxyEntry* Make(std::shared_ptr<const std::vector<ProxyEntry>> entries,
                                    size_t index);

private:
    std::shared_ptr<const std::vector<ProxyEntry>> m_entries;
    size_t m_index = 0;
};

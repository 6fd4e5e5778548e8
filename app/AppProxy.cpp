// The HTTP proxy settings shared with the maker's other programs, and how
// they reach the download manager.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/RegistryKey.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "sdk/DownloadManager.h"
#include "sdk/UpdateEngine.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr DWORD kFlagLength = 31;
constexpr DWORD kPortLength = 15;
constexpr DWORD kHostLength = 259;
constexpr WORD kDefaultProxyPort = 80;

bool ReadKeyText(const char* path, const char* defaultText, char* buffer, DWORD length)
{
    CRegistryKey key;
    return key.Create(HKEY_CLASSES_ROOT, path) &&
           key.GetString(nullptr, defaultText, buffer, length);
}

bool WriteKeyText(const char* path, const char* text)
{
    CRegistryKey key;
    return key.Create(HKEY_CLASSES_ROOT, path) && key.SetString(nullptr, text);
}

long ReadKeyNumber(const char* path, DWORD length)
{
    char text[kFlagLength + 1] = {};
    ReadKeyText(path, "0", text, length < kFlagLength ? length : kFlagLength);
    return std::strtol(text, nullptr, 10);
}

// The buffers of a browser-proxy record belong to the receiver.
struct ProxyRecord
{
    BrowserProxy record{};
    ~ProxyRecord()
    {
        if (record.host)
            record.host->Release();
        if (record.bypass)
            record.bypass->Release();
    }
};

const char* BufferText(IBuffer* buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return "";
    return reinterpret_cast<const char*>(buffer->GetBuffer());
}

} // namespace

int CApp::GetProxySupport(bool* on) const
{
    if (on)
        *on = ReadKeyNumber(kProxySupportKey, kFlagLength) != 0 ||
              ReadKeyNumber(kProxyFromBrowserKey, kFlagLength) != 0;
    return 0;
}

int CApp::SetProxySupport(bool on)
{
    WriteKeyText(kProxySupportKey, on ? "1" : "0");
    return 0;
}

int CApp::GetProxyHost(char* buffer, DWORD size)
{
    if (IsProxyFromBrowser())
        SetProxyFromBrowser(true);
    if (buffer && size)
        ReadKeyText(kProxyHostKey, "", buffer, size - 1);
    return 0;
}

int CApp::SetProxyHost(const char* text)
{
    WriteKeyText(kProxyHostKey, text);
    return 0;
}

int CApp::GetProxyPort(WORD* port)
{
    if (IsProxyFromBrowser())
        SetProxyFromBrowser(true);
    char text[kPortLength + 1] = {};
    CRegistryKey key;
    if (port && key.Create(HKEY_CLASSES_ROOT, kProxyPortKey)) {
        key.GetString(nullptr, "80", text, kPortLength);
        *port = static_cast<WORD>(std::strtoul(text, nullptr, 10) & 0xFFFF);
    }
    return 0;
}

int CApp::SetProxyPort(DWORD port)
{
    char text[kPortLength + 1] = {};
    std::snprintf(text, sizeof text, "%d", static_cast<int>(port & 0xFFFF));
    WriteKeyText(kProxyPortKey, text);
    return 0;
}

bool CApp::IsProxyFromBrowser() const
{
    return ReadKeyNumber(kProxyFromBrowserKey, kFlagLength) > 0;
}

bool CApp::FindBrowserProxy(ProxySettings& proxy, bool* listed)
{
    if (listed)
        *listed = false;
    ComPtr<IUpdateEngine> engine(GetUpdateEngine());
    if (!engine)
        return false;
    IBrowserProxyList* list = nullptr;
    if (FAILED(engine->QueryInterface(IID_IBrowserProxyList, reinterpret_cast<void**>(&list))) ||
        !list)
        return false;
    ComPtr<IBrowserProxyList> ownedList(list);
    if (listed)
        *listed = true;

    IBrowserProxyEntry* first = nullptr;
    list->GetFirst(&first);
    ComPtr<IBrowserProxyEntry> entry(first);
    while (entry) {
        {
            ProxyRecord proxyRecord;
            if (SUCCEEDED(entry->GetProxy(&proxyRecord.record)) && proxyRecord.record.set &&
                BufferText(proxyRecord.record.host)[0]) {
                proxy.use = true;
                proxy.host = BufferText(proxyRecord.record.host);
                proxy.port = proxyRecord.record.port;
                return true;
            }
        }
        IBrowserProxyEntry* next = nullptr;
        entry->GetNext(&next);
        entry.reset(next);
    }
    return false;
}

void CApp::SetProxyFromBrowser(bool on)
{
    if (!on) {
        SetProxySupport(false);
        SetProxyHost("");
        SetProxyPort(kDefaultProxyPort);
        WriteKeyText(kProxyFromBrowserKey, "0");
        return;
    }
    WriteKeyText(kProxyFromBrowserKey, "1");
    ProxySettings proxy;
    bool listed = false;
    if (FindBrowserProxy(proxy, &listed)) {
        SetProxySupport(true);
        SetProxyHost(proxy.host.c_str());
        SetProxyPort(proxy.port);
    } else if (listed) {
        SetProxySupport(false);
    }
}

ProxySettings CApp::GetStoredProxy()
{
    ProxySettings proxy;
    proxy.use = ReadKeyNumber(kProxySupportKey, kFlagLength) != 0;
    if (!proxy.use)
        return proxy;
    char host[kHostLength + 1] = {};
    ReadKeyText(kProxyHostKey, "", host, kHostLength);
    proxy.host = host;
    char port[kPortLength + 1] = {};
    ReadKeyText(kProxyPortKey, "80", port, kPortLength);
    proxy.port = static_cast<WORD>(std::strtoul(port, nullptr, 10) & 0xFFFF);
    proxy.use = !proxy.host.empty();
    return proxy;
}

void CApp::ApplyProxy(const ProxySettings& proxy)
{
    if (CCDInfoClient* client = GetCdInfoClient()) {
        client->SetUseProxy(proxy.use);
        if (proxy.use) {
            client->SetProxyHost(proxy.host.c_str());
            client->SetProxyPort(proxy.port);
        }
    }
    if (IDownloadManager* manager = GetDownloadManager()) {
        manager->SetUseProxy(proxy.use);
        if (proxy.use) {
            manager->SetProxyHost(proxy.host.c_str());
            manager->SetProxyPort(proxy.port);
        }
    }
}

HRESULT CApp::ApplyProxySettings()
{
    bool on = false;
    GetProxySupport(&on);
    if (!on) {
        ApplyProxy(ProxySettings());
        return S_OK;
    }
    if (IsProxyFromBrowser()) {
        ProxySettings proxy;
        bool listed = false;
        const bool found = FindBrowserProxy(proxy, &listed);
        if (!listed)
            return E_FAIL;
        ApplyProxy(found ? proxy : ProxySettings());
        return S_OK;
    }
    ProxySettings proxy;
    proxy.use = true;
    char host[kHostLength + 1] = {};
    ReadKeyText(kProxyHostKey, "", host, kHostLength);
    proxy.host = host;
    GetProxyPort(&proxy.port);
    ApplyProxy(proxy);
    return S_OK;
}

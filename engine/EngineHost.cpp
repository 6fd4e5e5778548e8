/*
 * Keeps the one pointer through which the engine reaches the application, with a built-in host
 * standing in while none is installed. The pointer is atomic, but the host is not owned: whoever
 * installs one must keep it alive while callers may still use it.
 */
#include "engine/EngineHost.h"

#include <atomic>

namespace {

class CDefaultHost final : public IEngineHost
{
public:
    DWORD GetPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void SetPrefDWORD(const char*, DWORD) override {}
    std::string GetPrefString(const char*, const char* defaultValue) override
    {
        // A std::string must not be built from a null pointer.
        return defaultValue ? defaultValue : "";
    }
    DWORD GetUserPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void ReportError(HRESULT) override {}
    int ShowMessage(const char*, const char*, UINT) override { return IDOK; }
    void ShowInLibrary(long) override {}
};

CDefaultHost g_defaultHost;
std::atomic<IEngineHost*> g_host{nullptr};

} // namespace

IEngineHost& GetEngineHost()
{
    IEngineHost* host = g_host.load();
    return host ? *host : g_defaultHost;
}

IEngineHost* SetEngineHost(IEngineHost* host)
{
    // Answers null, not the built-in host, when none was installed; passing that null back
    // restores the defaults.
    return g_host.exchange(host);
}

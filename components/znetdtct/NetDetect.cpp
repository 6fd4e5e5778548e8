#include "components/inicore/ComponentsIni.h"
#include "sdk/NetDetect.h"
#include "common/PluginDll.h"
#include "common/Unknown.h"

#include <wininet.h>

#include <type_traits>

namespace {

// [network] state: "online" and "offline" say it outright; "auto", and any
// value we do not know, asks the system.
LONG StateFromSettings()
{
    const std::string state = ReadComponentsIni("network", "state", "auto");
    if (_stricmp(state.c_str(), "online") == 0)
        return kNetConnected;
    if (_stricmp(state.c_str(), "offline") == 0)
        return kNetOffline;
    DWORD how = 0;
    if (!InternetGetConnectedState(&how, 0) || (how & INTERNET_CONNECTION_OFFLINE))
        return kNetOffline;
    return kNetConnected;
}

class CNetDetect final : public CUnknownImpl<INetDetect>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (GuidEquals(iid, IID_INetDetect))
            return HandOut(static_cast<INetDetect*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }

    // The file is read on every call, so a changed setting counts at once.
    LONG STDMETHODCALLTYPE IsConnected(LONG scope, LONG /*flags*/) override
    {
        if (scope != kNetScopeInternet)
            return kNetOffline;
        return StateFromSettings();
    }
};

} // namespace

extern "C" int __cdecl CreateObject(IUnknown** object)
{
    static_assert(std::is_same_v<decltype(&CreateObject), PluginCreateObjectFunction>);
    return CreateUnknownObject<CNetDetect>(nullptr, object);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

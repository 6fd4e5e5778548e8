// The factory and the two calls of the recording test. No exception leaves
// the DLL.
#include "components/zclsvc/ClientService.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI ZCreateInstance(REFCLSID classId, IUnknown** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!GuidEquals(classId, CLSID_ClientService))
        return CLASS_E_CLASSNOTAVAILABLE;
    try {
        return CreateUnknownObject<CClientService>(nullptr, object);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// The drive test needs no association of its own, and the user has not
// asked for one there: both calls change nothing.
extern "C" int WINAPI InitializeAudioCDHandling(int)
{
    return 0;
}

extern "C" int WINAPI DefaultAudioCDApp(int)
{
    return 0;
}

// The factories of the update engine. No exception leaves the DLL.
#include "components/wkup3260/Engine.h"
#include "components/wkup3260/EngineSettings.h"

// Gives the DLL its entry point and two factories for the same engine class, one for a standalone
// object and one for an object inside an outer one. DllMain stores the module handle for the rest
// of the DLL.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT WINAPI WKCreateInstance(IUnknown** engine)
{
    if (!engine)
        return E_POINTER;
    try {
        return CreateUnknownObject<CUpdateEngine>(nullptr, engine);
    } catch (...) {
        *engine = nullptr;
        return E_OUTOFMEMORY;
    }
}

// An exception clears the result, so a failed call leaves no stale pointer.
extern "C" HRESULT WINAPI WKCreateAggregatedInstance(IUnknown* outer, IUnknown** inner)
{
    if (!inner)
        return E_POINTER;
    try {
        return CreateUnknownObject<CUpdateEngine>(outer, inner);
    } catch (...) {
        *inner = nullptr;
        return E_OUTOFMEMORY;
    }
}

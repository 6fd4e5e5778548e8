/*
 * Creates the engine object for the host and stores the module handle from which the match dialog
 * loads its template.
 */
#include "components/zcdinfo/CdInfoEngine.h"
#include "components/inicore/ComponentsIni.h"
#include "common/PluginDll.h"

#include <type_traits>

extern "C" int __cdecl CreateObject(IUnknown** object)
{
    // Stops the build if the signature drifts from the type callers use.
    static_assert(std::is_same_v<decltype(&CreateObject), PluginCreateObjectFunction>);
    return CreateUnknownObject<CCDInfoEngine>(nullptr, object);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

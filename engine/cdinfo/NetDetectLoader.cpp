/*
 * Loads the detection DLL, has it create an object and asks that for INetDetect; a local owner
 * holds the module, so a failed step unloads it again.
 */
#include "engine/cdinfo/NetDetectLoader.h"

#include "common/PluginDll.h"
#include "engine/cdinfo/ComponentFolder.h"

namespace {

constexpr char kNetDetectDll[] = "znetdtct.dll";

} // namespace

ComPtr<INetDetect> LoadNetDetect(UniqueModule& module)
{
    // Frees the DLL the caller held, so no object from an earlier load may still be alive here.
    module.reset();
    HMODULE loaded = nullptr;
    if (FAILED(LoadPluginDll(&loaded, (GetComponentFolder() + kNetDetectDll).c_str())))
        return nullptr;
    UniqueModule owner(loaded);
    ComPtr<IUnknown> object(PluginCreateObject(owner.get()));
    if (!object)
        return nullptr;
    INetDetect* detect = nullptr;
    if (FAILED(object->QueryInterface(IID_INetDetect, reinterpret_cast<void**>(&detect))))
        return nullptr;
    module = std::move(owner);
    return ComPtr<INetDetect>(detect);
}

bool AsksConnected(INetDetect* detect)
{
    return detect && detect->IsConnected(kNetScopeInternet, 0) == kNetConnected;
}

#include "common/PluginDll.h"

#include "common/DllLoad.h"

HRESULT LoadPluginDll(HMODULE* module, const char* path)
{
    if (!module)
        return E_POINTER;
    *module = LoadDllSafely(path);
    return *module ? S_OK : E_FAIL;
}

IUnknown* PluginCreateObject(HMODULE module)
{
    if (!module)
        return nullptr;
    auto create = reinterpret_cast<PluginCreateObjectFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "CreateObject")));
    IUnknown* object = nullptr;
    if (!create || create(&object) != 0)
        return nullptr;
    return object;
}

HRESULT FreePluginDll(HMODULE module)
{
    if (!module)
        return E_FAIL;
    FreeLibrary(module);
    return S_OK;
}

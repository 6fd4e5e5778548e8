/*
 * Keeps one process-wide services pointer and supplies the default answers used while it is null.
 * GetEngineServices reads the pointer afresh on each call, and SetEngineServices swaps it in one
 * atomic step without taking ownership.
 */
#include "engine/core/EngineServices.h"

#include <atomic>

namespace {

IEngineServices g_defaults;
std::atomic<IEngineServices*> g_services{nullptr};

} // namespace

std::string IEngineServices::GetAppFolder()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that does not fit is reported with length MAX_PATH, so it gives an empty folder, not
    // a cut one.
    std::string folder(path, length < MAX_PATH ? length : 0);
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder;
}

void IEngineServices::SetUserPrefDWORD(const char*, DWORD) {}

std::string IEngineServices::GetUserPrefString(const char*, const char* defaultValue)
{
    return defaultValue ? defaultValue : "";
}

bool IEngineServices::LocateMissingFile(const char*, char* newPath, size_t size)
{
    if (newPath && size)
        newPath[0] = '\0';
    return false;
}

HRESULT IEngineServices::RegisterFileSystemPlugin(IValueList*)
{
    return E_FAIL;
}

IEngineServices& GetEngineServices()
{
    IEngineServices* services = g_services.load();
    return services ? *services : g_defaults;
}

IEngineServices* SetEngineServices(IEngineServices* services)
{
    return g_services.exchange(services);
}

#include "common/ResourceStrings.h"

#include "common/DllAccess.h"
#include "common/DllLoad.h"
#include "common/DllPathTable.h"
#include "common/ResourceManager.h"
#include "common/VersionedDllName.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <new>

namespace {

constexpr char kResourceDllStem[] = "vlrs";
constexpr UINT kNoTagMarker = 0xFFFF;

// The manager, once made, stays until the process ends.
struct ResourceState
{
    std::mutex lock;
    std::unique_ptr<DLLAccess> dll;
    IResourceManager* manager = nullptr;
    // 0 until the program sets its tag.
    std::atomic<WORD> tag{0};

    ~ResourceState()
    {
        if (manager)
            manager->Release();
    }
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

// Called with the state locked.
bool LoadManager(ResourceState& state)
{
    char name[MAX_PATH];
    size_t size = sizeof(name);
    if (MakeVersionedDllName(kResourceDllStem, name, &size) == 0)
        return false;
    std::unique_ptr<DLLAccess> dll(new (std::nothrow) DLLAccess);
    if (!dll)
        return false;
    if (dll->open(name, kDllCommon) != kDllAccessOk &&
        dll->open((GetProgramFolder() + name).c_str(), kDllNotDef) != kDllAccessOk)
        return false;
    auto create = dll->getFunction<VLCreateInstanceFunction>(kVLCreateInstanceExport);
    IResourceManager* manager = nullptr;
    if (!create || FAILED(create(&manager)) || !manager)
        return false;
    state.dll = std::move(dll);
    state.manager = manager;
    return true;
}

// The manager, loaded when needed; null while it cannot be.
IResourceManager* Manager()
{
    ResourceState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (!state.manager)
        LoadManager(state);
    return state.manager;
}

} // namespace

void InitResourceManager()
{
    Manager();
}

void RegisterResourceModule(HINSTANCE module, WORD moduleId)
{
    if (IResourceManager* manager = Manager())
        manager->RegisterModule(module, moduleId);
}

void SetResourceModuleTag(WORD tag)
{
    Manager();
    State().tag = tag;
}

UINT MakeResourceId(UINT id)
{
    const UINT high = HIWORD(id);
    if (high == kNoTagMarker)
        return LOWORD(id);
    if (high != 0)
        return id;
    return MAKELONG(LOWORD(id), State().tag.load());
}

int LoadResString(UINT id, char* buffer, int length)
{
    IResourceManager* manager = Manager();
    if (!manager) {
        if (buffer && length > 0)
            buffer[0] = '\0';
        return 0;
    }
    return manager->LoadText(MakeResourceId(id), buffer, length);
}

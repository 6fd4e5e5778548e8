// The resource manager of this DLL: serves the string tables of the modules
// registered with it.
#pragma once

#include "common/ResourceManager.h"
#include "common/Unknown.h"

#include <mutex>
#include <utility>
#include <vector>

// Any thread may call it; the module list is locked.
class CResourceManager final : public CUnknownImpl<IResourceManager>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE RegisterModule(HINSTANCE module, WORD moduleId) override;
    int STDMETHODCALLTYPE LoadText(UINT id, char* buffer, int length) override;

private:
    HINSTANCE FindModule(WORD moduleId);

    std::mutex m_lock;
    // In the order of registration; a module id registered again is moved
    // to its new instance.
    std::vector<std::pair<WORD, HINSTANCE>> m_modules;
};

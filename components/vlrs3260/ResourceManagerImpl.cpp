/*
 * Keeps a list of modules, each under a 16-bit id, and loads strings from them. The upper half of
 * a text id picks the module through FindModule, and the lower half names the string inside it.
 * m_lock covers registration and lookup but is not held while the string loads, so a module has to
 * stay loaded while texts are asked of it.
 */
#include "components/vlrs3260/ResourceManagerImpl.h"

HRESULT CResourceManager::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IResourceManager))
        return HandOut(static_cast<IResourceManager*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE CResourceManager::RegisterModule(HINSTANCE module, WORD moduleId)
{
    if (!module)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_modules) {
        if (entry.first == moduleId) {
            entry.second = module;
            return S_OK;
        }
    }
    try {
        m_modules.emplace_back(moduleId, module);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HINSTANCE CResourceManager::FindModule(WORD moduleId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_modules.empty())
        return nullptr;
    // An id without a tag names the module registered first.
    if (moduleId == 0)
        return m_modules.front().second;
    for (const auto& entry : m_modules)
        if (entry.first == moduleId)
            return entry.second;
    return nullptr;
}

int STDMETHODCALLTYPE CResourceManager::LoadText(UINT id, char* buffer, int length)
{
    if (!buffer || length <= 0)
        return 0;
    buffer[0] = '\0';
    // For example, 0x00030010 asks the module registered as 3 for string 16, and 0x00000010 asks
    // the first registered module for it.
    HINSTANCE module = FindModule(HIWORD(id));
    if (!module)
        return 0;
    // LoadStringA cuts the text to the buffer and terminates it.
    const int copied = LoadStringA(module, LOWORD(id), buffer, length);
    if (copied <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    return copied;
}

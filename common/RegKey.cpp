#include "common/RegKey.h"

#include "common/ComResult.h"

namespace {
// The longest key name the registry allows, and its terminator.
constexpr DWORD kMaxKeyName = 256;
} // namespace

bool CRegKey::SetRoot(HKEY root)
{
    if (m_open)
        return false;
    m_root = root;
    return true;
}

bool CRegKey::SetPath(const char* path)
{
    if (m_open)
        return false;
    if (!path)
        path = "";
    if (*path == '\\')
        ++path;
    m_path = path;
    return true;
}

bool CRegKey::SetAccess(REGSAM access)
{
    if (m_open)
        return false;
    m_access = access;
    return true;
}

HRESULT CRegKey::Open()
{
    if (!m_root || m_path.empty())
        return kErrNotReady;
    if (m_open)
        Close();
    const LONG result = RegOpenKeyExA(m_root, m_path.c_str(), 0, m_access, m_key.put());
    if (result != ERROR_SUCCESS)
        return Win32ErrorResult(result);
    m_open = true;
    return S_OK;
}

HRESULT CRegKey::Close()
{
    if (!m_open)
        return kErrNotReady;
    const LONG result = RegCloseKey(m_key.release());
    m_open = false;
    return result == ERROR_SUCCESS ? S_OK : E_FAIL;
}

bool CRegKey::EnumNext(CRegKey* child)
{
    if (!m_open || !child)
        return false;
    char name[kMaxKeyName];
    DWORD length = kMaxKeyName;
    if (RegEnumKeyExA(m_key.get(), m_enumIndex, name, &length, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS)
        return false;
    ++m_enumIndex;
    if (child->IsOpen())
        child->Close();
    child->SetRoot(m_key.get());
    child->SetPath(name);
    child->SetAccess(m_access);
    return true;
}

HRESULT CRegKey::DeleteTree(const char* subkey)
{
    if (!m_open)
        return kErrNotReady;
    CRegKey child;
    child.SetRoot(m_key.get());
    child.SetPath(subkey);
    child.SetAccess(KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS);
    HRESULT result = child.Open();
    if (FAILED(result))
        return result;

    // Always the first subkey: each deletion moves the others up. A subkey
    // that cannot be deleted ends the walk, which would otherwise find it
    // again for ever.
    CRegKey grandchild;
    for (child.ResetEnum(); child.EnumNext(&grandchild); child.ResetEnum()) {
        result = child.DeleteTree(grandchild.GetPath().c_str());
        if (FAILED(result))
            return result;
    }
    child.Close();
    return Win32ErrorResult(RegDeleteKeyA(m_key.get(), subkey));
}

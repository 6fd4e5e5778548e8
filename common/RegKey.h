// CRegKey: a key described by root, path and access mask, opened on demand,
// with subkey enumeration and recursive deletion.
#pragma once

#include "common/UniqueRegKey.h"

#include <windows.h>

#include <string>

class CRegKey
{
public:
    CRegKey() = default;
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    virtual ~CRegKey() = default;

    // Each returns false and changes nothing while the key is open.
    bool SetRoot(HKEY root);
    bool SetPath(const char* path); // a leading backslash is skipped
    bool SetAccess(REGSAM access);

    // kErrNotReady without a root or a path; a registry failure as
    // Win32ErrorResult. An open key is closed first.
    HRESULT Open();
    // kErrNotReady when not open; E_FAIL when closing fails.
    HRESULT Close();

    // The subkey at the enumeration index: the child gets this key as its
    // root, the subkey's name as its path and this key's access. The index
    // moves on. False when there are no more subkeys.
    bool EnumNext(CRegKey* child);
    void ResetEnum() { m_enumIndex = 0; }

    // Deletes the subkey with everything below it. kErrNotReady when this
    // key is not open; otherwise the first registry failure, or 0.
    HRESULT DeleteTree(const char* subkey);

    bool IsOpen() const { return m_open; }
    HKEY GetKey() const { return m_key.get(); }
    HKEY GetRoot() const { return m_root; }
    const std::string& GetPath() const { return m_path; }
    REGSAM GetAccess() const { return m_access; }

private:
    HKEY m_root = nullptr;
    UniqueRegKey m_key;
    std::string m_path;
    DWORD m_enumIndex = 0;
    REGSAM m_access = KEY_READ;
    bool m_open = false;
};

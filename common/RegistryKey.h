// CRegistryKey: one open registry key with text and DWORD values, as the
// application's preference accessors use it.
#pragma once

#include "common/UniqueRegKey.h"

#include <windows.h>

#include <string>

class CRegistryKey
{
public:
    CRegistryKey() = default;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;
    ~CRegistryKey() { Close(); }

    // Closes any open key, then creates or opens root\subkey for reading and
    // writing. False leaves the key closed. Under HKEY_CLASSES_ROOT a user
    // who may not write there still gets the key, and its writes go to the
    // user's copy (see ClassesRoot.h).
    bool Create(HKEY root, const char* subkey);
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_key); }

    // The buffer holds length + 1 bytes. True only when a REG_SZ value was
    // read; a value of another type, a missing one or one longer than length
    // gives the default instead. At most length characters are copied and
    // the text is always terminated. Without an open key: false, and the
    // buffer is left alone.
    bool GetString(const char* name, const char* defaultText, char* buffer, DWORD length) const;

    // True only when a REG_DWORD value was read; otherwise *value is the
    // default. Without an open key: false, and *value is left alone.
    bool GetDword(const char* name, DWORD defaultValue, DWORD* value) const;

    // Each returns true on success and false without an open key.
    bool SetString(const char* name, const char* text);
    bool SetDword(const char* name, DWORD value);
    bool DeleteValue(const char* name);

private:
    LONG SetValue(const char* name, DWORD type, const void* data, DWORD size);

    UniqueRegKey m_key;
    HKEY m_root = nullptr;
    std::string m_path;
};

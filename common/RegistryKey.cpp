#include "common/RegistryKey.h"

#include "common/BoundedCopy.h"
#include "common/ClassesRoot.h"
#include "common/UniqueRegKey.h"

#include <cstring>
#include <vector>

namespace {
constexpr REGSAM kKeyAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
} // namespace

bool CRegistryKey::Create(HKEY root, const char* subkey)
{
    Close();
    if (!root || !subkey)
        return false;
    UniqueRegKey key;
    LONG result = CreateKeyForWrite(root, subkey, kKeyAccess, key.put());
    if (ShouldUseUserClasses(root, result)) {
        // The machine's key can still be read through the merged view; the
        // writes go to the user's copy. Only when it cannot be read either
        // does the user's copy become the key.
        result = RegOpenKeyExA(root, subkey, 0, KEY_READ, key.put());
        if (result != ERROR_SUCCESS)
            result = CreateUserClassesKey(subkey, kKeyAccess, key.put());
    }
    if (result != ERROR_SUCCESS)
        return false;
    m_key = std::move(key);
    m_root = root;
    m_path = subkey;
    return true;
}

void CRegistryKey::Close()
{
    m_key.reset();
    m_root = nullptr;
    m_path.clear();
}

bool CRegistryKey::GetString(const char* name, const char* defaultText, char* buffer,
                             DWORD length) const
{
    if (!m_key || !buffer)
        return false;
    // One byte more than the caller's text, so a value that would have to be
    // cut shows as too long.
    std::vector<char> data(static_cast<size_t>(length) + 1, '\0');
    DWORD size = length + 1;
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExA(m_key.get(), name, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_SUCCESS && type == REG_SZ) {
        CopyTextCut(buffer, static_cast<size_t>(length) + 1, data.data(),
                    strnlen(data.data(), size));
        return true;
    }
    CopyTextCut(buffer, static_cast<size_t>(length) + 1, defaultText);
    return false;
}

bool CRegistryKey::GetDword(const char* name, DWORD defaultValue, DWORD* value) const
{
    if (!m_key || !value)
        return false;
    DWORD data = 0;
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    if (RegQueryValueExA(m_key.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(&data),
                         &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(data)) {
        *value = data;
        return true;
    }
    *value = defaultValue;
    return false;
}

LONG CRegistryKey::SetValue(const char* name, DWORD type, const void* data, DWORD size)
{
    LONG result = RegSetValueExA(m_key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
    if (ShouldUseUserClasses(m_root, result)) {
        UniqueRegKey user;
        result = CreateUserClassesKey(m_path.c_str(), KEY_SET_VALUE, user.put());
        if (result == ERROR_SUCCESS)
            result =
                RegSetValueExA(user.get(), name, 0, type, static_cast<const BYTE*>(data), size);
    }
    return result;
}

bool CRegistryKey::SetString(const char* name, const char* text)
{
    if (!m_key)
        return false;
    const char* value = text ? text : "";
    // The size counts the terminator, so that every reader gets a terminated text.
    return SetValue(name, REG_SZ, value, static_cast<DWORD>(std::strlen(value) + 1)) ==
           ERROR_SUCCESS;
}

bool CRegistryKey::SetDword(const char* name, DWORD value)
{
    if (!m_key)
        return false;
    return SetValue(name, REG_DWORD, &value, sizeof(value)) == ERROR_SUCCESS;
}

bool CRegistryKey::DeleteValue(const char* name)
{
    if (!m_key)
        return false;
    LONG result = RegDeleteValueA(m_key.get(), name);
    if (ShouldUseUserClasses(m_root, result)) {
        UniqueRegKey user;
        result = RegOpenKeyExA(HKEY_CURRENT_USER, UserClassesPath(m_path.c_str()).c_str(), 0,
                               KEY_SET_VALUE, user.put());
        if (result == ERROR_SUCCESS)
            result = RegDeleteValueA(user.get(), name);
    }
    return result == ERROR_SUCCESS;
}

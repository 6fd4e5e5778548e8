// The generic preference accessors. Every call opens (or creates) its key
// and closes it again, so they hold no state and any thread may call them.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/RegistryKey.h"

#include <string>

namespace {

struct Store
{
    HKEY root;
    const char* path;
};

const Store kMachine = {HKEY_CLASSES_ROOT, kPreferencesKey};
const Store kUser = {HKEY_CURRENT_USER, kPreferencesKey};
const Store kLegacy = {HKEY_CLASSES_ROOT, kLegacyPreferencesKey};

// A size counts the terminator; CRegistryKey counts the characters before it.
bool ReadString(const Store& store, const char* name, const char* defaultText, char* buffer,
                DWORD size)
{
    if (!buffer || size == 0)
        return false;
    CRegistryKey key;
    if (!key.Create(store.root, store.path))
        return false;
    return key.GetString(name, defaultText, buffer, size - 1);
}

bool WriteString(const Store& store, const char* name, const char* text)
{
    CRegistryKey key;
    return key.Create(store.root, store.path) && key.SetString(name, text);
}

bool ReadDword(const Store& store, const char* name, DWORD defaultValue, DWORD* value)
{
    CRegistryKey key;
    return key.Create(store.root, store.path) && key.GetDword(name, defaultValue, value);
}

bool WriteDword(const Store& store, const char* name, DWORD value)
{
    CRegistryKey key;
    return key.Create(store.root, store.path) && key.SetDword(name, value);
}

std::string SubkeyPath(const char* subkey)
{
    std::string path = kPreferencesKey;
    path += '\\';
    if (subkey)
        path += subkey;
    return path;
}

} // namespace

bool CApp::GetPrefString(const char* name, const char* defaultText, char* buffer, DWORD size)
{
    return ReadString(kMachine, name, defaultText, buffer, size);
}

bool CApp::GetUserPrefString(const char* name, const char* defaultText, char* buffer, DWORD size)
{
    return ReadString(kUser, name, defaultText, buffer, size);
}

bool CApp::GetLegacyPrefString(const char* name, const char* defaultText, char* buffer, DWORD size)
{
    return ReadString(kLegacy, name, defaultText, buffer, size);
}

bool CApp::SetPrefString(const char* name, const char* text)
{
    return WriteString(kMachine, name, text);
}

bool CApp::SetUserPrefString(const char* name, const char* text)
{
    return WriteString(kUser, name, text);
}

bool CApp::SetLegacyPrefString(const char* name, const char* text)
{
    return WriteString(kLegacy, name, text);
}

bool CApp::GetPrefDWORD(const char* name, DWORD defaultValue, DWORD* value)
{
    return ReadDword(kMachine, name, defaultValue, value);
}

bool CApp::GetUserPrefDWORD(const char* name, DWORD defaultValue, DWORD* value)
{
    return ReadDword(kUser, name, defaultValue, value);
}

bool CApp::SetPrefDWORD(const char* name, DWORD value)
{
    return WriteDword(kMachine, name, value);
}

bool CApp::SetUserPrefDWORD(const char* name, DWORD value)
{
    return WriteDword(kUser, name, value);
}

bool CApp::GetPrefSubkeyString(const char* subkey, const char* defaultText, char* buffer,
                               DWORD size)
{
    const std::string path = SubkeyPath(subkey);
    return ReadString({HKEY_CLASSES_ROOT, path.c_str()}, nullptr, defaultText, buffer, size);
}

bool CApp::SetPrefSubkeyString(const char* subkey, const char* text)
{
    const std::string path = SubkeyPath(subkey);
    return WriteString({HKEY_CLASSES_ROOT, path.c_str()}, nullptr, text);
}

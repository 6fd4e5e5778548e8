#include "common/RegistryPreferences.h"

#include "common/Buffer.h"
#include "common/ClassesRoot.h"
#include "common/ComResult.h"
#include "common/Dbcs.h"
#include "common/PlatformInfo.h"
#include "common/RegKey.h"
#include "common/Unknown.h"
#include "common/UniqueRegKey.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr char kTrademark[] = "(tm)";
// A preference is a short text; anything larger is not one of ours.
constexpr DWORD kMaxPrefBytes = 1 << 20;
// EnumPref hands each name out in a buffer of this size.
constexpr size_t kEnumNameBytes = 261;
// Numbered copies are numbered with 16 bits.
constexpr unsigned kMaxCopyNumber = 0xFFFF;

std::string Join(const std::string& path, const char* name)
{
    return path + "\\" + name;
}

ComPtr<IBuffer> NewBuffer(size_t size)
{
    IBuffer* raw = nullptr;
    if (FAILED(CreateBuffer(&raw)))
        return nullptr;
    ComPtr<IBuffer> buffer(raw);
    if (FAILED(buffer->SetSize(size)))
        return nullptr;
    return buffer;
}

// Creates HKEY_CLASSES_ROOT\path for writing, or the user's copy when the
// machine's part refuses the write.
LONG CreateForWrite(const std::string& path, UniqueRegKey& key)
{
    LONG result = CreateKeyForWrite(HKEY_CLASSES_ROOT, path.c_str(), KEY_SET_VALUE, key.put());
    if (ShouldUseUserClasses(HKEY_CLASSES_ROOT, result))
        result = CreateUserClassesKey(path.c_str(), KEY_SET_VALUE, key.put());
    return result;
}

LONG SetDefaultText(HKEY key, const BYTE* data, size_t size)
{
    return RegSetValueExA(key, nullptr, 0, REG_SZ, data, static_cast<DWORD>(size));
}

} // namespace

bool MakeStorePath(const char* company, const char* product, int major, int minor, LONG platform,
                   std::string& path)
{
    std::string result = "Software\\";
    const char* companyText = company ? company : "";
    const char* comma = DbcsStrChr(companyText, ',');
    result.append(companyText,
                  comma ? static_cast<size_t>(comma - companyText) : std::strlen(companyText));

    const char* productText = product ? product : "";
    if (std::strcmp(productText, kSharedProduct) != 0) {
        result += "\\";
        result += productText;
        if (const char* mark = DbcsStrStr(result.c_str(), kTrademark))
            result.erase(static_cast<size_t>(mark - result.c_str()), sizeof(kTrademark) - 1);
        char version[32];
        std::snprintf(version, sizeof(version), "\\%d.%d", major, minor);
        result += version;
    }
    result += "\\Preferences";

    if (platform == kPlatformWin16 || platform == kPlatformWin32s)
        for (char& ch : result)
            if (ch == ' ')
                ch = '_';
    if (result.size() > kMaxStorePath)
        return false;
    path = std::move(result);
    return true;
}

std::unique_ptr<CRegistryPreferences> OpenPreferences(const char* company, const char* product,
                                                      int major, int minor)
{
    std::string path;
    if (!MakeStorePath(company, product, major, minor, GetPlatformInfo(nullptr), path))
        return nullptr;
    return std::unique_ptr<CRegistryPreferences>(new (std::nothrow)
                                                     CRegistryPreferences(std::move(path)));
}

std::unique_ptr<CRegistryPreferences> OpenSharedPreferences(const char* company)
{
    return OpenPreferences(company, kSharedProduct, 0, 0);
}

HRESULT CRegistryPreferences::ReadPref(const char* name, IBuffer** buffer)
{
    if (!name)
        return E_INVALIDARG;
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    UniqueRegKey key;
    DWORD size = 0;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, Join(m_path, name).c_str(), 0, KEY_QUERY_VALUE,
                      key.put()) != ERROR_SUCCESS ||
        RegQueryValueExA(key.get(), nullptr, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS ||
        size > kMaxPrefBytes)
        return kPrefMissing;

    // One byte more, so that a value stored without its terminator gets one.
    ComPtr<IBuffer> data = NewBuffer(static_cast<size_t>(size) + 1);
    if (!data)
        return E_OUTOFMEMORY;
    BYTE* bytes = data->GetBuffer();
    if (RegQueryValueExA(key.get(), nullptr, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS)
        return kPrefMissing;
    if (size == 0 || bytes[size - 1] != '\0')
        bytes[size++] = '\0';
    data->SetSize(size);
    *buffer = data.release();
    return S_OK;
}

HRESULT CRegistryPreferences::WritePref(const char* name, IBuffer* buffer)
{
    if (!name || !buffer)
        return E_INVALIDARG;
    BYTE* data = nullptr;
    size_t size = 0;
    buffer->Get(&data, &size);
    if (size > kMaxPrefBytes)
        return E_INVALIDARG;
    const std::string path = Join(m_path, name);
    UniqueRegKey key;
    if (CreateForWrite(path, key) != ERROR_SUCCESS)
        return kPrefMissing;
    LONG result = SetDefaultText(key.get(), data, size);
    if (ShouldUseUserClasses(HKEY_CLASSES_ROOT, result) &&
        CreateUserClassesKey(path.c_str(), KEY_SET_VALUE, key.put()) == ERROR_SUCCESS)
        result = SetDefaultText(key.get(), data, size);
    return Win32ErrorResult(result);
}

HRESULT CRegistryPreferences::DeleteNumbered(const char* name)
{
    if (!name)
        return E_INVALIDARG;
    UniqueRegKey store;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, m_path.c_str(), 0, KEY_READ, store.put()) != ERROR_SUCCESS)
        return S_OK;
    for (unsigned number = 1; number <= kMaxCopyNumber; ++number) {
        char copy[256];
        if (std::snprintf(copy, sizeof(copy), "%s%ld", name, static_cast<long>(number)) >=
                static_cast<int>(sizeof(copy)) ||
            RegDeleteKeyA(store.get(), copy) != ERROR_SUCCESS)
            break;
    }
    return S_OK;
}

HRESULT CRegistryPreferences::DeletePref(const char* name)
{
    if (!name)
        return E_INVALIDARG;
    CRegKey store;
    store.SetRoot(HKEY_CLASSES_ROOT);
    store.SetPath(m_path.c_str());
    store.SetAccess(KEY_READ | KEY_CREATE_SUB_KEY);
    const HRESULT opened = store.Open();
    if (FAILED(opened))
        return opened;
    const HRESULT result = store.DeleteTree(name);
    // A preference that is not there is as deleted as it gets.
    return result == Win32ErrorResult(ERROR_FILE_NOT_FOUND) ? S_OK : result;
}

HRESULT CRegistryPreferences::BeginGroup(const char* name)
{
    if (!name)
        return E_INVALIDARG;
    if (m_path.size() + 1 + std::strlen(name) > kMaxStorePath)
        return E_FAIL;
    m_path = Join(m_path, name);
    return S_OK;
}

HRESULT CRegistryPreferences::EndGroup()
{
    // A DBCS search: a backslash can be the second byte of a character.
    const char* slash = DbcsStrRChr(m_path.c_str(), '\\');
    if (!slash)
        return E_FAIL;
    m_path.resize(static_cast<size_t>(slash - m_path.c_str()));
    return S_OK;
}

HRESULT CRegistryPreferences::EnumPref(int index, IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    UniqueRegKey store;
    if (index < 0 || RegOpenKeyExA(HKEY_CLASSES_ROOT, m_path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS,
                                   store.put()) != ERROR_SUCCESS)
        return E_FAIL;
    ComPtr<IBuffer> name = NewBuffer(kEnumNameBytes);
    if (!name)
        return E_OUTOFMEMORY;
    char* text = reinterpret_cast<char*>(name->GetBuffer());
    std::memset(text, 0, kEnumNameBytes);
    DWORD length = kEnumNameBytes;
    if (RegEnumKeyExA(store.get(), static_cast<DWORD>(index), text, &length, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS)
        return E_FAIL;
    *buffer = name.release();
    return S_OK;
}

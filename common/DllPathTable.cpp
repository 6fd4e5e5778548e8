#include "common/DllPathTable.h"

#include "common/Buffer.h"
#include "common/Dbcs.h"
#include "common/RegistryPreferences.h"
#include "common/Unknown.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr const char* kKindNames[kDllKindCount] = {
    "DT_NotDef", "DT_Plugins", "DT_Codecs", "DT_EncSDK", "DT_Common", "DT_Update",
};
constexpr int kPathMapBlockSize = 10;
constexpr char kPreferencesCompany[] = "Ostrane";

} // namespace

CDllPathTable::CDllPathTable() : m_paths(kPathMapBlockSize) {}

const char* CDllPathTable::GetKindName(WORD kind)
{
    return kind < kDllKindCount ? kKindNames[kind] : nullptr;
}

HRESULT CDllPathTable::StoreLocked(const char* kindName, const char* folder, size_t folderLength)
{
    if (!kindName || !folder || folderLength == 0)
        return S_OK;
    std::string value(folder, folderLength);
    // A DBCS test: a backslash can be the second byte of a character.
    const char* last = DbcsCharPrev(value.c_str(), value.c_str() + value.size());
    if (*last != '\\' || last != value.c_str() + value.size() - 1)
        value += '\\';
    try {
        m_paths[kindName] = value.c_str();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CDllPathTable::SetPathByName(const char* kindName, const char* folder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return StoreLocked(kindName, folder, folder ? std::strlen(folder) : 0);
}

HRESULT CDllPathTable::SetPath(WORD kind, const char* folder)
{
    const char* name = GetKindName(kind);
    return name ? SetPathByName(name, folder) : E_FAIL;
}

const char* CDllPathTable::GetPathByName(const char* kindName)
{
    if (!kindName)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    CDynString folder;
    if (!m_paths.Lookup(kindName, folder))
        return nullptr;
    return m_paths[kindName].GetText();
}

const char* CDllPathTable::GetPath(WORD kind)
{
    return GetPathByName(GetKindName(kind));
}

bool CDllPathTable::CopyPath(WORD kind, std::string& folder)
{
    const char* name = GetKindName(kind);
    CDynString value;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!name || !m_paths.Lookup(name, value))
            return false;
    }
    folder.assign(value.GetText(), static_cast<size_t>(value.GetLength()));
    return true;
}

HRESULT CDllPathTable::SetPathsFromList(const char* list)
{
    HRESULT result = S_OK;
    if (!list)
        return result;
    std::lock_guard<std::mutex> guard(m_lock);
    for (const char* entry = list; *entry && result == S_OK; entry += std::strlen(entry) + 1) {
        const char* equals = std::strchr(entry, '=');
        if (!equals)
            continue;
        const std::string name(entry, static_cast<size_t>(equals - entry));
        result = StoreLocked(name.c_str(), equals + 1, std::strlen(equals + 1));
    }
    return result;
}

HRESULT CDllPathTable::PassPathList(DllPathListCallback callback)
{
    std::vector<char> list;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        size_t total = 0;
        CDynString name;
        CDynString folder;
        for (MapPosition position = m_paths.GetStartPosition(); position;) {
            m_paths.GetNextAssoc(position, name, folder);
            total += static_cast<size_t>(name.GetLength() + folder.GetLength()) + 2;
        }
        if (total == 0)
            return S_OK;
        try {
            list.reserve(total + 1);
        } catch (const std::bad_alloc&) {
            return E_FAIL;
        }
        for (MapPosition position = m_paths.GetStartPosition(); position;) {
            m_paths.GetNextAssoc(position, name, folder);
            list.insert(list.end(), name.GetText(), name.GetText() + name.GetLength());
            list.push_back('=');
            list.insert(list.end(), folder.GetText(), folder.GetText() + folder.GetLength());
            list.push_back('\0');
        }
        list.push_back('\0');
    }
    // Called without the lock: the receiver may well set folders of its own.
    if (callback)
        callback(list.data());
    return S_OK;
}

void CDllPathTable::RemoveAll()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_paths.RemoveAll();
}

CDllPathTable* GetDllPathTable()
{
    static CDllPathTable table;
    return &table;
}

void WINAPI SetDllAccessPaths(const char* list)
{
    GetDllPathTable()->SetPathsFromList(list);
}

HRESULT LoadDllPathsFromPreferences()
{
    CDllPathTable* table = GetDllPathTable();
    if (!table)
        return E_FAIL;
    std::unique_ptr<CRegistryPreferences> store = OpenSharedPreferences(kPreferencesCompany);
    if (!store)
        return S_OK;
    for (WORD kind = 0; kind < kDllKindCount; ++kind) {
        IBuffer* raw = nullptr;
        if (FAILED(store->ReadPref(CDllPathTable::GetKindName(kind), &raw)) || !raw)
            continue;
        ComPtr<IBuffer> folder(raw);
        const char* text = reinterpret_cast<const char*>(folder->GetBuffer());
        if (text)
            table->SetPath(kind, std::string(text, strnlen(text, folder->GetSize())).c_str());
    }
    return S_OK;
}

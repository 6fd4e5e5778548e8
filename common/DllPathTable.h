// CDllPathTable: the one process-wide table of the folders in which the
// maker's shared DLLs live, by DLL kind.
#pragma once

#include "common/StringMap.h"

#include <windows.h>

#include <mutex>
#include <string>

// DLL kinds, as callers pass them; the names are the keys in the table, the
// registry and the folder list.
enum DllKind : WORD {
    kDllNotDef = 0,
    kDllPlugins = 1,
    kDllCodecs = 2,
    kDllEncSDK = 3,
    kDllCommon = 4,
    kDllUpdate = 5,
};
inline constexpr WORD kDllKindCount = 6;

// Receives the folder list: "name=folder" entries, each ended by a zero byte,
// and one more zero byte after the last.
using DllPathListCallback = void(WINAPI*)(const char* list);

// The table is locked, so any thread may read it. Its entries change only at
// start-up and when the update engine registers its folder.
class CDllPathTable
{
public:
    CDllPathTable();
    CDllPathTable(const CDllPathTable&) = delete;
    CDllPathTable& operator=(const CDllPathTable&) = delete;

    // A null folder changes nothing and an empty one is not stored; a
    // backslash is added to a folder that does not end in one. Returns 0.
    HRESULT SetPathByName(const char* kindName, const char* folder);
    // E_FAIL for an invalid kind.
    HRESULT SetPath(WORD kind, const char* folder);

    // The folder, owned by the table and valid until that kind's folder
    // changes; null when none is stored (or the kind is invalid).
    const char* GetPathByName(const char* kindName);
    const char* GetPath(WORD kind);
    // A copy of the folder, for callers on other threads; false when none.
    bool CopyPath(WORD kind, std::string& folder);

    // The name of a kind, or null.
    static const char* GetKindName(WORD kind);

    // Stores every "name=folder" entry of a folder list; entries without
    // '=' are skipped. Returns the last store's result (0).
    HRESULT SetPathsFromList(const char* list);

    // Calls the callback once with the folder list; not at all when the
    // table is empty. E_FAIL when the list cannot be made.
    HRESULT PassPathList(DllPathListCallback callback);

    void RemoveAll();

private:
    HRESULT StoreLocked(const char* kindName, const char* folder, size_t folderLength);

    std::mutex m_lock;
    CStringMap m_paths;
};

// The table of the process.
CDllPathTable* GetDllPathTable();

// Stores a folder list in the process's table; the update engine is given it.
void WINAPI SetDllAccessPaths(const char* list);

// Fills the process's table from the shared preferences of the company
// (store "Software\Ostrane\Preferences"): for every kind, the preference
// named after it. Returns 0, also when the store cannot be opened.
HRESULT LoadDllPathsFromPreferences();

// CPreferencesBase: a store of named preferences, each kept as a text buffer.
#pragma once

#include "common/PrefEntry.h"

#include <windows.h>

#include <memory>

struct IBuffer;
class CPrefTable;

class CPreferencesBase
{
public:
    CPreferencesBase();
    CPreferencesBase(const CPreferencesBase&) = delete;
    CPreferencesBase& operator=(const CPreferencesBase&) = delete;
    virtual ~CPreferencesBase();

    // A new buffer with one reference; kPrefMissing and null when there is none.
    virtual HRESULT ReadPref(const char* name, IBuffer** buffer) = 0;
    virtual HRESULT WritePref(const char* name, IBuffer* buffer) = 0;
    // Deletes the numbered copies 1, 2, ... up to the first that is missing.
    virtual HRESULT DeleteNumbered(const char* name) = 0;
    // While a group is open, names are looked up inside it.
    virtual HRESULT BeginGroup(const char* name) = 0;
    virtual HRESULT EndGroup() = 0;
    // The name of the index-th preference (or group) in a new buffer.
    virtual HRESULT EnumPref(int index, IBuffer** buffer) = 0;
    virtual HRESULT DeletePref(const char* name);

    // Replaces the table bound to this store by one over the entries, which
    // the caller keeps alive as long as the store.
    HRESULT BindTable(const PrefEntry* entries, int count);
    CPrefTable* GetTable() const { return m_table.get(); }

private:
    std::unique_ptr<CPrefTable> m_table;
};

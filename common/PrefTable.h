// CPrefTable: a fixed table of named preferences with defaults, read and
// written by index as numbers, pairs, rectangles, texts or buffers.
//
// Every operation takes the entry index and an instance number: 0 or less
// is the preference itself, n > 0 its numbered copy n (the name followed by
// n). An index outside the table gives E_INVALIDARG; a table without entries
// or without a store gives kErrNotReady.
#pragma once

#include "common/PrefEntry.h"
#include "common/Unknown.h"

#include <windows.h>

#include <string>

struct IBuffer;
struct IPreferences;
class CPreferencesBase;

class CPrefTable
{
public:
    // The entries stay the caller's. The first store is not owned; the
    // second is held with one reference.
    CPrefTable(const PrefEntry* entries, int count, CPreferencesBase* store);
    CPrefTable(const PrefEntry* entries, int count, IPreferences* store);
    CPrefTable(const CPrefTable&) = delete;
    CPrefTable& operator=(const CPrefTable&) = delete;
    ~CPrefTable();

    // The stored buffer (one reference), or kPrefMissing and null.
    HRESULT Read(int index, long instance, IBuffer** buffer);
    HRESULT Write(int index, long instance, IBuffer* buffer);

    // The stored text, or the entry's default when it cannot be read
    // (E_FAIL without a default, which leaves 0).
    HRESULT GetLong(int index, long* value, long instance);
    HRESULT GetDword(int index, DWORD* value, long instance);
    // "left,top,right,bottom" and "x,y"; a stored text without exactly that
    // many numbers counts as unreadable. E_FAIL leaves the output as it was.
    HRESULT GetRect(int index, RECT* rect, long instance);
    HRESULT GetPair(int index, POINT* pair, long instance);
    // The buffer has size bytes; the text is cut to fit and always
    // terminated, and is empty on E_FAIL.
    HRESULT GetString(int index, char* buffer, DWORD size, long instance);
    // The stored buffer, or a new one holding the default and its terminator.
    HRESULT GetBuffer(int index, IBuffer** buffer, long instance);

    HRESULT SetLong(int index, long value, long instance);
    HRESULT SetDword(int index, const DWORD* value, long instance);
    HRESULT SetRect(int index, const RECT* rect, long instance);
    HRESULT SetPair(int index, const POINT* pair, long instance);
    HRESULT SetString(int index, const char* text, long instance);
    HRESULT SetBuffer(int index, IBuffer* buffer, long instance);

    // Only on a CPreferencesBase store; an IPreferences store gives kErrNotReady.
    HRESULT DeleteNumbered(int index);
    HRESULT DeletePref(int index);
    HRESULT BeginGroupForPref(int index);

    int GetCount() const { return m_count; }
    const char* GetName(int index) const;

private:
    HRESULT CheckIndex(int index) const;
    // The stored text of the entry or, when it cannot be read, its default;
    // E_FAIL when neither exists.
    HRESULT ReadText(int index, long instance, std::string& text);
    HRESULT ReadNumbers(int index, long instance, long* numbers, int count);
    HRESULT WriteText(int index, long instance, const char* text);

    const PrefEntry* m_entries;
    int m_count;
    CPreferencesBase* m_base = nullptr;
    ComPtr<IPreferences> m_preferences;
};

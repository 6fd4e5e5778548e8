// CPlayerPreferences: the player preferences, read and written by index. Each
// entry lives in one of three stores (PlayerPrefTable.h); nothing is cached.
//
// Reference counting is interlocked; every other operation runs on the
// calling thread without a lock (all callers are on the UI thread).
#pragma once

#include "common/PlayerPrefTable.h"
#include "common/Unknown.h"

#include <windows.h>

#include <memory>

struct IBuffer;
struct IPreferences;
class CHashMap;
class CPrefTable;
class CRegistryPreferences;

// {690EEBD5-E7CA-4956-BCEC-2556597ADAAB}
inline constexpr GUID IID_IPlayerPreferences = {
    0x690eebd5, 0xe7ca, 0x4956, {0xbc, 0xec, 0x25, 0x56, 0x59, 0x7a, 0xda, 0xab}};
// The interface through which an observer would hear of changes.
// {FB59CB81-CB3A-479F-A333-6CA67757433E}
inline constexpr GUID IID_IPlayerPreferencesObserver = {
    0xfb59cb81, 0xcb3a, 0x479f, {0xa3, 0x33, 0x6c, 0xa6, 0x77, 0x57, 0x43, 0x3e}};

// index: the entry; instance: 0 or less for the preference itself, n for
// its numbered copy n.
struct IPlayerPreferences : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetLong(int index, long* value, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDword(int index, DWORD* value, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRect(int index, RECT* rect, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPoint(int index, POINT* point, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSize(int index, SIZE* size, long instance) = 0;
    // The buffer has size bytes; the text is always terminated.
    virtual HRESULT STDMETHODCALLTYPE GetString(int index, char* buffer, DWORD size,
                                                long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBuffer(int index, IBuffer** buffer, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLong(int index, long value, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDword(int index, const DWORD* value, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRect(int index, const RECT* rect, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPoint(int index, const POINT* point, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(int index, const SIZE* size, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetString(int index, const char* text, long instance) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBuffer(int index, IBuffer* buffer, long instance) = 0;
    // Only entries of the player store can be deleted.
    virtual HRESULT STDMETHODCALLTYPE DeleteNumbered(int index) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddObserver(IUnknown* observer) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveObserver(IUnknown* observer) = 0;
    // Groups, enumeration and named access work on the player store.
    virtual HRESULT STDMETHODCALLTYPE BeginGroup(const char* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginGroupForPref(int index) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndGroup() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumPref(int index, IBuffer** buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReadPref(const char* name, IBuffer** buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE WritePref(const char* name, IBuffer* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeletePref(int index) = 0;
    // Called once right after creation, with two null arguments.
    virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* context, IUnknown* other) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // The entry's name, or null outside the table.
    virtual const char* STDMETHODCALLTYPE GetPrefName(int index) = 0;
};

class CPlayerPreferences final : public CUnknownImpl<IPlayerPreferences>
{
public:
    CPlayerPreferences();
    ~CPlayerPreferences() override;

    // IPlayerPreferences gives this object; any other id (IPreferences
    // among them) goes to the media SDK store.
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
    void FinalRelease() override;

    HRESULT STDMETHODCALLTYPE GetLong(int index, long* value, long instance) override;
    HRESULT STDMETHODCALLTYPE GetDword(int index, DWORD* value, long instance) override;
    HRESULT STDMETHODCALLTYPE GetRect(int index, RECT* rect, long instance) override;
    HRESULT STDMETHODCALLTYPE GetPoint(int index, POINT* point, long instance) override;
    HRESULT STDMETHODCALLTYPE GetSize(int index, SIZE* size, long instance) override;
    HRESULT STDMETHODCALLTYPE GetString(int index, char* buffer, DWORD size,
                                        long instance) override;
    HRESULT STDMETHODCALLTYPE GetBuffer(int index, IBuffer** buffer, long instance) override;
    HRESULT STDMETHODCALLTYPE SetLong(int index, long value, long instance) override;
    HRESULT STDMETHODCALLTYPE SetDword(int index, const DWORD* value, long instance) override;
    HRESULT STDMETHODCALLTYPE SetRect(int index, const RECT* rect, long instance) override;
    HRESULT STDMETHODCALLTYPE SetPoint(int index, const POINT* point, long instance) override;
    HRESULT STDMETHODCALLTYPE SetSize(int index, const SIZE* size, long instance) override;
    HRESULT STDMETHODCALLTYPE SetString(int index, const char* text, long instance) override;
    HRESULT STDMETHODCALLTYPE SetBuffer(int index, IBuffer* buffer, long instance) override;
    HRESULT STDMETHODCALLTYPE DeleteNumbered(int index) override;
    HRESULT STDMETHODCALLTYPE AddObserver(IUnknown* observer) override;
    HRESULT STDMETHODCALLTYPE RemoveObserver(IUnknown* observer) override;
    HRESULT STDMETHODCALLTYPE BeginGroup(const char* name) override;
    HRESULT STDMETHODCALLTYPE BeginGroupForPref(int index) override;
    HRESULT STDMETHODCALLTYPE EndGroup() override;
    HRESULT STDMETHODCALLTYPE EnumPref(int index, IBuffer** buffer) override;
    HRESULT STDMETHODCALLTYPE ReadPref(const char* name, IBuffer** buffer) override;
    HRESULT STDMETHODCALLTYPE WritePref(const char* name, IBuffer* buffer) override;
    HRESULT STDMETHODCALLTYPE DeletePref(int index) override;
    HRESULT STDMETHODCALLTYPE Init(IUnknown* context, IUnknown* other) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    const char* STDMETHODCALLTYPE GetPrefName(int index) override;

    // The table of the entry's store (the player store's for an index
    // outside the table); null before Init and after Close.
    CPrefTable* GetStore(int index) const;

private:
    void ReleaseObservers();

    std::unique_ptr<CRegistryPreferences> m_playerStore;
    std::unique_ptr<CHashMap> m_observers;
    ComPtr<IPreferences> m_mediaSdk;
    std::unique_ptr<CPrefTable> m_mediaSdkTable;
    std::unique_ptr<CPrefTable> m_companyTable;
};

// A new object with one reference, not yet initialised.
HRESULT CreatePlayerPreferences(IPlayerPreferences** preferences);

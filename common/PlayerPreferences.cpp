#include "common/PlayerPreferences.h"

#include "common/HashMap.h"
#include "common/PrefTable.h"
#include "common/Preferences.h"
#include "common/RegistryPreferences.h"

#include <new>

namespace {

constexpr char kCompany[] = "Ostrane, Inc.";
constexpr char kPlayerProduct[] = "VellPlayer";
constexpr char kMediaSdkProduct[] = "VellMediaSDK";
constexpr int kStoreMajor = 1;
constexpr int kStoreMinor = 0;
constexpr int kObserverBlockSize = 10;

IUnknown* AsUnknown(UINT_PTR word)
{
    return reinterpret_cast<IUnknown*>(word);
}

} // namespace

CPlayerPreferences::CPlayerPreferences() = default;
CPlayerPreferences::~CPlayerPreferences()
{
    Close();
}

void CPlayerPreferences::FinalRelease()
{
    Close();
}

HRESULT CPlayerPreferences::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (GuidEquals(iid, IID_IUnknown))
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    if (GuidEquals(iid, IID_IPlayerPreferences))
        return HandOut(static_cast<IPlayerPreferences*>(this), out);
    if (m_mediaSdk)
        return m_mediaSdk->QueryInterface(iid, out);
    return E_NOINTERFACE;
}

CPrefTable* CPlayerPreferences::GetStore(int index) const
{
    switch (GetPlayerPrefStore(index)) {
    case kMediaSdkStore:
        return m_mediaSdkTable.get();
    case kCompanyStore:
        return m_companyTable.get();
    default:
        return m_playerStore ? m_playerStore->GetTable() : nullptr;
    }
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetLong(int index, long* value, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->GetLong(index, value, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetDword(int index, DWORD* value, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->GetDword(index, value, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetRect(int index, RECT* rect, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->GetRect(index, rect, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetPoint(int index, POINT* point, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->GetPair(index, point, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetSize(int index, SIZE* size, long instance)
{
    if (!size)
        return E_POINTER;
    POINT pair = {size->cx, size->cy};
    const HRESULT result = GetPoint(index, &pair, instance);
    if (SUCCEEDED(result))
        *size = SIZE{pair.x, pair.y};
    return result;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetString(int index, char* buffer, DWORD size,
                                                        long instance)
{
    CPrefTable* table = GetStore(index);
    if (!table) {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return E_FAIL;
    }
    return table->GetString(index, buffer, size, instance);
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::GetBuffer(int index, IBuffer** buffer, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->GetBuffer(index, buffer, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetLong(int index, long value, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetLong(index, value, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetDword(int index, const DWORD* value, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetDword(index, value, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetRect(int index, const RECT* rect, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetRect(index, rect, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetPoint(int index, const POINT* point, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetPair(index, point, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetSize(int index, const SIZE* size, long instance)
{
    if (!size)
        return E_POINTER;
    const POINT pair = {size->cx, size->cy};
    return SetPoint(index, &pair, instance);
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetString(int index, const char* text, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetString(index, text, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::SetBuffer(int index, IBuffer* buffer, long instance)
{
    CPrefTable* table = GetStore(index);
    return table ? table->SetBuffer(index, buffer, instance) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::DeleteNumbered(int index)
{
    CPrefTable* table = GetStore(index);
    return table ? table->DeleteNumbered(index) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::DeletePref(int index)
{
    CPrefTable* table = GetStore(index);
    return table ? table->DeletePref(index) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::AddObserver(IUnknown* observer)
{
    if (!observer || !m_observers)
        return S_OK;
    IUnknown* notify = nullptr;
    if (FAILED(observer->QueryInterface(IID_IPlayerPreferencesObserver,
                                        reinterpret_cast<void**>(&notify))) ||
        !notify)
        return S_OK;
    const UINT_PTR key = reinterpret_cast<UINT_PTR>(observer);
    UINT_PTR previous = 0;
    if (m_observers->Lookup(key, previous))
        AsUnknown(previous)->Release();
    if (!m_observers->SetAt(key, reinterpret_cast<UINT_PTR>(notify))) {
        m_observers->RemoveKey(key);
        notify->Release();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::RemoveObserver(IUnknown* observer)
{
    const UINT_PTR key = reinterpret_cast<UINT_PTR>(observer);
    UINT_PTR notify = 0;
    if (m_observers && m_observers->Lookup(key, notify)) {
        m_observers->RemoveKey(key);
        AsUnknown(notify)->Release();
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::BeginGroup(const char* name)
{
    return m_playerStore ? m_playerStore->BeginGroup(name) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::BeginGroupForPref(int index)
{
    if (!m_playerStore)
        return E_FAIL;
    const char* name = GetPrefName(index);
    return name ? m_playerStore->BeginGroup(name) : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::EndGroup()
{
    return m_playerStore ? m_playerStore->EndGroup() : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::EnumPref(int index, IBuffer** buffer)
{
    return m_playerStore ? m_playerStore->EnumPref(index, buffer) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::ReadPref(const char* name, IBuffer** buffer)
{
    return m_playerStore ? m_playerStore->ReadPref(name, buffer) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::WritePref(const char* name, IBuffer* buffer)
{
    return m_playerStore ? m_playerStore->WritePref(name, buffer) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::Init(IUnknown*, IUnknown*)
{
    Close();
    const PrefEntry* entries = GetPlayerPrefEntries();
    m_playerStore = OpenPreferences(kCompany, kPlayerProduct, kStoreMajor, kStoreMinor);
    m_observers.reset(new (std::nothrow) CHashMap(kObserverBlockSize));
    m_mediaSdk = CreatePreferences(kCompany, kMediaSdkProduct, kStoreMajor, kStoreMinor);
    ComPtr<IPreferences> company = CreateSharedPreferences(kCompany);
    if (!m_playerStore || !m_observers || !m_mediaSdk || !company ||
        FAILED(m_playerStore->BindTable(entries, kPlayerPrefCount))) {
        Close();
        return E_OUTOFMEMORY;
    }
    // The tables hold their own references on the two COM stores.
    m_mediaSdkTable.reset(new (std::nothrow)
                              CPrefTable(entries, kPlayerPrefCount, m_mediaSdk.get()));
    m_companyTable.reset(new (std::nothrow) CPrefTable(entries, kPlayerPrefCount, company.get()));
    if (!m_mediaSdkTable || !m_companyTable) {
        Close();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

void CPlayerPreferences::ReleaseObservers()
{
    if (!m_observers)
        return;
    for (CHashMap::Iterator it = m_observers->Begin(); it; it.Next())
        AsUnknown(it.GetValue())->Release();
    m_observers->RemoveAll();
}

HRESULT STDMETHODCALLTYPE CPlayerPreferences::Close()
{
    m_mediaSdk.reset();
    m_mediaSdkTable.reset();
    m_companyTable.reset();
    ReleaseObservers();
    m_observers.reset();
    m_playerStore.reset();
    return S_OK;
}

const char* STDMETHODCALLTYPE CPlayerPreferences::GetPrefName(int index)
{
    return index >= 0 && index < kPlayerPrefCount ? GetPlayerPrefEntries()[index].name : nullptr;
}

HRESULT CreatePlayerPreferences(IPlayerPreferences** preferences)
{
    return CreateUnknownObjectAs<CPlayerPreferences>(IID_IPlayerPreferences,
                                                     reinterpret_cast<void**>(preferences));
}

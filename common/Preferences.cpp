#include "common/Preferences.h"

#include "common/ComResult.h"
#include "common/RegistryPreferences.h"

namespace {

class CPreferenceCursor final : public CUnknownImpl<IPreferenceCursor>
{
public:
    void SetStore(std::unique_ptr<CRegistryPreferences> store) { m_store = std::move(store); }

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (GuidEquals(iid, IID_IPreferenceCursor))
            return HandOut(static_cast<IPreferenceCursor*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }

    HRESULT STDMETHODCALLTYPE BeginGroup(const char* name) override
    {
        return m_store ? m_store->BeginGroup(name) : kErrNotReady;
    }
    HRESULT STDMETHODCALLTYPE EndGroup() override
    {
        return m_store ? m_store->EndGroup() : kErrNotReady;
    }
    HRESULT STDMETHODCALLTYPE EnumPref(int index, IBuffer** buffer) override
    {
        return m_store ? m_store->EnumPref(index, buffer) : kErrNotReady;
    }
    HRESULT STDMETHODCALLTYPE ReadPref(const char* name, IBuffer** buffer) override
    {
        return m_store ? m_store->ReadPref(name, buffer) : kErrNotReady;
    }

private:
    std::unique_ptr<CRegistryPreferences> m_store;
};

ComPtr<IPreferences> NewPreferences()
{
    IPreferences* raw = nullptr;
    if (FAILED(
            CreateUnknownObjectAs<CPreferences>(IID_IPreferences, reinterpret_cast<void**>(&raw))))
        return nullptr;
    return ComPtr<IPreferences>(raw);
}

} // namespace

CPreferences::CPreferences() = default;
CPreferences::~CPreferences() = default;

HRESULT CPreferences::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IPreferences))
        return HandOut(static_cast<IPreferences*>(this), out);
    if (GuidEquals(iid, IID_IPreferencesSource))
        return HandOut(static_cast<IPreferencesSource*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE CPreferences::Read(const char* name, IBuffer** buffer)
{
    return m_store ? m_store->ReadPref(name, buffer) : kErrNotReady;
}

HRESULT STDMETHODCALLTYPE CPreferences::Write(const char* name, IBuffer* buffer)
{
    return m_store ? m_store->WritePref(name, buffer) : kErrNotReady;
}

HRESULT STDMETHODCALLTYPE CPreferences::Open(const char* company, const char* product, int major,
                                             int minor)
{
    m_opened = true;
    m_company = company ? company : "";
    m_product = product ? product : "";
    m_major = major;
    m_minor = minor;
    m_store = OpenPreferences(company, product, major, minor);
    return m_store ? S_OK : kErrNotReady;
}

HRESULT STDMETHODCALLTYPE CPreferences::OpenShared(const char* company)
{
    return Open(company, kSharedProduct, 0, 0);
}

HRESULT STDMETHODCALLTYPE CPreferences::Clone(IPreferenceCursor** cursor)
{
    if (!cursor)
        return E_POINTER;
    *cursor = nullptr;
    if (!m_opened)
        return kErrNotReady;
    std::unique_ptr<CRegistryPreferences> store =
        OpenPreferences(m_company.c_str(), m_product.c_str(), m_major, m_minor);
    IPreferenceCursor* raw = nullptr;
    if (!store || FAILED(CreateUnknownObjectAs<CPreferenceCursor>(IID_IPreferenceCursor,
                                                                  reinterpret_cast<void**>(&raw))))
        return E_FAIL;
    static_cast<CPreferenceCursor*>(raw)->SetStore(std::move(store));
    *cursor = raw;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CPreferences::Reopen(const char* company, const char* product, int major,
                                               int minor)
{
    std::unique_ptr<CRegistryPreferences> store = OpenPreferences(company, product, major, minor);
    if (!store)
        return kErrNotReady;
    m_store = std::move(store);
    return S_OK;
}

ComPtr<IPreferences> CreatePreferences(const char* company, const char* product, int major,
                                       int minor)
{
    ComPtr<IPreferences> preferences = NewPreferences();
    if (!preferences || FAILED(preferences->Open(company, product, major, minor)))
        return nullptr;
    return preferences;
}

ComPtr<IPreferences> CreateSharedPreferences(const char* company)
{
    ComPtr<IPreferences> preferences = NewPreferences();
    if (!preferences || FAILED(preferences->OpenShared(company)))
        return nullptr;
    return preferences;
}

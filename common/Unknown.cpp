#include "common/Unknown.h"

HRESULT STDMETHODCALLTYPE CUnknownBase::QueryInterface(REFIID iid, void** out)
{
    return m_outer ? m_outer->QueryInterface(iid, out) : NonDelegatingQueryInterface(iid, out);
}

ULONG STDMETHODCALLTYPE CUnknownBase::AddRef()
{
    return m_outer ? m_outer->AddRef() : NonDelegatingAddRef();
}

ULONG STDMETHODCALLTYPE CUnknownBase::Release()
{
    return m_outer ? m_outer->Release() : NonDelegatingRelease();
}

HRESULT CUnknownBase::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IUnknown))
        return HandOut(m_inner, out);
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CUnknownBase::NonDelegatingAddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

ULONG CUnknownBase::NonDelegatingRelease()
{
    const LONG count = InterlockedDecrement(&m_count);
    if (count > 0)
        return static_cast<ULONG>(count);
    FinalRelease();
    delete this;
    return 0;
}

HRESULT STDMETHODCALLTYPE CInnerUnknown::QueryInterface(REFIID iid, void** out)
{
    return m_owner->NonDelegatingQueryInterface(iid, out);
}

ULONG STDMETHODCALLTYPE CInnerUnknown::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

ULONG STDMETHODCALLTYPE CInnerUnknown::Release()
{
    const LONG count = InterlockedDecrement(&m_count);
    if (count > 0)
        return static_cast<ULONG>(count);
    delete this;
    return 0;
}

CInnerUnknown::~CInnerUnknown()
{
    // The aggregated object ends with its identity.
    m_owner->FinalRelease();
    delete m_owner;
}

// The COM-style object model of the program: interfaces identified by GUIDs,
// reference counts changed by interlocked operations, objects that delete
// themselves at count zero, and optional aggregation into an outer object.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <unknwn.h>

#include <cstring>
#include <memory>
#include <new>

// The IUnknown part that every COM-style class starts from. Our interfaces
// derive from it, so any of them can also be handed to the system's COM.
using IUnknownBase = IUnknown;

// Byte-for-byte comparison of two interface ids.
inline bool GuidEquals(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Owns one reference: std::unique_ptr that calls Release.
struct ComReleaser
{
    template <class Object> void operator()(Object* object) const
    {
        if (object)
            object->Release();
    }
};
template <class Interface> using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// The aggregatable reference-counted base. A class puts its own interfaces in
// front of this base (see CUnknownImpl), answers its interface ids in
// NonDelegatingQueryInterface, and is created by CreateUnknownObject.
class CUnknownBase : public IUnknownBase
{
public:
    CUnknownBase() : m_inner(this) {}
    CUnknownBase(const CUnknownBase&) = delete;
    CUnknownBase& operator=(const CUnknownBase&) = delete;

    // The delegating trio: to the outer object when aggregated.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    virtual ~CUnknownBase() = default;

    // Answers IID_IUnknown with the object's identity; each class adds its
    // own interface ids and passes the rest on to this one.
    virtual HRESULT NonDelegatingQueryInterface(REFIID iid, void** out);
    virtual ULONG NonDelegatingAddRef();
    // At zero: FinalRelease, then the object deletes itself.
    virtual ULONG NonDelegatingRelease();
    // Runs once after construction, with a reference held; a negative result
    // makes the creation fail.
    virtual HRESULT FinalConstruct() { return S_OK; }
    virtual void FinalRelease() {}

    // The outer object's IUnknown when aggregated, else null.
    IUnknown* GetOuter() const { return m_outer; }

protected:
    // Hands out one face of this object with one more reference.
    template <class Interface> HRESULT HandOut(Interface* face, void** out)
    {
        face->AddRef();
        *out = face;
        return S_OK;
    }

private:
    friend class CInnerUnknown;
    template <class T> friend HRESULT CreateUnknownObject(IUnknown* outer, IUnknown** out);

    LONG m_count = 0;
    IUnknown* m_outer = nullptr;
    // The identity that creation hands out: this object, or its CInnerUnknown.
    IUnknown* m_inner;
};

// The identity of an aggregated object, held by the outer object. Its own
// count keeps the object alive; at zero both go.
class CInnerUnknown final : public IUnknown
{
public:
    explicit CInnerUnknown(CUnknownBase* owner) : m_owner(owner) {}
    CInnerUnknown(const CInnerUnknown&) = delete;
    CInnerUnknown& operator=(const CInnerUnknown&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    virtual ~CInnerUnknown();

private:
    LONG m_count = 0;
    CUnknownBase* m_owner;
};

// The usual shape of a class: its interfaces first, then the base; the
// interfaces' own IUnknown operations forward to the base's delegating trio.
//   class CPacker final : public CUnknownImpl<IPacker> { ... };
template <class... Interfaces> class CUnknownImpl : public Interfaces..., public CUnknownBase
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        return CUnknownBase::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return CUnknownBase::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CUnknownBase::Release(); }
};

// Creates an object of class T (default-constructible, built on
// CUnknownBase), aggregated into outer when that is not null. Hands out its
// identity with one reference; on failure *out is null and nothing is left.
template <class T> HRESULT CreateUnknownObject(IUnknown* outer, IUnknown** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    T* object = new (std::nothrow) T();
    if (!object)
        return E_OUTOFMEMORY;
    CUnknownBase* base = object;

    // The extra reference keeps a release inside FinalConstruct from
    // destroying the half-built object.
    InterlockedIncrement(&base->m_count);
    const HRESULT result = base->FinalConstruct();
    InterlockedDecrement(&base->m_count);
    if (FAILED(result)) {
        delete object; // through the class itself: the base sits at an offset
        return result;
    }

    if (outer) {
        CInnerUnknown* inner = new (std::nothrow) CInnerUnknown(base);
        if (!inner) {
            delete object;
            return E_OUTOFMEMORY;
        }
        base->m_outer = outer;
        base->m_inner = inner;
        inner->AddRef();
        *out = inner;
        return S_OK;
    }
    return base->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(out));
}

// Creates an unaggregated object and hands out the interface iid.
template <class T> HRESULT CreateUnknownObjectAs(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    IUnknown* identity = nullptr;
    const HRESULT result = CreateUnknownObject<T>(nullptr, &identity);
    if (FAILED(result))
        return result;
    const HRESULT query = identity->QueryInterface(iid, out);
    identity->Release();
    return query;
}

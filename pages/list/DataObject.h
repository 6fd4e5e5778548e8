// The OLE objects of a drag: the data object, which renders its formats only
// when a receiver asks (through the edit target that started the drag), the
// enumerator of its formats, and the drop source. Each counts its references
// and deletes itself at 0.
//
// UI thread only: OLE calls them on the thread that runs DoDragDrop.
#pragma once

#include "mainwnd/EditTarget.h"

#include <windows.h>
#include <ole2.h>

#include <vector>

inline constexpr int kDataObjectEntries = 5;

class CDataObject final : public IDataObject
{
public:
    CDataObject();
    CDataObject(const CDataObject&) = delete;
    CDataObject& operator=(const CDataObject&) = delete;

    void SetEditTarget(IEditTarget* target) { m_target = target; }
    // Offers a format for rendering on request (content aspect, global memory).
    HRESULT OfferFormat(UINT format);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                         DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** enumerator) override;

private:
    ~CDataObject() = default;
    int FindEntry(const FORMATETC& format) const;

    LONG m_references = 1;
    IEditTarget* m_target = nullptr;
    struct Entry
    {
        FORMATETC format;
        STGMEDIUM medium;
    };
    std::vector<Entry> m_entries;
};

class CFormatEnumerator final : public IEnumFORMATETC
{
public:
    CFormatEnumerator(const FORMATETC* formats, int count, int position = 0);
    CFormatEnumerator(const CFormatEnumerator&) = delete;
    CFormatEnumerator& operator=(const CFormatEnumerator&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumFORMATETC** clone) override;

private:
    ~CFormatEnumerator() = default;

    LONG m_references = 1;
    std::vector<FORMATETC> m_formats;
    size_t m_position = 0;
};

class CDropSource final : public IDropSource
{
public:
    CDropSource() = default;
    CDropSource(const CDropSource&) = delete;
    CDropSource& operator=(const CDropSource&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

private:
    ~CDropSource() = default;

    LONG m_references = 1;
};

// Releases a COM pointer at the end of its scope.
template <typename T> class ComRef
{
public:
    ComRef() = default;
    explicit ComRef(T* object) : m_object(object) {}
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() { reset(); }
    void reset(T* object = nullptr)
    {
        if (m_object)
            m_object->Release();
        m_object = object;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T** put()
    {
        reset();
        return &m_object;
    }

private:
    T* m_object = nullptr;
};

// The formats a data object offers for reading, at most kDataObjectEntries.
std::vector<FORMATETC> ReadOfferedFormats(IDataObject* data);
// The block of one format from a data object as global memory, or null.
HGLOBAL RequestBlock(IDataObject* data, UINT format);

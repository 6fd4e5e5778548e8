/*
 * Carries a drag from offer to block over OLE. OfferFormat stores descriptions through SetData,
 * receivers list them through CFormatEnumerator, and GetData has the edit target render the block
 * at that moment. The target must be set before GetData can succeed, and is held as a plain
 * pointer without a reference. On the receiving side, ReadOfferedFormats and RequestBlock read any
 * data object, including one from another program.
 */
#include "pages/list/DataObject.h"

#include "pages/list/ClipboardBlock.h"

#include <algorithm>
#include <new>

namespace {

constexpr DWORD kGlobalMedium = TYMED_HGLOBAL;

FORMATETC GlobalFormat(UINT format)
{
    FORMATETC entry = {};
    entry.cfFormat = static_cast<CLIPFORMAT>(format);
    entry.dwAspect = DVASPECT_CONTENT;
    entry.lindex = -1;
    entry.tymed = kGlobalMedium;
    return entry;
}

// Drag formats are offered for rendering on request: the stored medium is
// only a description, with nothing in it.
STGMEDIUM EmptyMedium()
{
    STGMEDIUM medium = {};
    medium.tymed = kGlobalMedium;
    return medium;
}

// Object must derive from Interface. IUnknown and Interface get the same pointer, which keeps the
// object's COM identity stable, and the reference added here belongs to the caller.
template <typename Interface, typename Object>
HRESULT AnswerInterface(Object* self, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, __uuidof(Interface))) {
        *object = static_cast<Interface*>(self);
        self->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

} // namespace

// ----- CDataObject

CDataObject::CDataObject() = default;

HRESULT CDataObject::OfferFormat(UINT format)
{
    FORMATETC entry = GlobalFormat(format);
    STGMEDIUM medium = EmptyMedium();
    return SetData(&entry, &medium, TRUE);
}

STDMETHODIMP CDataObject::QueryInterface(REFIID iid, void** object)
{
    return AnswerInterface<IDataObject>(this, iid, object);
}

STDMETHODIMP_(ULONG) CDataObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

// The count starts at 1 for the creator, who must release it too. The result comes from a local
// copy, as no member may be read after the delete.
STDMETHODIMP_(ULONG) CDataObject::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// tymed is a set of bits, so one shared medium is enough: a request for TYMED_HGLOBAL |
// TYMED_ISTREAM (1 | 4) finds an entry stored with 1.
int CDataObject::FindEntry(const FORMATETC& format) const
{
    for (size_t at = 0; at < m_entries.size(); ++at) {
        const FORMATETC& stored = m_entries[at].format;
        if (stored.cfFormat == format.cfFormat && stored.dwAspect == format.dwAspect &&
            (stored.tymed & format.tymed) != 0)
            return static_cast<int>(at);
    }
    return -1;
}

STDMETHODIMP CDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    if (FindEntry(*format) < 0 || !m_target)
        return DV_E_FORMATETC;
    UINT preferred = 0;
    const bool isPreferred =
        m_target->GetPreferredFormat(&preferred) && preferred == format->cfFormat;
    // Being on offer is not enough: the format must also be the one the target prefers at this
    // moment, or CF_HDROP, the file list.
    if (!isPreferred && format->cfFormat != CF_HDROP)
        return DV_E_FORMATETC;
    // Rendered anew on every request: a dragged playlist is exported again.
    HGLOBAL block = nullptr;
    if (FAILED(m_target->RenderFormat(&block, format->cfFormat)) || !block)
        return DV_E_FORMATETC;
    // With no release object, the receiver owns the block and frees it through ReleaseStgMedium.
    medium->tymed = kGlobalMedium;
    medium->hGlobal = block;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

STDMETHODIMP CDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::QueryGetData(FORMATETC* format)
{
    if (!format)
        return S_FALSE;
    if (!(format->dwAspect & DVASPECT_CONTENT))
        return DV_E_DVASPECT;
    return FindEntry(*format) >= 0 ? S_OK : DV_E_TYMED;
}

STDMETHODIMP CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

// Only a call that hands over the medium is accepted. An entry is matched by clipboard format
// alone, so offering a format again replaces it in its place, even when the list is full; a sixth
// different format gets E_OUTOFMEMORY.
STDMETHODIMP CDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    if (!format || !medium)
        return E_INVALIDARG;
    if (!release)
        return E_FAIL;
    for (Entry& entry : m_entries) {
        if (entry.format.cfFormat == format->cfFormat) {
            entry.format = *format;
            entry.medium = *medium;
            return S_OK;
        }
    }
    if (m_entries.size() >= static_cast<size_t>(kDataObjectEntries))
        return E_OUTOFMEMORY;
    m_entries.push_back(Entry{*format, *medium});
    return S_OK;
}

STDMETHODIMP CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** enumerator)
{
    if (!enumerator)
        return E_INVALIDARG;
    *enumerator = nullptr;
    if (direction != DATADIR_GET)
        return OLE_S_USEREG;
    // The enumerator copies this list, so formats set later do not show up in it and the local
    // vector may go.
    std::vector<FORMATETC> formats;
    for (const Entry& entry : m_entries)
        formats.push_back(entry.format);
    *enumerator = new CFormatEnumerator(formats.data(), static_cast<int>(formats.size()));
    return S_OK;
}

STDMETHODIMP CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::DUnadvise(DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

// ----- CFormatEnumerator

CFormatEnumerator::CFormatEnumerator(const FORMATETC* formats, int count, int position)
    : m_formats(formats, formats + std::max(count, 0)),
      m_position(static_cast<size_t>(std::max(position, 0)))
{}

STDMETHODIMP CFormatEnumerator::QueryInterface(REFIID iid, void** object)
{
    return AnswerInterface<IEnumFORMATETC>(this, iid, object);
}

STDMETHODIMP_(ULONG) CFormatEnumerator::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CFormatEnumerator::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CFormatEnumerator::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    // fetched may be null only when one format is asked for, since otherwise the caller could not
    // tell how many slots were filled.
    if (count == 0 || !formats || m_position >= m_formats.size() || (!fetched && count != 1))
        return S_FALSE;
    ULONG copied = 0;
    while (copied < count && m_position < m_formats.size())
        formats[copied++] = m_formats[m_position++];
    if (fetched)
        *fetched = copied;
    return S_OK;
}

STDMETHODIMP CFormatEnumerator::Skip(ULONG count)
{
    if (m_position + count >= m_formats.size())
        return S_FALSE;
    m_position += count;
    return S_OK;
}

STDMETHODIMP CFormatEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

// The clone starts at the current position, not at the front, with its own copy of the formats and
// a first reference for the caller.
STDMETHODIMP CFormatEnumerator::Clone(IEnumFORMATETC** clone)
{
    if (!clone)
        return S_FALSE;
    *clone = new (std::nothrow) CFormatEnumerator(
        m_formats.data(), static_cast<int>(m_formats.size()), static_cast<int>(m_position));
    return *clone ? S_OK : E_OUTOFMEMORY;
}

// ----- CDropSource

STDMETHODIMP CDropSource::QueryInterface(REFIID iid, void** object)
{
    return AnswerInterface<IDropSource>(this, iid, object);
}

STDMETHODIMP_(ULONG) CDropSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CDropSource::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// Escape is tested first, so it cancels even if the button goes up at the same moment. Only the
// left button keeps the drag going.
STDMETHODIMP CDropSource::QueryContinueDrag(BOOL escape, DWORD keys)
{
    if (escape)
        return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

STDMETHODIMP CDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

// ----- Reading what a drag offers

std::vector<FORMATETC> ReadOfferedFormats(IDataObject* data)
{
    std::vector<FORMATETC> formats;
    if (!data)
        return formats;
    ComRef<IEnumFORMATETC> enumerator;
    // OLE_S_USEREG is a success code too, but comes without an enumerator, so S_OK is asked for
    // exactly.
    if (data->EnumFormatEtc(DATADIR_GET, enumerator.put()) != S_OK || !enumerator)
        return formats;
    FORMATETC format = {};
    // The cap also ends the loop for an enumerator that never runs out.
    while (formats.size() < static_cast<size_t>(kDataObjectEntries) &&
           enumerator->Next(1, &format, nullptr) == S_OK) {
        // The caller of Next owns the target device it returns. It is freed and cleared, so the
        // stored copy holds no dangling pointer.
        if (format.ptd)
            CoTaskMemFree(format.ptd);
        format.ptd = nullptr;
        formats.push_back(format);
    }
    return formats;
}

HGLOBAL RequestBlock(IDataObject* data, UINT format)
{
    if (!data)
        return nullptr;
    FORMATETC request = GlobalFormat(format);
    STGMEDIUM medium = {};
    if (data->GetData(&request, &medium) != S_OK)
        return nullptr;
    // A source may answer with another medium than the one asked for; it is released whatever its
    // kind.
    if (medium.tymed != kGlobalMedium || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return nullptr;
    }
    // A block that a release object owns is copied, so the caller owns what it gets.
    if (medium.pUnkForRelease) {
        // The copy comes first, because the release may free the original. A failed copy gives
        // null, and the source's medium is let go either way.
        HGLOBAL copy = CopyBlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return copy;
    }
    return medium.hGlobal;
}

/*
 * Implements the reference-counted byte buffer and the Base64 text form it can give of itself.
 * Both creation functions go through NewBuffer and hand over one reference. Set and SetSize change
 * the bytes only while that is the sole reference; Clone and ToText leave the buffer alone and
 * build a new one through CreateBufferFromText.
 */
#include "common/Buffer.h"

#include "common/ComResult.h"
#include "common/DynString.h"
#include "common/Unknown.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64Pad = '=';

// A new buffer with one reference, or null when out of memory.
CBuffer* NewBuffer()
{
    // The count starts at 0, so the AddRef below makes the caller's reference; without it the
    // first Release would go to -1.
    CBuffer* buffer = new (std::nothrow) CBuffer();
    if (buffer)
        buffer->AddRef();
    return buffer;
}

} // namespace

size_t Base64Encode(const void* bytes, size_t length, char* text)
{
    const BYTE* in = static_cast<const BYTE*>(bytes);
    char* out = text;
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22,
        // 5 and 46, or "TWFu".
        const DWORD group = (DWORD{in[i]} << 16) | (DWORD{in[i + 1]} << 8) | in[i + 2];
        *out++ = kBase64Alphabet[(group >> 18) & 0x3F];
        *out++ = kBase64Alphabet[(group >> 12) & 0x3F];
        *out++ = kBase64Alphabet[(group >> 6) & 0x3F];
        *out++ = kBase64Alphabet[group & 0x3F];
    }
    const size_t rest = length - i;
    // One byte left over gives two digits and two pads ("M" becomes "TQ=="); two give three digits
    // and one pad ("Ma" becomes "TWE=").
    if (rest > 0) {
        const DWORD group = (DWORD{in[i]} << 16) | (rest > 1 ? DWORD{in[i + 1]} << 8 : 0);
        *out++ = kBase64Alphabet[(group >> 18) & 0x3F];
        *out++ = kBase64Alphabet[(group >> 12) & 0x3F];
        *out++ = rest > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : kBase64Pad;
        *out++ = kBase64Pad;
    }
    *out = '\0';
    return static_cast<size_t>(out - text) + 1;
}

HRESULT STDMETHODCALLTYPE CBuffer::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // Both bases derive from IUnknown, so the cast must name one. IUnknown is answered with the
    // IBuffer face whichever interface is asked, because COM compares IUnknown pointers to tell
    // objects apart.
    if (GuidEquals(iid, IID_IUnknown) || GuidEquals(iid, IID_IBuffer)) {
        *out = static_cast<IBuffer*>(this);
    } else if (GuidEquals(iid, IID_IBufferText)) {
        *out = static_cast<IBufferText*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CBuffer::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_count));
}

ULONG STDMETHODCALLTYPE CBuffer::Release()
{
    // Decide on the returned value, not on m_count: after the decrement another thread's Release
    // may already have deleted the object.
    const LONG count = InterlockedDecrement(&m_count);
    if (count > 0)
        return static_cast<ULONG>(count);
    delete this;
    return 0;
}

bool CBuffer::IsShared() const
{
    // Exchanging 0 for 0 never changes the count; it is an atomic read, and needs the const_cast
    // because the call takes a writable pointer.
    return InterlockedCompareExchange(const_cast<LONG*>(&m_count), 0, 0) > 1;
}

HRESULT STDMETHODCALLTYPE CBuffer::Get(BYTE** data, size_t* size)
{
    if (data)
        *data = m_data.get();
    if (size)
        *size = m_size;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBuffer::Set(const void* bytes, size_t size)
{
    if (IsShared())
        return kErrNotReady;
    // The old block goes before the new one is allocated, which is why a failed allocation leaves
    // the buffer empty. The source bytes must therefore not lie in this buffer.
    m_data.reset();
    m_size = 0;
    if (size == 0)
        return S_OK;
    m_data.reset(new (std::nothrow) BYTE[size]);
    if (!m_data)
        return E_OUTOFMEMORY;
    // Null bytes with a size other than 0 ask for a block of zeros.
    if (bytes)
        std::memcpy(m_data.get(), bytes, size);
    else
        std::memset(m_data.get(), 0, size);
    m_size = size;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBuffer::SetSize(size_t size)
{
    if (IsShared())
        return kErrNotReady;
    // Shrinking only lowers m_size and keeps the block. The old capacity is not remembered, so
    // growing again allocates and copies anew.
    if (size > m_size) {
        std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[size]);
        if (!data)
            return E_OUTOFMEMORY;
        if (m_size)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
    }
    m_size = size;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBuffer::Clone(IUnknown** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = nullptr;
    IBuffer* buffer = nullptr;
    // CreateBufferFromText refuses null, but an empty buffer may have no block; the literal only
    // supplies a non-null address, from which 0 bytes are copied.
    const HRESULT result = CreateBufferFromText(
        m_data ? m_data.get() : reinterpret_cast<const BYTE*>(""), m_size, &buffer);
    if (FAILED(result))
        return result;
    *copy = buffer; // IBuffer is the buffer's IUnknown face
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBuffer::ToText(IBuffer** text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    // The size is at least 1, for the terminator, so the encoder has room to write even when the
    // buffer is empty.
    std::vector<char> encoded(Base64EncodedSize(m_size));
    Base64Encode(m_data.get(), m_size, encoded.data());

    CDynString form("Buffer(Length=");
    form.AppendLong(static_cast<long>(m_size));
    form += ", Data=Base64(";
    form += encoded.data();
    form += "))";
    return CreateBufferFromText(form.GetText(), static_cast<size_t>(form.GetLength()) + 1, text);
}

HRESULT CreateBuffer(IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = NewBuffer();
    return *buffer ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateBufferFromText(const void* bytes, size_t size, IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    if (!bytes)
        return E_FAIL;
    CBuffer* created = NewBuffer();
    if (!created)
        return E_OUTOFMEMORY;
    // Set succeeds in its sharing check because the new buffer has exactly one reference; on
    // failure, releasing that reference deletes it.
    const HRESULT result = created->Set(bytes, size);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    *buffer = created;
    return S_OK;
}

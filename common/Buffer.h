// IBuffer: the reference-counted byte buffer that carries texts and binary
// values between components. A text travels with its terminating zero byte,
// which the size counts.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>
#include <memory>

// {6C1A7E31-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IBuffer = {
    0x6c1a7e31, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};
// {6C1A7E32-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IBufferText = {
    0x6c1a7e32, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};

struct IBuffer : public IUnknown
{
    // The data pointer (null when empty) and the size; returns 0.
    virtual HRESULT STDMETHODCALLTYPE Get(BYTE** data, size_t* size) = 0;
    // Replaces the bytes with a copy. kErrNotReady while the buffer is
    // shared (more than one reference); E_OUTOFMEMORY leaves it empty.
    virtual HRESULT STDMETHODCALLTYPE Set(const void* bytes, size_t size) = 0;
    // Grows (the added bytes have no defined value) or shrinks the size.
    // kErrNotReady while shared; E_OUTOFMEMORY leaves it unchanged.
    virtual HRESULT STDMETHODCALLTYPE SetSize(size_t size) = 0;
    virtual size_t STDMETHODCALLTYPE GetSize() = 0;
    virtual BYTE* STDMETHODCALLTYPE GetBuffer() = 0;
};

struct IBufferText : public IUnknown
{
    // A new buffer with a copy of the bytes, as its IUnknown (one reference).
    virtual HRESULT STDMETHODCALLTYPE Clone(IUnknown** copy) = 0;
    // A new buffer (one reference) holding the text
    // "Buffer(Length=<size>, Data=Base64(<bytes>))" and its terminator.
    virtual HRESULT STDMETHODCALLTYPE ToText(IBuffer** text) = 0;
};

// The buffer behind both interfaces. Never aggregated.
class CBuffer final : public IBuffer, public IBufferText
{
public:
    CBuffer() = default;
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Get(BYTE** data, size_t* size) override;
    HRESULT STDMETHODCALLTYPE Set(const void* bytes, size_t size) override;
    HRESULT STDMETHODCALLTYPE SetSize(size_t size) override;
    size_t STDMETHODCALLTYPE GetSize() override { return m_size; }
    BYTE* STDMETHODCALLTYPE GetBuffer() override { return m_data.get(); }

    HRESULT STDMETHODCALLTYPE Clone(IUnknown** copy) override;
    HRESULT STDMETHODCALLTYPE ToText(IBuffer** text) override;

private:
    ~CBuffer() = default;
    bool IsShared() const;

    LONG m_count = 0;
    std::unique_ptr<BYTE[]> m_data;
    size_t m_size = 0;
};

// A new empty buffer with one reference.
HRESULT CreateBuffer(IBuffer** buffer);

// A new buffer with one reference holding a copy of the bytes (a text is
// passed with its terminator). E_FAIL and null for null bytes.
HRESULT CreateBufferFromText(const void* bytes, size_t size, IBuffer** buffer);

// Room that Base64Encode needs for length bytes: 4 * ceil(length / 3) + 1.
constexpr size_t Base64EncodedSize(size_t length)
{
    return (length + 2) / 3 * 4 + 1;
}

// Standard Base64 (RFC 4648) with '=' padding and no line breaks, terminated
// by a zero byte. The caller gives Base64EncodedSize(length) bytes. Returns
// the text length plus one.
size_t Base64Encode(const void* bytes, size_t length, char* text);

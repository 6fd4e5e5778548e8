// CUnpacker reads a packed stream (see Packer.h) from bytes, base-41 text or
// hex text. A read that the remaining bytes cannot satisfy fails: it answers
// 0, leaves its output and the position alone, and reads nothing.
#pragma once

#include "common/DynString.h"
#include "common/Packer.h"
#include "common/Unknown.h"

#include <cstddef>
#include <memory>

// {6C1A7E36-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IUnpacker = {
    0x6c1a7e36, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};

// Every Get answers the bytes it consumed, or 0.
struct IUnpacker : public IUnknown
{
    // Reads from the start of the bytes, which the caller keeps alive.
    virtual void STDMETHODCALLTYPE Open(const void* data, size_t size) = 0;
    virtual void STDMETHODCALLTYPE Close() = 0;
    // The same as ReadObject.
    virtual size_t STDMETHODCALLTYPE Unpack(IPackable* object) = 0;
    // Has the object read itself from here; the bytes it consumed, or 0 when
    // its Unpack failed.
    virtual size_t STDMETHODCALLTYPE ReadObject(IPackable* object) = 0;
    virtual size_t STDMETHODCALLTYPE GetByte(BYTE* value) = 0;
    virtual size_t STDMETHODCALLTYPE GetWord16(WORD* value) = 0;
    virtual size_t STDMETHODCALLTYPE GetLong32(DWORD* value) = 0;
    // A one-byte-length string item. The string ends at a zero byte inside
    // the item, if any; the whole item is consumed.
    virtual size_t STDMETHODCALLTYPE GetString(CDynString& text) = 0;
    virtual size_t STDMETHODCALLTYPE GetStringAlloc(std::unique_ptr<char[]>& text) = 0;
    // The same for a two-byte-length string item.
    virtual size_t STDMETHODCALLTYPE GetString16(CDynString& text) = 0;
    virtual size_t STDMETHODCALLTYPE GetString16Alloc(std::unique_ptr<char[]>& text) = 0;
    virtual size_t STDMETHODCALLTYPE GetRaw(void* destination, size_t count) = 0;
    // True when fewer than 4 bytes remain (what is left is at most padding).
    virtual bool STDMETHODCALLTYPE IsAtEnd() = 0;
    // Moves there when it lies within the data, else stays; returns 0.
    virtual HRESULT STDMETHODCALLTYPE Seek(size_t position) = 0;
    // Advances, stopping at the end; returns 0.
    virtual HRESULT STDMETHODCALLTYPE Skip(size_t count) = 0;
    virtual size_t STDMETHODCALLTYPE GetPosition() = 0;
    virtual const BYTE* STDMETHODCALLTYPE GetData() = 0;
    virtual size_t STDMETHODCALLTYPE GetSize() = 0;
};

// Made by MakeUnpacker or CreateUnpacker. (One on the stack must never be
// released to zero by code it is handed to.)
class CUnpacker final : public CUnknownImpl<IUnpacker>
{
public:
    CUnpacker() = default;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    void STDMETHODCALLTYPE Open(const void* data, size_t size) override;
    void STDMETHODCALLTYPE Close() override;
    size_t STDMETHODCALLTYPE Unpack(IPackable* object) override { return ReadObject(object); }
    size_t STDMETHODCALLTYPE ReadObject(IPackable* object) override;
    size_t STDMETHODCALLTYPE GetByte(BYTE* value) override;
    size_t STDMETHODCALLTYPE GetWord16(WORD* value) override;
    size_t STDMETHODCALLTYPE GetLong32(DWORD* value) override;
    size_t STDMETHODCALLTYPE GetString(CDynString& text) override;
    size_t STDMETHODCALLTYPE GetStringAlloc(std::unique_ptr<char[]>& text) override;
    size_t STDMETHODCALLTYPE GetString16(CDynString& text) override;
    size_t STDMETHODCALLTYPE GetString16Alloc(std::unique_ptr<char[]>& text) override;
    size_t STDMETHODCALLTYPE GetRaw(void* destination, size_t count) override;
    bool STDMETHODCALLTYPE IsAtEnd() override;
    HRESULT STDMETHODCALLTYPE Seek(size_t position) override;
    HRESULT STDMETHODCALLTYPE Skip(size_t count) override;
    size_t STDMETHODCALLTYPE GetPosition() override { return m_position; }
    const BYTE* STDMETHODCALLTYPE GetData() override { return m_data; }
    size_t STDMETHODCALLTYPE GetSize() override { return m_size; }

    // Each is true when the object read itself and consumed at least one
    // byte. The decoding ones keep the decoded bytes until the next Open or
    // Close, so IsAtEnd and GetPosition still tell about them afterwards.
    bool UnpackFrom(const void* bytes, size_t size, IPackable* object);
    // False when the length is not a whole number of 6-character groups.
    bool UnpackFromBase41(const char* text, size_t length, IPackable* object);
    bool UnpackFromHexString(const char* text, IPackable* object);
    // False for an odd length.
    bool UnpackFromHex(const char* text, size_t length, IPackable* object);

private:
    size_t Remaining() const { return m_size - m_position; }
    // The item's length prefix and text, when all of it is there.
    bool PeekItem(size_t prefixSize, const BYTE*& text, size_t& length) const;
    // A text item behind a length prefix of prefixSize bytes; the bytes
    // taken, or 0 when the item is incomplete.
    size_t TakeString(size_t prefixSize, CDynString& text);
    size_t TakeStringAlloc(size_t prefixSize, std::unique_ptr<char[]>& text);
    // A number of size bytes in network order; the bytes taken, or 0 when
    // fewer are left.
    size_t TakeNumber(size_t size, DWORD& value);
    bool UnpackDecoded(std::unique_ptr<BYTE[]> decoded, size_t size, IPackable* object);

    std::unique_ptr<BYTE[]> m_decoded; // what the UnpackFrom... decoders made
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};

// A new unpacker on the heap with one reference.
HRESULT CreateUnpacker(IUnpacker** unpacker);
// The same with the class's own operations at hand; null when out of memory.
ComPtr<CUnpacker> MakeUnpacker();

// CPacker writes a packed stream of big-endian numbers and length-prefixed
// strings, and makes its base-41 text. Objects write themselves through
// IPackable. The stream format is what files and service URLs carry: no
// header, no alignment, items back to back.
#pragma once

#include "common/Unknown.h"

#include <cstddef>
#include <memory>

struct IPacker;
struct IUnpacker;

// {6C1A7E34-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IPackable = {
    0x6c1a7e34, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};
// {6C1A7E35-58D2-4F0B-9B3E-2A4C7D10E501}
inline constexpr GUID IID_IPacker = {
    0x6c1a7e35, 0x58d2, 0x4f0b, {0x9b, 0x3e, 0x2a, 0x4c, 0x7d, 0x10, 0xe5, 0x01}};

// The longest text of a one-byte-length string item.
inline constexpr size_t kPackedStringMax = 255;
// The longest text of a two-byte-length string item.
inline constexpr size_t kPackedString16Max = 65535;

struct IPackable : public IUnknown
{
    // 0 on success.
    virtual HRESULT STDMETHODCALLTYPE Pack(IPacker* packer) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unpack(IUnpacker* unpacker) = 0;
};

// Every Put answers the bytes it added, or 0 when it could not add them (out
// of memory, or an earlier Put failed: the packer then refuses everything
// until Reset, so a stream with a hole in it is never made).
struct IPacker : public IUnknown
{
    // Frees the text form and the stream.
    virtual void STDMETHODCALLTYPE Reset() = 0;
    // The same as WriteObject.
    virtual size_t STDMETHODCALLTYPE Pack(IPackable* object) = 0;
    // Has the object pack itself here; the bytes it added, or 0 when its Pack failed.
    virtual size_t STDMETHODCALLTYPE WriteObject(IPackable* object) = 0;
    virtual size_t STDMETHODCALLTYPE PutByte(BYTE value) = 0;
    virtual size_t STDMETHODCALLTYPE PutWord16(WORD value) = 0;
    virtual size_t STDMETHODCALLTYPE PutLong32(DWORD value) = 0;
    // A one-byte length and the text (null counts as empty). A longer text
    // than kPackedStringMax is cut on a character boundary.
    virtual size_t STDMETHODCALLTYPE PutString(const char* text) = 0;
    // One item holding the three texts back to back (it reads back as one
    // string); cut from the end to kPackedStringMax in all.
    virtual size_t STDMETHODCALLTYPE PutStrings3(const char* first, const char* second,
                                                 const char* third) = 0;
    // A two-byte length and the text; cut to kPackedString16Max.
    virtual size_t STDMETHODCALLTYPE PutString16(const char* text) = 0;
    // n raw bytes; null bytes reserve n zero bytes (to patch later).
    virtual size_t STDMETHODCALLTYPE PutRaw(const void* bytes, size_t count) = 0;
    // Overwrite an item already written; 0 (nothing written) when it is not
    // inside the stream. The length does not change.
    virtual size_t STDMETHODCALLTYPE PatchWord16(size_t offset, WORD value) = 0;
    virtual size_t STDMETHODCALLTYPE PatchLong32(size_t offset, DWORD value) = 0;
    // The text form once it is made (MakeText), else the stream's bytes.
    virtual const BYTE* STDMETHODCALLTYPE GetData() = 0;
    virtual size_t STDMETHODCALLTYPE GetDataSize() = 0;
    // The stream's length in bytes.
    virtual size_t STDMETHODCALLTYPE GetLength() = 0;
};

// The packer's byte store: it grows in whole steps strictly above the
// highest index asked for.
class CGrowBuffer
{
public:
    static constexpr size_t kDefaultStep = 1024;

    explicit CGrowBuffer(size_t step = kDefaultStep) : m_step(step ? step : kDefaultStep) {}

    // Makes index a valid position; new bytes are zero. 0 frees the store.
    // False (store unchanged) when out of memory.
    bool Ensure(size_t index);
    void Free();
    BYTE* GetData() const { return m_data.get(); }
    size_t GetSize() const { return m_size; }

private:
    std::unique_ptr<BYTE[]> m_data;
    size_t m_size = 0;
    size_t m_step;
};

// Made by MakePacker or CreatePacker. (One on the stack must never be
// released to zero by code it is handed to.)
class CPacker final : public CUnknownImpl<IPacker>
{
public:
    CPacker() = default;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    void STDMETHODCALLTYPE Reset() override;
    size_t STDMETHODCALLTYPE Pack(IPackable* object) override { return WriteObject(object); }
    size_t STDMETHODCALLTYPE WriteObject(IPackable* object) override;
    size_t STDMETHODCALLTYPE PutByte(BYTE value) override;
    size_t STDMETHODCALLTYPE PutWord16(WORD value) override;
    size_t STDMETHODCALLTYPE PutLong32(DWORD value) override;
    size_t STDMETHODCALLTYPE PutString(const char* text) override;
    size_t STDMETHODCALLTYPE PutStrings3(const char* first, const char* second,
                                         const char* third) override;
    size_t STDMETHODCALLTYPE PutString16(const char* text) override;
    size_t STDMETHODCALLTYPE PutRaw(const void* bytes, size_t count) override;
    size_t STDMETHODCALLTYPE PatchWord16(size_t offset, WORD value) override;
    size_t STDMETHODCALLTYPE PatchLong32(size_t offset, DWORD value) override;
    const BYTE* STDMETHODCALLTYPE GetData() override;
    size_t STDMETHODCALLTYPE GetDataSize() override;
    size_t STDMETHODCALLTYPE GetLength() override { return m_length; }

    // Turns the stream into base-41 text, first padding it with zero bytes
    // to a multiple of 4. True when it made the text; false when the stream
    // is empty, the text exists already or memory ran out.
    bool MakeText();
    // Reset, WriteObject, MakeText: afterwards GetText gives the object's
    // base-41 text. False when the object did not pack or the text failed.
    bool PackObject(IPackable* object);
    // The base-41 text and its length; null and 0 until it is made.
    const char* GetText() const { return m_text.get(); }
    size_t GetTextLength() const { return m_textLength; }

private:
    // Appends the bytes, or nothing; false when the store could not grow.
    bool Append(const void* bytes, size_t count);

    CGrowBuffer m_store;
    size_t m_length = 0;
    std::unique_ptr<char[]> m_text;
    size_t m_textLength = 0;
    bool m_failed = false;
};

// A new packer on the heap with one reference.
HRESULT CreatePacker(IPacker** packer);
// The same with the class's own operations at hand; null when out of memory.
ComPtr<CPacker> MakePacker();

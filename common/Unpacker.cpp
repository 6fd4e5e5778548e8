#include "common/Unpacker.h"

#include "common/Base41.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t kBase41GroupChars = 6;
constexpr size_t kBase41GroupBytes = 4;
constexpr size_t kHexCharsPerByte = 2;
// IsAtEnd: fewer than this many bytes left is at most the padding of the text form.
constexpr size_t kEndSlack = 4;
// The length prefixes of the text items: one byte, or two in network order.
constexpr size_t kShortPrefix = 1;
constexpr size_t kLongPrefix = 2;
constexpr int kBitsPerByte = 8;

} // namespace

HRESULT CUnpacker::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (out && GuidEquals(iid, IID_IUnpacker))
        return HandOut(static_cast<IUnpacker*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

void STDMETHODCALLTYPE CUnpacker::Open(const void* data, size_t size)
{
    m_decoded.reset();
    m_data = static_cast<const BYTE*>(data);
    m_size = data ? size : 0;
    m_position = 0;
}

void STDMETHODCALLTYPE CUnpacker::Close()
{
    Open(nullptr, 0);
}

size_t STDMETHODCALLTYPE CUnpacker::ReadObject(IPackable* object)
{
    if (!object)
        return 0;
    const size_t start = m_position;
    if (object->Unpack(this) != S_OK)
        return 0;
    return m_position - start;
}

size_t CUnpacker::TakeNumber(size_t size, DWORD& value)
{
    if (Remaining() < size)
        return 0;
    value = 0;
    for (size_t at = 0; at < size; ++at)
        value = (value << kBitsPerByte) | m_data[m_position + at];
    m_position += size;
    return size;
}

size_t STDMETHODCALLTYPE CUnpacker::GetByte(BYTE* value)
{
    DWORD number = 0;
    const size_t taken = TakeNumber(sizeof(BYTE), number);
    if (taken && value)
        *value = static_cast<BYTE>(number);
    return taken;
}

size_t STDMETHODCALLTYPE CUnpacker::GetWord16(WORD* value)
{
    DWORD number = 0;
    const size_t taken = TakeNumber(sizeof(WORD), number);
    if (taken && value)
        *value = static_cast<WORD>(number);
    return taken;
}

size_t STDMETHODCALLTYPE CUnpacker::GetLong32(DWORD* value)
{
    DWORD number = 0;
    const size_t taken = TakeNumber(sizeof(DWORD), number);
    if (taken && value)
        *value = number;
    return taken;
}

bool CUnpacker::PeekItem(size_t prefixSize, const BYTE*& text, size_t& length) const
{
    if (Remaining() < prefixSize)
        return false;
    const BYTE* at = m_data + m_position;
    length = prefixSize == kShortPrefix ? at[0] : (size_t{at[0]} << 8) | at[1];
    if (Remaining() - prefixSize < length)
        return false;
    text = at + prefixSize;
    return true;
}

namespace {

// The text of an item ends at a zero byte inside it, if any.
void AssignItemText(CDynString& target, const BYTE* text, size_t length)
{
    const size_t end = strnlen(reinterpret_cast<const char*>(text), length);
    char* buffer = target.GetBuffer(static_cast<int>(end));
    if (!buffer) {
        target.Empty();
        return;
    }
    std::memcpy(buffer, text, end);
    target.ReleaseBuffer(static_cast<int>(end));
}

bool AllocateItemText(std::unique_ptr<char[]>& target, const BYTE* text, size_t length)
{
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (!copy)
        return false;
    std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    target = std::move(copy);
    return true;
}

} // namespace

size_t CUnpacker::TakeString(size_t prefixSize, CDynString& text)
{
    const BYTE* bytes = nullptr;
    size_t length = 0;
    if (!PeekItem(prefixSize, bytes, length))
        return 0;
    if (length == 0)
        text.Empty();
    else
        AssignItemText(text, bytes, length);
    m_position += prefixSize + length;
    return prefixSize + length;
}

size_t CUnpacker::TakeStringAlloc(size_t prefixSize, std::unique_ptr<char[]>& text)
{
    const BYTE* bytes = nullptr;
    size_t length = 0;
    if (!PeekItem(prefixSize, bytes, length) || !AllocateItemText(text, bytes, length))
        return 0;
    m_position += prefixSize + length;
    return prefixSize + length;
}

size_t STDMETHODCALLTYPE CUnpacker::GetString(CDynString& text)
{
    return TakeString(kShortPrefix, text);
}

size_t STDMETHODCALLTYPE CUnpacker::GetStringAlloc(std::unique_ptr<char[]>& text)
{
    return TakeStringAlloc(kShortPrefix, text);
}

size_t STDMETHODCALLTYPE CUnpacker::GetString16(CDynString& text)
{
    return TakeString(kLongPrefix, text);
}

size_t STDMETHODCALLTYPE CUnpacker::GetString16Alloc(std::unique_ptr<char[]>& text)
{
    return TakeStringAlloc(kLongPrefix, text);
}

size_t STDMETHODCALLTYPE CUnpacker::GetRaw(void* destination, size_t count)
{
    if (count == 0 || Remaining() < count)
        return 0;
    if (destination)
        std::memcpy(destination, m_data + m_position, count);
    m_position += count;
    return count;
}

bool STDMETHODCALLTYPE CUnpacker::IsAtEnd()
{
    return m_size < kEndSlack || m_position > m_size - kEndSlack;
}

HRESULT STDMETHODCALLTYPE CUnpacker::Seek(size_t position)
{
    if (position <= m_size)
        m_position = position;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CUnpacker::Skip(size_t count)
{
    m_position = count < Remaining() ? m_position + count : m_size;
    return S_OK;
}

bool CUnpacker::UnpackFrom(const void* bytes, size_t size, IPackable* object)
{
    if (!bytes)
        return false;
    Open(bytes, size);
    return ReadObject(object) > 0;
}

bool CUnpacker::UnpackDecoded(std::unique_ptr<BYTE[]> decoded, size_t size, IPackable* object)
{
    // The unpacker keeps the decoded bytes until the next Open, so that
    // GetData and the position stay meaningful after the call.
    Open(decoded.get(), size);
    m_decoded = std::move(decoded);
    return ReadObject(object) > 0;
}

bool CUnpacker::UnpackFromBase41(const char* text, size_t length, IPackable* object)
{
    if (!text || length == 0 || length % kBase41GroupChars != 0)
        return false;
    const size_t size = length / kBase41GroupChars * kBase41GroupBytes;
    std::unique_ptr<BYTE[]> decoded(new (std::nothrow) BYTE[size]);
    if (!decoded || Base41Decode(text, decoded.get(), length) != size)
        return false;
    return UnpackDecoded(std::move(decoded), size, object);
}

bool CUnpacker::UnpackFromHexString(const char* text, IPackable* object)
{
    return text ? UnpackFromHex(text, std::strlen(text), object) : false;
}

bool CUnpacker::UnpackFromHex(const char* text, size_t length, IPackable* object)
{
    if (!text || length == 0 || length % kHexCharsPerByte != 0)
        return false;
    const size_t size = length / kHexCharsPerByte;
    std::unique_ptr<BYTE[]> decoded(new (std::nothrow) BYTE[size]);
    if (!decoded || HexDecode(text, decoded.get(), length) != size)
        return false;
    return UnpackDecoded(std::move(decoded), size, object);
}

HRESULT CreateUnpacker(IUnpacker** unpacker)
{
    return CreateUnknownObjectAs<CUnpacker>(IID_IUnpacker, reinterpret_cast<void**>(unpacker));
}

ComPtr<CUnpacker> MakeUnpacker()
{
    IUnpacker* unpacker = nullptr;
    if (FAILED(CreateUnpacker(&unpacker)))
        return nullptr;
    return ComPtr<CUnpacker>(static_cast<CUnpacker*>(unpacker));
}

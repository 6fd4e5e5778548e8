#include "common/Packer.h"

#include "common/Base41.h"
#include "common/Dbcs.h"

#include <cstring>
#include <new>
#include <string>

namespace {

constexpr size_t kBase41GroupBytes = 4;

size_t TextLength(const char* text)
{
    return text ? std::strlen(text) : 0;
}

// The longest prefix of at most limit bytes that does not split a
// double-byte character.
size_t CutToCharacters(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    size_t kept = 0;
    for (const char* p = text; static_cast<size_t>(p - text) < limit;) {
        const char* next = DbcsCharNext(p);
        if (static_cast<size_t>(next - text) > limit)
            break;
        kept = static_cast<size_t>(next - text);
        p = next;
    }
    return kept;
}

} // namespace

bool CGrowBuffer::Ensure(size_t index)
{
    if (index == 0) {
        Free();
        return true;
    }
    if (index < m_size)
        return true;
    // The next whole step strictly above the index.
    const size_t size = m_step * (index / m_step + 1);
    std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[size]);
    if (!data)
        return false;
    if (m_size)
        std::memcpy(data.get(), m_data.get(), m_size);
    std::memset(data.get() + m_size, 0, size - m_size);
    m_data = std::move(data);
    m_size = size;
    return true;
}

void CGrowBuffer::Free()
{
    m_data.reset();
    m_size = 0;
}

HRESULT CPacker::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (out && GuidEquals(iid, IID_IPacker))
        return HandOut(static_cast<IPacker*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

void STDMETHODCALLTYPE CPacker::Reset()
{
    m_text.reset();
    m_textLength = 0;
    m_store.Free();
    m_length = 0;
    m_failed = false;
}

bool CPacker::Append(const void* bytes, size_t count)
{
    if (m_failed)
        return false;
    if (!m_store.Ensure(m_length + count)) {
        m_failed = true;
        return false;
    }
    // A text made before this item no longer shows the whole stream.
    m_text.reset();
    m_textLength = 0;
    if (bytes)
        std::memcpy(m_store.GetData() + m_length, bytes, count);
    else
        std::memset(m_store.GetData() + m_length, 0, count);
    m_length += count;
    return true;
}

size_t STDMETHODCALLTYPE CPacker::WriteObject(IPackable* object)
{
    if (!object || m_failed)
        return 0;
    const size_t start = m_length;
    if (object->Pack(this) != S_OK || m_failed)
        return 0;
    return m_length - start;
}

size_t STDMETHODCALLTYPE CPacker::PutByte(BYTE value)
{
    return Append(&value, sizeof value) ? sizeof value : 0;
}

size_t STDMETHODCALLTYPE CPacker::PutWord16(WORD value)
{
    const BYTE bytes[] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    return Append(bytes, sizeof bytes) ? sizeof bytes : 0;
}

size_t STDMETHODCALLTYPE CPacker::PutLong32(DWORD value)
{
    const BYTE bytes[] = {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16),
                          static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    return Append(bytes, sizeof bytes) ? sizeof bytes : 0;
}

size_t STDMETHODCALLTYPE CPacker::PutString(const char* text)
{
    return PutStrings3(text, nullptr, nullptr);
}

size_t STDMETHODCALLTYPE CPacker::PutStrings3(const char* first, const char* second,
                                              const char* third)
{
    const char* texts[] = {first, second, third};
    std::string item(1, '\0');
    for (const char* text : texts) {
        const size_t room = kPackedStringMax - (item.size() - 1);
        item.append(text ? text : "", CutToCharacters(text, TextLength(text), room));
    }
    item[0] = static_cast<char>(item.size() - 1);
    return Append(item.data(), item.size()) ? item.size() : 0;
}

size_t STDMETHODCALLTYPE CPacker::PutString16(const char* text)
{
    const size_t length = CutToCharacters(text, TextLength(text), kPackedString16Max);
    std::string item;
    item += static_cast<char>(length >> 8);
    item += static_cast<char>(length);
    item.append(text ? text : "", length);
    return Append(item.data(), item.size()) ? item.size() : 0;
}

size_t STDMETHODCALLTYPE CPacker::PutRaw(const void* bytes, size_t count)
{
    if (count == 0)
        return 0;
    return Append(bytes, count) ? count : 0;
}

size_t STDMETHODCALLTYPE CPacker::PatchWord16(size_t offset, WORD value)
{
    if (offset > m_length || m_length - offset < sizeof value)
        return 0;
    BYTE* at = m_store.GetData() + offset;
    at[0] = static_cast<BYTE>(value >> 8);
    at[1] = static_cast<BYTE>(value);
    m_text.reset();
    m_textLength = 0;
    return sizeof value;
}

size_t STDMETHODCALLTYPE CPacker::PatchLong32(size_t offset, DWORD value)
{
    if (offset > m_length || m_length - offset < sizeof value)
        return 0;
    BYTE* at = m_store.GetData() + offset;
    at[0] = static_cast<BYTE>(value >> 24);
    at[1] = static_cast<BYTE>(value >> 16);
    at[2] = static_cast<BYTE>(value >> 8);
    at[3] = static_cast<BYTE>(value);
    m_text.reset();
    m_textLength = 0;
    return sizeof value;
}

const BYTE* STDMETHODCALLTYPE CPacker::GetData()
{
    return m_text ? reinterpret_cast<const BYTE*>(m_text.get()) : m_store.GetData();
}

size_t STDMETHODCALLTYPE CPacker::GetDataSize()
{
    return m_text ? m_textLength : m_length;
}

bool CPacker::MakeText()
{
    if (m_length == 0 || m_text || m_failed)
        return false;
    const size_t padding = (kBase41GroupBytes - m_length % kBase41GroupBytes) % kBase41GroupBytes;
    if (padding && !Append(nullptr, padding))
        return false;
    const size_t textLength = Base41EncodedLength(m_length);
    std::unique_ptr<char[]> text(new (std::nothrow) char[textLength + 1]);
    if (!text)
        return false;
    Base41Encode(text.get(), m_store.GetData(), m_length);
    m_text = std::move(text);
    m_textLength = textLength;
    return true;
}

bool CPacker::PackObject(IPackable* object)
{
    Reset();
    if (WriteObject(object) == 0)
        return false;
    return MakeText();
}

HRESULT CreatePacker(IPacker** packer)
{
    return CreateUnknownObjectAs<CPacker>(IID_IPacker, reinterpret_cast<void**>(packer));
}

ComPtr<CPacker> MakePacker()
{
    IPacker* packer = nullptr;
    if (FAILED(CreatePacker(&packer)))
        return nullptr;
    return ComPtr<CPacker>(static_cast<CPacker*>(packer));
}

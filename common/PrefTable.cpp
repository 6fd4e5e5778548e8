#include "common/PrefTable.h"

#include "common/BoundedCopy.h"
#include "common/Buffer.h"
#include "common/ComResult.h"
#include "common/Preferences.h"
#include "common/PreferencesBase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Room for a numbered name, as the stores have always formed it.
constexpr size_t kNumberedNameBytes = 256;
// The longest number list that is parsed.
constexpr size_t kMaxNumberListLength = 1023;
constexpr int kRectNumbers = 4;
constexpr int kPairNumbers = 2;

// The name under which the entry's instance is stored.
bool InstanceName(const char* name, long instance, std::string& out)
{
    if (instance <= 0) {
        out = name;
        return true;
    }
    char numbered[kNumberedNameBytes];
    const int length = std::snprintf(numbered, sizeof(numbered), "%s%ld", name, instance);
    if (length < 0 || static_cast<size_t>(length) >= sizeof(numbered))
        return false;
    out.assign(numbered, static_cast<size_t>(length));
    return true;
}

// The text of a buffer: its bytes up to the first zero byte.
std::string BufferText(IBuffer* buffer)
{
    BYTE* data = nullptr;
    size_t size = 0;
    buffer->Get(&data, &size);
    if (!data)
        return std::string();
    const char* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
}

// Exactly count comma-separated decimal numbers, or false.
bool ParseNumbers(const std::string& full, long* numbers, int count)
{
    const std::string text = full.substr(0, kMaxNumberListLength);
    long parsed[kRectNumbers] = {};
    int found = 0;
    size_t start = 0;
    for (;;) {
        if (found == count)
            return false; // more numbers than expected
        const size_t comma = text.find(',', start);
        parsed[found++] = std::atol(text.substr(start, comma - start).c_str());
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (found != count)
        return false;
    std::memcpy(numbers, parsed, sizeof(long) * static_cast<size_t>(count));
    return true;
}

} // namespace

CPrefTable::CPrefTable(const PrefEntry* entries, int count, CPreferencesBase* store)
    : m_entries(entries), m_count(count), m_base(store)
{}

CPrefTable::CPrefTable(const PrefEntry* entries, int count, IPreferences* store)
    : m_entries(entries), m_count(count)
{
    if (store) {
        store->AddRef();
        m_preferences.reset(store);
    }
}

CPrefTable::~CPrefTable() = default;

const char* CPrefTable::GetName(int index) const
{
    return SUCCEEDED(CheckIndex(index)) ? m_entries[index].name : nullptr;
}

HRESULT CPrefTable::CheckIndex(int index) const
{
    if (!m_entries || m_count <= 0 || (!m_base && !m_preferences))
        return kErrNotReady;
    if (index < 0 || index >= m_count || !m_entries[index].name)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CPrefTable::Read(int index, long instance, IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    std::string name;
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    if (!InstanceName(m_entries[index].name, instance, name))
        return E_INVALIDARG;
    return m_base ? m_base->ReadPref(name.c_str(), buffer)
                  : m_preferences->Read(name.c_str(), buffer);
}

HRESULT CPrefTable::Write(int index, long instance, IBuffer* buffer)
{
    std::string name;
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    if (!buffer || !InstanceName(m_entries[index].name, instance, name))
        return E_INVALIDARG;
    return m_base ? m_base->WritePref(name.c_str(), buffer)
                  : m_preferences->Write(name.c_str(), buffer);
}

HRESULT CPrefTable::ReadText(int index, long instance, std::string& text)
{
    IBuffer* raw = nullptr;
    if (SUCCEEDED(Read(index, instance, &raw)) && raw) {
        ComPtr<IBuffer> stored(raw);
        text = BufferText(stored.get());
        return S_OK;
    }
    const char* fallback = m_entries[index].defaultText;
    if (!fallback)
        return E_FAIL;
    text = fallback;
    return S_OK;
}

HRESULT CPrefTable::ReadNumbers(int index, long instance, long* numbers, int count)
{
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    IBuffer* raw = nullptr;
    if (SUCCEEDED(Read(index, instance, &raw)) && raw) {
        ComPtr<IBuffer> stored(raw);
        if (ParseNumbers(BufferText(stored.get()), numbers, count))
            return S_OK;
    }
    const char* fallback = m_entries[index].defaultText;
    return fallback && ParseNumbers(fallback, numbers, count) ? S_OK : E_FAIL;
}

HRESULT CPrefTable::GetLong(int index, long* value, long instance)
{
    if (!value)
        return E_POINTER;
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    std::string text;
    result = ReadText(index, instance, text);
    *value = SUCCEEDED(result) ? std::atol(text.c_str()) : 0;
    return result;
}

HRESULT CPrefTable::GetDword(int index, DWORD* value, long instance)
{
    if (!value)
        return E_POINTER;
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    std::string text;
    result = ReadText(index, instance, text);
    // Unsigned values are written with "%ld", so "-1" stands for 0xFFFFFFFF.
    *value = SUCCEEDED(result) ? static_cast<DWORD>(std::strtoul(text.c_str(), nullptr, 10)) : 0;
    return result;
}

HRESULT CPrefTable::GetRect(int index, RECT* rect, long instance)
{
    if (!rect)
        return E_POINTER;
    long numbers[kRectNumbers];
    const HRESULT result = ReadNumbers(index, instance, numbers, kRectNumbers);
    if (SUCCEEDED(result))
        *rect = RECT{numbers[0], numbers[1], numbers[2], numbers[3]};
    return result;
}

HRESULT CPrefTable::GetPair(int index, POINT* pair, long instance)
{
    if (!pair)
        return E_POINTER;
    long numbers[kPairNumbers];
    const HRESULT result = ReadNumbers(index, instance, numbers, kPairNumbers);
    if (SUCCEEDED(result))
        *pair = POINT{numbers[0], numbers[1]};
    return result;
}

HRESULT CPrefTable::GetString(int index, char* buffer, DWORD size, long instance)
{
    if (!buffer || size == 0)
        return E_INVALIDARG;
    buffer[0] = '\0';
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    std::string text;
    result = ReadText(index, instance, text);
    if (SUCCEEDED(result))
        CopyTextCut(buffer, size, text.data(), text.size());
    return result;
}

HRESULT CPrefTable::GetBuffer(int index, IBuffer** buffer, long instance)
{
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    if (SUCCEEDED(Read(index, instance, buffer)) && *buffer)
        return S_OK;
    const char* fallback = m_entries[index].defaultText;
    if (!fallback)
        return E_FAIL;
    return CreateBufferFromText(fallback, std::strlen(fallback) + 1, buffer);
}

HRESULT CPrefTable::WriteText(int index, long instance, const char* text)
{
    HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    IBuffer* raw = nullptr;
    result = CreateBufferFromText(text, std::strlen(text) + 1, &raw);
    if (FAILED(result))
        return result;
    ComPtr<IBuffer> buffer(raw);
    return Write(index, instance, buffer.get());
}

HRESULT CPrefTable::SetLong(int index, long value, long instance)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%ld", value);
    return WriteText(index, instance, text);
}

HRESULT CPrefTable::SetDword(int index, const DWORD* value, long instance)
{
    if (!value)
        return E_POINTER;
    return SetLong(index, static_cast<long>(*value), instance);
}

HRESULT CPrefTable::SetRect(int index, const RECT* rect, long instance)
{
    if (!rect)
        return E_POINTER;
    char text[64];
    std::snprintf(text, sizeof(text), "%ld,%ld,%ld,%ld", rect->left, rect->top, rect->right,
                  rect->bottom);
    return WriteText(index, instance, text);
}

HRESULT CPrefTable::SetPair(int index, const POINT* pair, long instance)
{
    if (!pair)
        return E_POINTER;
    char text[32];
    std::snprintf(text, sizeof(text), "%ld,%ld", pair->x, pair->y);
    return WriteText(index, instance, text);
}

HRESULT CPrefTable::SetString(int index, const char* text, long instance)
{
    if (!text)
        return E_POINTER;
    return WriteText(index, instance, text);
}

HRESULT CPrefTable::SetBuffer(int index, IBuffer* buffer, long instance)
{
    return Write(index, instance, buffer);
}

HRESULT CPrefTable::DeleteNumbered(int index)
{
    const HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    return m_base ? m_base->DeleteNumbered(m_entries[index].name) : kErrNotReady;
}

HRESULT CPrefTable::DeletePref(int index)
{
    const HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    return m_base ? m_base->DeletePref(m_entries[index].name) : kErrNotReady;
}

HRESULT CPrefTable::BeginGroupForPref(int index)
{
    const HRESULT result = CheckIndex(index);
    if (FAILED(result))
        return result;
    return m_base ? m_base->BeginGroup(m_entries[index].name) : kErrNotReady;
}

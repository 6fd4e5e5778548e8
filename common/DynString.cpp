#include "common/DynString.h"

#include "common/Dbcs.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

char CDynString::s_emptyText[1] = {0};

constinit const CDynString kEmptyDynString;

namespace {

// Format's buffer is never smaller than this, so short results reuse it.
constexpr int kFormatMinimum = 512;

int TextLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

} // namespace

CDynString::CDynString(const CDynString& other) : m_text(s_emptyText)
{
    Construct(other.m_text, other.m_length);
}

CDynString::CDynString(CDynString&& other) noexcept
    : m_text(other.m_text), m_length(other.m_length), m_capacity(other.m_capacity),
      m_owns(other.m_owns)
{
    other.SetShared();
}

CDynString::CDynString(const char* text) : m_text(s_emptyText)
{
    Construct(text, TextLength(text));
}

// A new string's buffer is exactly as long as its text (unlike assignment,
// which keeps one spare byte).
void CDynString::Construct(const char* bytes, int length)
{
    if (length > 0 && Allocate(length))
        std::memcpy(m_text, bytes, static_cast<size_t>(length));
}

CDynString::~CDynString()
{
    FreeBuffer();
}

void CDynString::FreeBuffer()
{
    if (m_owns && m_text != s_emptyText)
        std::free(m_text);
}

void CDynString::SetShared()
{
    m_text = s_emptyText;
    m_length = 0;
    m_capacity = 0;
    m_owns = false;
    ClearCursor();
}

void CDynString::Empty()
{
    FreeBuffer();
    SetShared();
}

// A buffer of exactly length bytes plus the terminator, holding nothing yet;
// the old buffer is the caller's to free. Length 0 means the shared text.
bool CDynString::Allocate(int length)
{
    if (length <= 0) {
        SetShared();
        return true;
    }
    char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!buffer) {
        SetShared();
        return false;
    }
    buffer[length] = '\0';
    m_text = buffer;
    m_length = length;
    m_capacity = length;
    m_owns = true;
    return true;
}

void CDynString::Assign(const char* bytes, int length)
{
    ClearCursor();
    if (m_owns && bytes == m_text && length == m_length)
        return; // assigned to itself
    if (length + 1 > m_capacity) {
        // The source may lie inside the old buffer: copy before freeing it.
        char* old = m_owns && m_text != s_emptyText ? m_text : nullptr;
        if (!Allocate(length + 1)) {
            std::free(old);
            return;
        }
        std::memcpy(m_text, bytes, static_cast<size_t>(length));
        std::free(old);
    } else if (length > 0) {
        std::memmove(m_text, bytes, static_cast<size_t>(length));
    }
    m_length = length;
    m_text[length] = '\0';
}

void CDynString::Append(const char* bytes, int length)
{
    ClearCursor();
    if (length <= 0)
        return;
    if (m_length + length <= m_capacity) {
        std::memmove(m_text + m_length, bytes, static_cast<size_t>(length));
        m_length += length;
        m_text[m_length] = '\0';
        return;
    }
    char* old = m_text;
    const bool ownedOld = m_owns && old != s_emptyText;
    const int oldLength = m_length;
    if (!Allocate(oldLength + length)) {
        // Out of memory: keep the text as it was.
        m_text = old;
        m_length = oldLength;
        m_capacity = oldLength;
        m_owns = ownedOld;
        return;
    }
    std::memcpy(m_text, old, static_cast<size_t>(oldLength));
    std::memcpy(m_text + oldLength, bytes, static_cast<size_t>(length));
    if (ownedOld)
        std::free(old);
}

CDynString& CDynString::operator=(const CDynString& other)
{
    if (this != &other)
        Assign(other.m_text, other.m_length);
    return *this;
}

CDynString& CDynString::operator=(CDynString&& other) noexcept
{
    if (this != &other) {
        FreeBuffer();
        m_text = other.m_text;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        m_owns = other.m_owns;
        ClearCursor();
        other.SetShared();
    }
    return *this;
}

CDynString& CDynString::operator=(const char* text)
{
    Assign(text ? text : s_emptyText, TextLength(text));
    return *this;
}

CDynString& CDynString::operator+=(const CDynString& text)
{
    Append(text.m_text, text.m_length);
    return *this;
}

CDynString& CDynString::operator+=(const char* text)
{
    Append(text, TextLength(text));
    return *this;
}

CDynString& CDynString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

namespace {

CDynString Concatenate(const char* left, int leftLength, const char* right, int rightLength)
{
    CDynString result;
    if (leftLength + rightLength == 0)
        return result;
    char* buffer = result.GetBuffer(leftLength + rightLength);
    if (!buffer)
        return result;
    std::memcpy(buffer, left, static_cast<size_t>(leftLength));
    std::memcpy(buffer + leftLength, right, static_cast<size_t>(rightLength));
    result.ReleaseBuffer(leftLength + rightLength);
    return result;
}

} // namespace

CDynString operator+(const CDynString& left, const CDynString& right)
{
    return Concatenate(left.GetText(), left.GetLength(), right.GetText(), right.GetLength());
}

CDynString operator+(const CDynString& left, const char* right)
{
    return Concatenate(left.GetText(), left.GetLength(), right ? right : "", TextLength(right));
}

CDynString operator+(const char* left, const CDynString& right)
{
    return Concatenate(left ? left : "", TextLength(left), right.GetText(), right.GetLength());
}

char* CDynString::GetBuffer(int minimum)
{
    ClearCursor();
    if (minimum > m_capacity) {
        char* old = m_text;
        const bool ownedOld = m_owns && old != s_emptyText;
        const int oldLength = m_length;
        const int oldCapacity = m_capacity;
        if (!Allocate(minimum)) {
            m_text = old;
            m_length = oldLength;
            m_capacity = oldCapacity;
            m_owns = ownedOld;
            return nullptr;
        }
        std::memcpy(m_text, old, static_cast<size_t>(oldLength) + 1);
        m_length = oldLength;
        if (ownedOld)
            std::free(old);
    }
    return m_text;
}

void CDynString::ReleaseBuffer(int length)
{
    ClearCursor();
    if (m_text == s_emptyText)
        return; // never written
    if (length < 0)
        length = static_cast<int>(strnlen(m_text, static_cast<size_t>(m_capacity)));
    if (length > m_capacity)
        length = m_capacity;
    m_length = length;
    m_text[length] = '\0';
}

int CDynString::Find(char ch) const
{
    const char* found = DbcsStrChr(m_text, ch);
    return found ? static_cast<int>(found - m_text) : -1;
}

int CDynString::ReverseFind(char ch) const
{
    const char* found = DbcsStrRChr(m_text, ch);
    return found ? static_cast<int>(found - m_text) : -1;
}

int CDynString::Find(const char* text) const
{
    const char* found = DbcsStrStr(m_text, text);
    return found ? static_cast<int>(found - m_text) : -1;
}

CDynString CDynString::Left(int count) const
{
    if (count < 0)
        count = 0;
    return Mid(0, count);
}

CDynString CDynString::Right(int count) const
{
    if (count < 0)
        count = 0;
    if (count > m_length)
        count = m_length;
    return Mid(m_length - count, count);
}

CDynString CDynString::Mid(int start, int count) const
{
    CDynString result;
    if (start < 0 || count <= 0 || start >= m_length)
        return result;
    if (count > m_length - start)
        count = m_length - start;
    result.Assign(m_text + start, count);
    return result;
}

CDynString CDynString::Mid(int start) const
{
    return Mid(start, m_length - start);
}

CDynString CDynString::NthField(char separator, unsigned number) const
{
    const unsigned wanted = number == 0 ? 1 : number;
    const char* start = m_text;
    unsigned remaining = wanted;

    if (m_cursorField != 0 && m_cursorPos && m_cursorField < wanted) {
        const char* behind = m_cursorPos;
        if (*behind == '\0') {
            ClearCursor(); // the field at the cursor was the last
            return CDynString();
        }
        behind = DbcsCharNext(behind);
        if (*behind == '\0') {
            ClearCursor(); // the text ends with that separator
            return CDynString();
        }
        start = behind;
        remaining = wanted - m_cursorField;
    }

    while (remaining > 1) {
        const char* next = DbcsStrChr(start, separator);
        if (!next)
            return CDynString();
        next = DbcsCharNext(next);
        if (*next == '\0')
            return CDynString();
        start = next;
        --remaining;
    }

    const char* end = DbcsStrChr(start, separator);
    if (!end)
        end = start + std::strlen(start);
    CDynString field;
    if (end > start)
        field.Assign(start, static_cast<int>(end - start));
    // Field 0 is served as field 1 but leaves no cursor to resume from.
    m_cursorField = number;
    m_cursorPos = number == 0 ? nullptr : end;
    return field;
}

bool CDynString::Replace(const char* searched, const char* replacement, bool all)
{
    if (!searched || !replacement || *searched == '\0')
        return false;
    // Either text may point into this string, which each step replaces.
    const CDynString pattern(searched);
    const CDynString insert(replacement);
    const int searchedLength = pattern.GetLength();
    const int replacementLength = insert.GetLength();

    int index = Find(pattern.GetText());
    if (index < 0)
        return false;
    while (index >= 0) {
        *this = Left(index) + insert + Mid(index + searchedLength);
        if (!all)
            break;
        // Searching on behind the inserted text keeps a replacement that
        // contains (or builds up) the searched text from looping forever.
        const int from = index + replacementLength;
        const char* found =
            from <= m_length ? DbcsStrStr(m_text + from, pattern.GetText()) : nullptr;
        index = found ? static_cast<int>(found - m_text) : -1;
    }
    return true;
}

void CDynString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CDynString::FormatV(const char* format, va_list args)
{
    // Formatted into a scratch buffer first: the arguments may point into
    // this string's own text, which growing it would free.
    char local[kFormatMinimum + 1];
    std::vector<char> large;
    char* result = local;

    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(local, sizeof local, format ? format : "", copy);
    va_end(copy);
    if (length < 0)
        length = 0; // an encoding error formats nothing
    if (length >= static_cast<int>(sizeof local)) {
        large.resize(static_cast<size_t>(length) + 1);
        va_copy(copy, args);
        std::vsnprintf(large.data(), large.size(), format, copy);
        va_end(copy);
        result = large.data();
    }

    char* buffer = GetBuffer(length > kFormatMinimum ? length : kFormatMinimum);
    if (!buffer)
        return;
    std::memcpy(buffer, result, static_cast<size_t>(length));
    ReleaseBuffer(length);
}

void CDynString::AppendLong(long value)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%ld", value);
    Append(digits, length);
}

void CDynString::MakeLower()
{
    ClearCursor();
    if (m_length > 0)
        CharLowerBuffA(m_text, static_cast<DWORD>(m_length));
}

// CDynString: the text type of the whole program. A growable byte string in
// the ANSI code page with value semantics and DBCS-aware searching.
#pragma once

#include <cstdarg>
#include <cstdio>

class CDynString
{
public:
    constexpr CDynString() noexcept : m_text(s_emptyText) {}
    CDynString(const CDynString& other);
    CDynString(CDynString&& other) noexcept;
    CDynString(const char* text); // NOLINT: converts from C texts on purpose
    ~CDynString();

    CDynString& operator=(const CDynString& other);
    CDynString& operator=(CDynString&& other) noexcept;
    CDynString& operator=(const char* text); // null counts as empty

    CDynString& operator+=(const CDynString& text);
    CDynString& operator+=(const char* text); // null counts as empty
    CDynString& operator+=(char ch);          // exactly one byte, also a zero byte

    // Frees the buffer and returns to the shared empty text.
    void Empty();

    const char* GetText() const { return m_text; }
    int GetLength() const { return m_length; }
    bool IsEmpty() const { return m_length == 0; }
    // Bytes the buffer holds before its terminator.
    int GetCapacity() const { return m_capacity; }
    // Whether the string has a buffer of its own (false for the shared empty text).
    bool OwnsBuffer() const { return m_owns; }
    // No bounds check: the caller keeps 0 <= index < GetLength().
    char GetAt(int index) const { return m_text[index]; }

    // A writable pointer to at least minimum bytes (plus a terminator); the
    // text and its length stay. Call ReleaseBuffer after writing.
    char* GetBuffer(int minimum);
    // Sets the length after writing through GetBuffer; -1 means up to the
    // first zero byte. The caller keeps length <= GetCapacity().
    void ReleaseBuffer(int length = -1);

    // Byte indexes into the text, or -1.
    int Find(char ch) const;
    int ReverseFind(char ch) const;
    int Find(const char* text) const;

    CDynString Left(int count) const;
    CDynString Right(int count) const;
    CDynString Mid(int start, int count) const;
    CDynString Mid(int start) const;

    // Field number (from 1) of the text split at single-byte separators; an
    // empty string when there is no such field. Asking for fields 1, 2, 3 ...
    // in turn resumes behind the previous one instead of scanning again.
    CDynString NthField(char separator, unsigned number) const;

    // Replaces the first (or every) occurrence; true when one was replaced.
    // A replace-all searches on behind each inserted text, so it always ends.
    bool Replace(const char* searched, const char* replacement, bool all);

    // printf-style formatting; the buffer holds at least 512 bytes and grows
    // to fit a longer result. The arguments may point into this string.
    void Format(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
    void FormatV(const char* format, va_list args)
        __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 0)));

    // Appends a signed 32-bit value in decimal.
    void AppendLong(long value);

    // Lower-cases in place with the system's locale rules (DBCS-safe).
    void MakeLower();

private:
    static char s_emptyText[1];

    void FreeBuffer();
    void SetShared();
    bool Allocate(int length);
    void Construct(const char* bytes, int length);
    void Assign(const char* bytes, int length);
    void Append(const char* bytes, int length);
    void ClearCursor() const
    {
        m_cursorField = 0;
        m_cursorPos = nullptr;
    }

    char* m_text;
    int m_length = 0;
    int m_capacity = 0;
    bool m_owns = false;
    // Where the last NthField call ended, so the next field resumes there.
    mutable unsigned m_cursorField = 0;
    mutable const char* m_cursorPos = nullptr;
};

CDynString operator+(const CDynString& left, const CDynString& right);
CDynString operator+(const CDynString& left, const char* right);
CDynString operator+(const char* left, const CDynString& right);

// A process-wide empty string; new string-map entries copy it.
extern const CDynString kEmptyDynString;

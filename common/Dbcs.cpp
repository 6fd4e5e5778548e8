#include "common/Dbcs.h"

#include <windows.h>

#include <atomic>
#include <cstring>

namespace {

// -1 until the system was asked; written once, read by any thread.
std::atomic<int> g_dbcsEnabled{-1};

} // namespace

bool IsDbcsEnabled()
{
    int enabled = g_dbcsEnabled.load(std::memory_order_relaxed);
    if (enabled < 0) {
        enabled = GetSystemMetrics(SM_DBCSENABLED) != 0 ? 1 : 0;
        g_dbcsEnabled.store(enabled, std::memory_order_relaxed);
    }
    return enabled != 0;
}

bool DbcsIsLeadByte(unsigned char byte)
{
    // The ANSI code page decides, as it does for CharNextA; the C run-time's
    // own locale stays "C" in a program that never calls setlocale.
    return IsDbcsEnabled() && IsDBCSLeadByte(byte);
}

const char* DbcsCharNext(const char* p)
{
    if (!p)
        return nullptr;
    if (!IsDbcsEnabled())
        return p + 1;
    const char* next = CharNextA(p);
    return next == p ? p + 1 : next;
}

char* DbcsCharNext(char* p)
{
    return const_cast<char*>(DbcsCharNext(static_cast<const char*>(p)));
}

const char* DbcsCharPrev(const char* start, const char* p)
{
    if (!p)
        return nullptr;
    if (!IsDbcsEnabled())
        return p - 1;
    const char* prev = CharPrevA(start, p);
    return prev == p ? p - 1 : prev;
}

char* DbcsCharPrev(char* start, char* p)
{
    return const_cast<char*>(
        DbcsCharPrev(static_cast<const char*>(start), static_cast<const char*>(p)));
}

namespace {

// Whether the character at p is the single byte ch.
bool IsSingleByteChar(const char* p, char ch)
{
    return *p == ch && !IsDBCSLeadByte(static_cast<unsigned char>(*p));
}

} // namespace

const char* DbcsStrChr(const char* text, char byte)
{
    if (!text)
        return nullptr;
    if (!IsDbcsEnabled())
        return std::strchr(text, byte);
    for (const char* p = text; *p; p = DbcsCharNext(p))
        if (IsSingleByteChar(p, byte))
            return p;
    return nullptr;
}

const char* DbcsStrRChr(const char* text, char byte)
{
    if (!text)
        return nullptr;
    if (!IsDbcsEnabled())
        return std::strrchr(text, byte);
    const char* found = nullptr;
    for (const char* p = text; *p; p = DbcsCharNext(p))
        if (IsSingleByteChar(p, byte))
            found = p;
    return found;
}

const char* DbcsStrStr(const char* text, const char* pattern)
{
    if (!text || !pattern)
        return nullptr;
    if (!IsDbcsEnabled())
        return std::strstr(text, pattern);
    const size_t length = std::strlen(pattern);
    for (const char* p = text; *p; p = DbcsCharNext(p)) {
        if (std::strncmp(p, pattern, length) != 0)
            continue;
        // The match counts only when it ends on a character boundary, not
        // on the lead byte of a character whose second byte follows.
        const char* end = p;
        while (end < p + length)
            end = DbcsCharNext(end);
        if (end == p + length)
            return p;
    }
    return nullptr;
}

std::string DbcsCutTo(const std::string& text, std::size_t length)
{
    if (text.size() <= length)
        return text;
    const char* start = text.c_str();
    const char* p = start;
    while (*p) {
        const char* next = DbcsCharNext(p);
        if (static_cast<std::size_t>(next - start) > length)
            break;
        p = next;
    }
    return std::string(start, p);
}

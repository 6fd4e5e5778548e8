/*
 * Passes bytes from a writer to a reader through a ring of fixed size, with one critical section
 * around each copy. m_write is where the next byte goes, m_read the oldest byte held and m_held
 * the number waiting, so m_read + m_held, wrapped at the size, equals m_write. Once Write has
 * overwritten unread bytes, the overrun flag stays set and Read gives 0.
 */
#include "engine/cd/CaptureBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
std::atomic<long> g_overruns{0};
} // namespace

CCaptureBuffer::CCaptureBuffer(size_t size) : m_data(size)
{
    InitializeCriticalSection(&m_section);
    g_overruns = 0;
}

CCaptureBuffer::~CCaptureBuffer()
{
    DeleteCriticalSection(&m_section);
}

long CCaptureBuffer::GetOverrunCount()
{
    return g_overruns;
}

size_t CCaptureBuffer::GetHeld() const
{
    EnterCriticalSection(&m_section);
    const size_t held = m_held;
    LeaveCriticalSection(&m_section);
    return held;
}

void CCaptureBuffer::Write(const void* bytes, size_t count)
{
    if (m_data.empty() || !bytes)
        return;
    EnterCriticalSection(&m_section);
    const BYTE* from = static_cast<const BYTE*>(bytes);
    const size_t size = m_data.size();
    if (m_held + count > size) {
        ++g_overruns;
        m_overrun = true;
    }
    // Only the newest bytes that fit matter once audio is being lost.
    if (count > size) {
        // With a size of 10 and 14 bytes arriving, the first 4 are skipped and the last 10 fill
        // the ring.
        from += count - size;
        count = size;
    }
    // The part up to the end, then the rest from the beginning, continuing
    // in the source where the first part ended.
    const size_t first = std::min(count, size - m_write);
    std::memcpy(m_data.data() + m_write, from, first);
    std::memcpy(m_data.data(), from + first, count - first);
    // With a size of 10, 5 bytes written at 8 go to 8, 9, 0, 1 and 2, and m_write becomes 3.
    m_write = (m_write + count) % size;
    m_held = std::min(size, m_held + count);
    // In a full ring the oldest byte lies where the next write goes.
    if (m_held == size)
        m_read = m_write;
    LeaveCriticalSection(&m_section);
}

size_t CCaptureBuffer::Read(void* bytes, size_t count)
{
    if (!bytes || count == 0)
        return 0;
    EnterCriticalSection(&m_section);
    size_t taken = 0;
    if (!m_overrun && m_held >= count) {
        BYTE* to = static_cast<BYTE*>(bytes);
        const size_t size = m_data.size();
        const size_t first = std::min(count, size - m_read);
        std::memcpy(to, m_data.data() + m_read, first);
        std::memcpy(to + first, m_data.data(), count - first);
        m_read = (m_read + count) % size;
        m_held -= count;
        m_taken += static_cast<unsigned long>(count);
        taken = count;
    }
    LeaveCriticalSection(&m_section);
    return taken;
}

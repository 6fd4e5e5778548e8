#include "common/RingBuffer.h"

#include <cstring>
#include <new>

CRingBuffer::CRingBuffer(size_t capacity, size_t elementSize)
{
    if (elementSize == 0 || elementSize > kMaxStorage || capacity > kMaxStorage)
        return;
    // Whole elements only; a size that does not fit the limit makes no
    // buffer rather than a small one.
    const size_t rounded = (capacity + elementSize - 1) / elementSize * elementSize;
    if (rounded + 1 > kMaxStorage)
        return;
    m_start = new (std::nothrow) unsigned char[rounded + 1];
    if (!m_start)
        return;
    m_size = rounded + 1;
    m_elementSize = elementSize;
    m_end = m_start + m_size;
    m_read = m_write = m_end - 1;
}

CRingBuffer::~CRingBuffer()
{
    delete[] m_start;
    m_start = m_read = m_write = m_end = nullptr;
    m_size = 0;
    m_elementSize = 0;
}

bool CRingBuffer::IsValid() const
{
    return m_start && m_read && m_write && m_end && m_size != 0 && m_elementSize != 0 &&
           m_start <= m_read && m_read < m_end && m_start <= m_write && m_write < m_end &&
           m_start + m_size == m_end;
}

size_t CRingBuffer::GetHeld() const
{
    if (!m_size)
        return 0;
    return m_write >= m_read ? static_cast<size_t>(m_write - m_read)
                             : m_size - static_cast<size_t>(m_read - m_write);
}

size_t CRingBuffer::GetFree() const
{
    return m_size ? m_size - 1 - GetHeld() : 0;
}

size_t CRingBuffer::Write(const void* bytes, size_t count)
{
    if (count == 0 || !bytes || count > GetFree())
        return 0;
    const unsigned char* source = static_cast<const unsigned char*>(bytes);
    unsigned char* destination = m_write + 1 == m_end ? m_start : m_write + 1;
    const size_t first = count < static_cast<size_t>(m_end - destination)
                             ? count
                             : static_cast<size_t>(m_end - destination);
    std::memcpy(destination, source, first);
    m_write = destination + first - 1;
    if (first < count) {
        std::memcpy(m_start, source + first, count - first);
        m_write = m_start + (count - first) - 1;
    }
    return count;
}

size_t CRingBuffer::Peek(void* destination, size_t count) const
{
    const size_t held = GetHeld();
    if (held == 0 || !destination)
        return 0;
    if (count > held)
        count = held;
    unsigned char* target = static_cast<unsigned char*>(destination);
    const unsigned char* source = m_read + 1 == m_end ? m_start : m_read + 1;
    const size_t first =
        count < static_cast<size_t>(m_end - source) ? count : static_cast<size_t>(m_end - source);
    std::memcpy(target, source, first);
    if (first < count)
        std::memcpy(target + first, m_start, count - first);
    return count;
}

size_t CRingBuffer::Read(void* destination, size_t count)
{
    const size_t copied = Peek(destination, count);
    if (copied) {
        const size_t offset = static_cast<size_t>(m_read - m_start);
        m_read = m_start + (offset + copied) % m_size;
    }
    return copied;
}

namespace {

// Elements to bytes; a count beyond the storage stays beyond it instead of
// wrapping round to a small one.
size_t ElementBytes(size_t count, size_t unit)
{
    if (unit <= 1)
        return count;
    return count > CRingBuffer::kMaxStorage ? CRingBuffer::kMaxStorage + 1 : count * unit;
}

} // namespace

size_t CRingBuffer::ReadElements(void* buffer, size_t count)
{
    return Read(buffer, ElementBytes(count, GetElementSize()));
}

size_t CRingBuffer::WriteElements(const void* buffer, size_t count)
{
    return Write(buffer, ElementBytes(count, GetElementSize()));
}

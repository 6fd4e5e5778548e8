// CRingBuffer: a byte ring buffer sized in whole elements that writes all or
// nothing. It holds at most 65534 bytes (one byte of the storage stays free).
// Not locked: one thread at a time.
#pragma once

#include <cstddef>

class CRingBuffer
{
public:
    static constexpr size_t kMaxStorage = 65535;

    // Capacity in bytes, raised to a whole number of elements. A capacity
    // that does not fit the storage limit, an element size of 0 or a failed
    // allocation gives a buffer that is not valid and takes nothing.
    CRingBuffer(size_t capacity, size_t elementSize);
    CRingBuffer(const CRingBuffer&) = delete;
    CRingBuffer& operator=(const CRingBuffer&) = delete;

    // The unit of ReadElements and WriteElements: 1 here (bytes); a derived
    // buffer of records answers its record size.
    virtual size_t GetElementSize() const { return 1; }
    virtual ~CRingBuffer();
    virtual bool IsValid() const;
    // Counts are in elements, the results in bytes.
    virtual size_t ReadElements(void* buffer, size_t count);
    virtual size_t WriteElements(const void* buffer, size_t count);

    // All or nothing: count, or 0 when it does not fit (or is 0).
    size_t Write(const void* bytes, size_t count);
    // Up to count held bytes, without consuming them; returns the number copied.
    size_t Peek(void* destination, size_t count) const;
    // Peek, then consume what was copied.
    size_t Read(void* destination, size_t count);

    size_t GetHeld() const;
    size_t GetFree() const;
    size_t GetStorageSize() const { return m_size; }

private:
    unsigned char* m_start = nullptr;
    unsigned char* m_read = nullptr;  // the last byte consumed
    unsigned char* m_write = nullptr; // the last byte produced
    unsigned char* m_end = nullptr;
    size_t m_size = 0;
    size_t m_elementSize = 0;
};

#include "common/PtrArray.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMinimumStep = 4;
constexpr int kMaximumStep = 1024;

void** AllocateZeroed(int count)
{
    return static_cast<void**>(std::calloc(static_cast<size_t>(count), sizeof(void*)));
}

} // namespace

CPtrArray::~CPtrArray()
{
    std::free(m_data);
}

bool CPtrArray::SetSize(int size, int growBy)
{
    if (growBy != -1)
        m_growBy = growBy;
    if (size <= 0) {
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
        return true;
    }
    if (!m_data) {
        m_data = AllocateZeroed(size);
        if (!m_data)
            return false;
        m_size = m_capacity = size;
        return true;
    }
    if (size <= m_capacity) {
        if (size > m_size)
            std::memset(m_data + m_size, 0, sizeof(void*) * static_cast<size_t>(size - m_size));
        m_size = size;
        return true;
    }

    int step = m_growBy;
    if (step <= 0) {
        step = m_size / 8;
        if (step < kMinimumStep)
            step = kMinimumStep;
        if (step > kMaximumStep)
            step = kMaximumStep;
    }
    const int capacity = m_capacity + step > size ? m_capacity + step : size;
    void** data = AllocateZeroed(capacity);
    if (!data)
        return false;
    std::memcpy(data, m_data, sizeof(void*) * static_cast<size_t>(m_size));
    std::free(m_data);
    m_data = data;
    m_size = size;
    m_capacity = capacity;
    return true;
}

bool CPtrArray::SetAt(int index, void* pointer)
{
    // The size index + 1 must be an int too.
    if (index < 0 || index == INT_MAX)
        return false;
    if (index >= m_size && !SetSize(index + 1))
        return false;
    m_data[index] = pointer;
    return true;
}

int CPtrArray::Add(void* pointer)
{
    const int index = m_size;
    return SetAt(index, pointer) ? index : -1;
}

void CPtrArray::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index + count > m_size)
        return;
    std::memmove(m_data + index, m_data + index + count,
                 sizeof(void*) * static_cast<size_t>(m_size - index - count));
    m_size -= count;
}

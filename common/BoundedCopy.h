// Copying texts into callers' buffers: cut to fit and always terminated.
#pragma once

#include <cstddef>
#include <cstring>

// Copies at most size - 1 bytes of the first length bytes of the text and
// terminates; a buffer of size 0 is left alone. Returns the bytes copied.
inline size_t CopyTextCut(char* buffer, size_t size, const char* text, size_t length)
{
    if (!buffer || size == 0)
        return 0;
    const size_t count = text ? (length < size - 1 ? length : size - 1) : 0;
    if (count)
        std::memcpy(buffer, text, count);
    buffer[count] = '\0';
    return count;
}

// The same for a terminated text (null counts as empty).
inline size_t CopyTextCut(char* buffer, size_t size, const char* text)
{
    return CopyTextCut(buffer, size, text, text ? std::strlen(text) : 0);
}

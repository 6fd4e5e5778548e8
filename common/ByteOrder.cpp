/*
 * Builds each word from its bytes by shifts, so bytes 12 34 56 78 give 0x12345678 on any machine.
 */
#include "common/ByteOrder.h"

#include <cstring>

void ConvertBigEndianWords(DWORD* words, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        BYTE bytes[sizeof(DWORD)];
        std::memcpy(bytes, &words[i], sizeof bytes);
        words[i] =
            (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    }
}

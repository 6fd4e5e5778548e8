// Byte order of 16- and 32-bit values.
#pragma once

#include <windows.h>

#include <cstddef>

// Swaps the two low bytes; the upper half of the argument stays.
constexpr DWORD SwapBytes16(DWORD value)
{
    return (value & 0xFFFF0000u) | ((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu);
}

constexpr DWORD SwapBytes32(DWORD value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) |
           (value << 24);
}

// Reads every 32-bit word of the array as big-endian and stores it in the
// machine's order, in place.
void ConvertBigEndianWords(DWORD* words, size_t count);

// Text forms of packed streams: base-41 (6 characters per 4 bytes) and hex.
#pragma once

#include <windows.h>

#include <cstddef>

// Characters for count bytes: 6 per group of 4 (a short last group counts as
// if padded with zero bytes), without the terminator.
constexpr size_t Base41EncodedLength(size_t count)
{
    return (count + 3) / 4 * 6;
}

// Each group of 4 bytes, read as a big-endian 32-bit number, becomes 6
// digits, least significant first, from "0-9a-zA-E". The caller gives
// Base41EncodedLength(count) + 1 characters; the text is terminated.
// Returns the characters written, without the terminator.
size_t Base41Encode(char* text, const BYTE* bytes, size_t count);

// One 32-bit number (4 big-endian bytes) per 6 characters; a character
// outside the alphabet counts as 0 and a short last group is ignored.
// Returns the bytes written.
size_t Base41Decode(const char* text, BYTE* bytes, size_t length);

// Two characters per byte, high nibble first; a character that is not a hex
// digit counts as 0 and an odd last character is ignored. Returns the bytes
// written.
size_t HexDecode(const char* text, BYTE* bytes, size_t length);

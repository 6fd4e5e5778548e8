#include "common/Scramble.h"

#include <cstring>
#include <new>

namespace {

// Each byte is mixed with a position-dependent mask, then written as two
// letters: its high half from 'A' to 'P', its low half from 'a' to 'p'.
constexpr unsigned kMaskStart = 0x5B;
constexpr unsigned kMaskStep = 0x3D;
constexpr char kHighBase = 'A';
constexpr char kLowBase = 'a';
constexpr unsigned kHalfRange = 16;

unsigned char MaskAt(size_t index)
{
    return static_cast<unsigned char>(kMaskStart + kMaskStep * index);
}

bool HalfFromLetter(char letter, char base, unsigned& half)
{
    const unsigned value = static_cast<unsigned char>(letter) - static_cast<unsigned char>(base);
    if (value >= kHalfRange)
        return false;
    half = value;
    return true;
}

} // namespace

std::unique_ptr<char[]> ScrambleString(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    std::unique_ptr<char[]> out(new (std::nothrow) char[2 * length + 1]);
    if (!out)
        return nullptr;
    for (size_t i = 0; i < length; ++i) {
        const unsigned mixed = static_cast<unsigned char>(text[i]) ^ MaskAt(i);
        out[2 * i] = static_cast<char>(kHighBase + (mixed >> 4));
        out[2 * i + 1] = static_cast<char>(kLowBase + (mixed & 0xF));
    }
    out[2 * length] = '\0';
    return out;
}

std::unique_ptr<char[]> UnscrambleString(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::strlen(text);
    if (length % 2 != 0)
        return nullptr;
    std::unique_ptr<char[]> out(new (std::nothrow) char[length / 2 + 1]);
    if (!out)
        return nullptr;
    for (size_t i = 0; i < length / 2; ++i) {
        unsigned high = 0;
        unsigned low = 0;
        if (!HalfFromLetter(text[2 * i], kHighBase, high) ||
            !HalfFromLetter(text[2 * i + 1], kLowBase, low))
            return nullptr;
        out[i] = static_cast<char>(((high << 4) | low) ^ MaskAt(i));
    }
    out[length / 2] = '\0';
    return out;
}

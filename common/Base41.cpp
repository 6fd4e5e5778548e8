/*
 * Packs bytes into base-41 text and unpacks base-41 and hex text. Six digits are enough for a
 * 32-bit group because 41^6 = 4,750,104,241 exceeds 2^32. The encoder and decoder agree on digit
 * order, least significant first, and Base41Value must mirror the order of kBase41Digits.
 */
#include "common/Base41.h"

namespace {

// A digit's position is its value: 'a' is 10, 'A' is 36 and 'E' is 40, so a change here needs the
// same change in Base41Value.
constexpr char kBase41Digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDE";
constexpr DWORD kBase41Radix = 41;
constexpr size_t kGroupBytes = 4;
constexpr size_t kGroupChars = 6;

DWORD Base41Value(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<DWORD>(ch - '0');
    if (ch >= 'a' && ch <= 'z')
        return static_cast<DWORD>(ch - 'a') + 10;
    if (ch >= 'A' && ch <= 'E')
        return static_cast<DWORD>(ch - 'A') + 36;
    return 0; // outside the alphabet
}

BYTE HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<BYTE>(ch - '0');
    if (ch >= 'A' && ch <= 'F')
        return static_cast<BYTE>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f')
        return static_cast<BYTE>(ch - 'a' + 10);
    return 0;
}

} // namespace

size_t Base41Encode(char* text, const BYTE* bytes, size_t count)
{
    char* out = text;
    for (size_t i = 0; i < count; i += kGroupBytes) {
        DWORD value = 0;
        // The check on count keeps a short last group from reading past the input. A single byte
        // 01 becomes 0x01000000 = 16777216, whose first digit is 16777216 % 41 = 16, written 'g'.
        for (size_t j = 0; j < kGroupBytes; ++j)
            value = (value << 8) | (i + j < count ? bytes[i + j] : 0u);
        for (size_t digit = 0; digit < kGroupChars; ++digit) {
            *out++ = kBase41Digits[value % kBase41Radix];
            value /= kBase41Radix;
        }
    }
    *out = '\0';
    return static_cast<size_t>(out - text);
}

size_t Base41Decode(const char* text, BYTE* bytes, size_t length)
{
    size_t written = 0;
    for (size_t i = 0; i + kGroupChars <= length; i += kGroupChars) {
        DWORD value = 0;
        DWORD weight = 1;
        for (size_t digit = 0; digit < kGroupChars; ++digit) {
            value += Base41Value(text[i + digit]) * weight; // wraps like the 32-bit word it is
            weight *= kBase41Radix;
        }
        // Padding comes back as data: 5 encoded bytes give 12 characters and decode to 8 bytes, so
        // the real length must be kept elsewhere.
        bytes[written++] = static_cast<BYTE>(value >> 24);
        bytes[written++] = static_cast<BYTE>(value >> 16);
        bytes[written++] = static_cast<BYTE>(value >> 8);
        bytes[written++] = static_cast<BYTE>(value);
    }
    return written;
}

size_t HexDecode(const char* text, BYTE* bytes, size_t length)
{
    size_t written = 0;
    for (size_t i = 0; i + 2 <= length; i += 2)
        bytes[written++] = static_cast<BYTE>((HexValue(text[i]) << 4) | HexValue(text[i + 1]));
    return written;
}

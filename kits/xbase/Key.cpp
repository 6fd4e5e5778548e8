/*
 * Turns numbers into byte strings that sort in numeric order, and compares stored keys byte by
 * byte with blank padding. Numeric keys share one length, so padding matters only for text.
 */
#include "kits/xbase/Key.h"

#include <cstring>

namespace xbase {
namespace {

constexpr std::uint64_t kSignBit = 0x8000000000000000ull;
constexpr unsigned char kPad = ' ';

// Compares the tail of the longer key with blanks. Bytes below a blank make it the smaller one, so
// "AB" sorts after "AB\x01" but equals "AB  ".
int ComparePadded(std::string_view longer, std::size_t from)
{
    for (std::size_t i = from; i < longer.size(); ++i) {
        auto c = static_cast<unsigned char>(longer[i]);
        if (c != kPad)
            return c < kPad ? -1 : 1;
    }
    return 0;
}

} // namespace

std::string NumericKey(double value)
{
    if (value == 0)
        value = 0; // -0 and +0 are one key
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // 1.0 (3FF0...) becomes BFF0... and -1.0 (BFF0...) becomes 400F..., so negatives sort first.
    // Flipping every bit also puts -2 before -1.
    bits = (bits & kSignBit) ? ~bits : (bits | kSignBit);
    std::string key(kNumericKeyLength, '\0');
    for (int i = 0; i < kNumericKeyLength; ++i)
        key[i] = static_cast<char>(bits >> (8 * (kNumericKeyLength - 1 - i)));
    return key;
}

double NumericKeyValue(std::string_view key)
{
    if (key.size() != kNumericKeyLength)
        return 0;
    std::uint64_t bits = 0;
    for (int i = 0; i < kNumericKeyLength; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(key[i]);
    // A set top bit now marks a value that was not negative, the reverse of the double's own sign
    // bit.
    bits = (bits & kSignBit) ? (bits & ~kSignBit) : ~bits;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int CompareKeys(std::string_view a, std::string_view b)
{
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    int order = std::memcmp(a.data(), b.data(), common);
    if (order != 0)
        return order < 0 ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() > b.size() ? ComparePadded(a, common) : -ComparePadded(b, common);
}

// A key longer than the prefix matches once the shared bytes agree. A shorter one is padded: "AB"
// against "AB C" meets 'C' where the key has a blank, so it returns -1.
int ComparePrefix(std::string_view key, std::string_view prefix)
{
    std::size_t common = key.size() < prefix.size() ? key.size() : prefix.size();
    int order = std::memcmp(key.data(), prefix.data(), common);
    if (order != 0)
        return order < 0 ? -1 : 1;
    // The key's blank padding against the rest of the prefix.
    return -ComparePadded(prefix.substr(0, prefix.size()), common);
}

} // namespace xbase

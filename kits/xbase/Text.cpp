/*
 * Turns text to capitals through a byte table, and builds the comparison without case on that. The
 * table is made from the system's ANSI code page on first use and then kept, so a later change of
 * code page has no effect. Each byte maps to one byte, so lengths stay the same.
 */
#include "kits/xbase/Text.h"

#include <windows.h>

namespace xbase {
namespace {

constexpr UINT kWesternCodePage = 1252;

struct Folding
{
    unsigned char upper[256];
    bool doubleByte;
    unsigned char lead[256];
};

Folding MakeFolding()
{
    Folding folding = {};
    for (int c = 0; c < 256; ++c)
        folding.upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    UINT codePage = GetACP();
    CPINFO info = {};
    // If the code page cannot be queried, text is handled as single-byte.
    folding.doubleByte = GetCPInfo(codePage, &info) && info.MaxCharSize > 1;
    for (int c = 0; c < 256; ++c)
        folding.lead[c] = folding.doubleByte && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(c));
    if (codePage == kWesternCodePage) {
        // Accented small letters sit 32 above their capitals, except the
        // division sign; a few capitals live in the 0x80 row.
        for (int c = 0xE0; c <= 0xFE; ++c) {
            if (c != 0xF7)
                folding.upper[c] = static_cast<unsigned char>(c - 32);
        }
        folding.upper[0x9A] = 0x8A;
        folding.upper[0x9C] = 0x8C;
        folding.upper[0x9E] = 0x8E;
        // The offset of 32 would give 0xDF here, which is a small letter too.
        folding.upper[0xFF] = 0x9F;
    }
    return folding;
}

const Folding& TheFolding()
{
    static const Folding folding = MakeFolding();
    return folding;
}

} // namespace

// `from` must not fall on a trail byte, which would be taken for a character of its own.
void UpperInPlace(std::string& text, std::size_t from)
{
    const Folding& folding = TheFolding();
    for (std::size_t i = from; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (folding.doubleByte && folding.lead[c]) {
            ++i; // the trail byte is not a letter of its own
            continue;
        }
        text[i] = static_cast<char>(folding.upper[c]);
    }
}

std::string Upper(std::string_view text)
{
    std::string result(text);
    UpperInPlace(result);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && Upper(a) == Upper(b);
}

// Removes blanks only, not tabs or zero bytes. The result points into the caller's text and must
// not outlive it.
std::string_view TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

} // namespace xbase

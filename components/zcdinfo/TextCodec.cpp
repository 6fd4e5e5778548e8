/*
 * Converts server text to the ANSI code page by way of UTF-16, and encodes text for a URL query.
 * The Windows conversions are called twice, first for the length and then for the text.
 */
#include "components/zcdinfo/TextCodec.h"

#include <windows.h>

#include <cctype>
#include <vector>

namespace {

constexpr UINT kLatin1 = 28591;

std::wstring ToWide(const std::string& text, UINT codePage, DWORD flags, bool& ok)
{
    ok = true;
    // MultiByteToWideChar fails on a length of 0, so empty text is answered here and counts as
    // valid.
    if (text.empty())
        return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        ok = false;
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

std::string ToAnsi(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, "?", nullptr);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, "?", nullptr);
    return text;
}

} // namespace

std::string ServerTextToAnsi(const std::string& text)
{
    bool ok = false;
    // The flag makes a bad sequence fail instead of being replaced. In "caf" plus byte E9, E9
    // announces two more bytes that never come, so the text is read again as Latin-1 and ends in
    // an e with an acute accent.
    std::wstring wide = ToWide(text, CP_UTF8, MB_ERR_INVALID_CHARS, ok);
    if (!ok)
        wide = ToWide(text, kLatin1, 0, ok);
    return ToAnsi(wide);
}

std::string FormEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, because isalnum must not get a negative value and ch >> 4 has to stay within kHex:
    // byte E9 gives "%E9".
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            encoded += static_cast<char>(ch);
        } else if (ch == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[ch >> 4];
            encoded += kHex[ch & 0x0f];
        }
    }
    return encoded;
}

#include "components/zpasdk/TagText.h"

#include <windows.h>

#include <string>

#include "common/Dbcs.h"

namespace {

// Copies as much of the ANSI text as fits, never half a double-byte character.
void CopyAnsiCut(char* field, size_t fieldSize, const char* text, size_t length)
{
    if (fieldSize == 0)
        return;
    size_t used = 0;
    while (used < length) {
        const size_t step = DbcsIsLeadByte(static_cast<unsigned char>(text[used])) ? 2 : 1;
        if (used + step > length || used + step > fieldSize - 1)
            break;
        used += step;
    }
    for (size_t i = 0; i < used; ++i)
        field[i] = text[i];
    field[used] = '\0';
}

} // namespace

void CopyUtf8AsAnsi(char* field, size_t fieldSize, const char* utf8, size_t length)
{
    if (fieldSize == 0)
        return;
    field[0] = '\0';
    // Tags are outside input: their length is bounded before any conversion.
    constexpr size_t kMaxTagText = 4096;
    if (!utf8 || length == 0)
        return;
    if (length > kMaxTagText)
        length = kMaxTagText;
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), nullptr, 0);
    if (wideLength <= 0)
        return;
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(length), wide.data(), wideLength);
    const int ansiLength =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0)
        return;
    std::string ansi(static_cast<size_t>(ansiLength), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, ansi.data(), ansiLength, nullptr,
                        nullptr);
    // A zero inside the text ends it, as it would in the field.
    ansi.resize(std::char_traits<char>::length(ansi.c_str()));
    CopyAnsiCut(field, fieldSize, ansi.data(), ansi.size());
}

void CopyFixedAnsi(char* field, size_t fieldSize, const char* text, size_t width)
{
    size_t length = 0;
    while (length < width && text[length] != '\0')
        ++length;
    while (length > 0 && text[length - 1] == ' ')
        --length;
    CopyAnsiCut(field, fieldSize, text, length);
}

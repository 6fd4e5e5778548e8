/*
 * Expands naming templates into text that can serve as a file name. ExpandNameTemplate splits the
 * template at each "[", looks up the token before the "]" through TokenValue, cuts the value if a
 * length is given, and appends the literal text that follows. ReplaceUnsafe runs once over the
 * joined result, so characters from values and from the template are treated alike.
 */
#include "engine/discinfo/NameTemplate.h"

#include "common/Dbcs.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string TokenValue(const std::string& name, const NameTokens& tokens)
{
    const char* text = name.c_str();
    if (_stricmp(text, "ARTIST") == 0)
        return tokens.artist;
    if (_stricmp(text, "ALBUM") == 0)
        return tokens.album;
    if (_stricmp(text, "TRACKNAME") == 0)
        return tokens.trackName;
    if (_stricmp(text, "TRACKNUM") == 0) {
        char number[16];
        std::snprintf(number, sizeof(number), "%02d", tokens.trackIndex + 1);
        return number;
    }
    if (_stricmp(text, "CDID") == 0)
        return tokens.discId;
    if (_stricmp(text, "DATE") == 0)
        return tokens.date;
    return std::string();
}

void ReplaceUnsafe(std::string& text)
{
    for (char* p = text.data(); *p; p = DbcsCharNext(p)) {
        // A double-byte character is stepped over whole, because its second byte may equal '\' or
        // '|' and changing it would spoil the character.
        if (DbcsIsLeadByte(static_cast<unsigned char>(*p)) && p[1])
            continue;
        switch (*p) {
        case '"':
            *p = '\'';
            break;
        case '+':
            *p = '&';
            break;
        case '?':
        case '<':
        case '>':
        case '*':
        case '\\':
        case '/':
        case ':':
        case '|':
        case '#':
            *p = '-';
            break;
        default:
            break;
        }
    }
}

} // namespace

std::string ExpandNameTemplate(const std::string& nameTemplate, const NameTokens& tokens)
{
    std::string result;
    size_t start = 0;
    while (start <= nameTemplate.size()) {
        size_t end = nameTemplate.find('[', start);
        if (end == std::string::npos)
            end = nameTemplate.size();
        // "[Artist+3] - [TrackName]" splits into "", "Artist+3] - " and "TrackName]". The empty
        // piece is skipped; with the artist "Abcdef" the second adds "Abc" and then " - ".
        const std::string piece = nameTemplate.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        const size_t close = piece.find(']');
        if (close == std::string::npos) {
            result += piece;
            continue;
        }
        std::string name = piece.substr(0, close);
        // -1 stands for no cut. A "+" without digits after it parses as 0, which cuts the value to
        // nothing.
        long length = -1;
        const size_t plus = name.find('+');
        if (plus != std::string::npos) {
            length = std::strtol(name.c_str() + plus + 1, nullptr, 10);
            name.resize(plus);
        }
        std::string value = TokenValue(name, tokens);
        if (length >= 0)
            value = DbcsCutTo(value, static_cast<size_t>(length));
        result += value;
        result += piece.substr(close + 1);
    }
    // Slashes typed in the template are replaced too, so a template cannot name subfolders, and
    // the date's MM/DD/YY ends up as MM-DD-YY.
    ReplaceUnsafe(result);
    return result;
}

std::string TemplateDate()
{
    char text[32] = {};
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, "MM/dd/yy", text, sizeof(text)) == 0)
        text[0] = '\0';
    return text;
}

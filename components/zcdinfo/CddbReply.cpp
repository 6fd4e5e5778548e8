/*
 * Turns the text of a CDDB server's answers into structures. ParseCddbReply splits an answer into
 * its status and its lines; a line that names a disc then goes to ParseCddbMatch, and the lines of
 * an entry go to ParseCddbEntry. Line counts, field lengths and track numbers are bounded, so a
 * huge or malformed answer cannot grow the result without limit.
 */
#include "components/zcdinfo/CddbReply.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// No name of a disc or track needs more; a longer one is cut.
constexpr size_t kMaxFieldLength = 4096;
constexpr size_t kMaxLines = 4096;
constexpr size_t kMaxDiscIdLength = 8;
constexpr size_t kMaxCategoryLength = 32;

// Takes both "\n" and "\r\n" as line ends. A final line break adds no empty line, blank lines in
// between are kept, and lines past the limit are dropped.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < kMaxLines) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// An empty text is no word. The category and disc id are held to letters and digits, which keeps
// blanks and punctuation out of them.
bool IsWord(const std::string& text, size_t maxLength, bool hexOnly)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    for (unsigned char ch : text) {
        if (hexOnly ? !std::isxdigit(ch) : !std::isalnum(ch))
            return false;
    }
    return true;
}

std::string Unescape(const std::string& value)
{
    std::string plain;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        const char next = value[++i];
        // Names are one line: a line break or a tab becomes a blank.
        plain += next == 'n' || next == 't' ? ' ' : next;
    }
    return plain;
}

void Append(std::string& field, const std::string& value)
{
    // Adds only what still fits: a field of 4090 characters takes the first 6 of the next 10, and
    // a full one takes none.
    if (field.size() < kMaxFieldLength)
        field += value.substr(0, kMaxFieldLength - field.size());
}

// The track index of a "TTITLEn" key, or -1.
int TrackIndex(const std::string& key)
{
    constexpr char kPrefix[] = "TTITLE";
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    // One or two digits must follow the prefix: "TTITLE12" gives 12, while "TTITLE" and
    // "TTITLE100" give -1. So short a number cannot overflow index.
    if (key.compare(0, kPrefixLength, kPrefix) != 0 || key.size() == kPrefixLength ||
        key.size() > kPrefixLength + 2)
        return -1;
    int index = 0;
    for (size_t i = kPrefixLength; i < key.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(key[i])))
            return -1;
        index = index * 10 + (key[i] - '0');
    }
    return index < kMaxTracks ? index : -1;
}

} // namespace

bool ParseCddbReply(const std::string& text, CddbReply& reply)
{
    reply = CddbReply();
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty())
        return false;
    const std::string& status = lines[0];
    // A status line is three digits, alone or followed by a blank and a text: "200 ok" passes,
    // "2000" does not.
    if (status.size() < 3 || !std::isdigit(static_cast<unsigned char>(status[0])) ||
        !std::isdigit(static_cast<unsigned char>(status[1])) ||
        !std::isdigit(static_cast<unsigned char>(status[2])) ||
        (status.size() > 3 && status[3] != ' '))
        return false;
    reply.code = std::atoi(status.substr(0, 3).c_str());
    reply.statusText = status.size() > 4 ? status.substr(4) : std::string();
    for (size_t i = 1; i < lines.size(); ++i) {
        // A lone dot ends the list, and what follows it is ignored. An answer without the dot is
        // taken up to its last line.
        if (lines[i] == ".")
            break;
        reply.lines.push_back(std::move(lines[i]));
    }
    return true;
}

bool ParseCddbMatch(const std::string& text, CddbMatch& match)
{
    match = CddbMatch();
    const size_t first = text.find(' ');
    if (first == std::string::npos)
        return false;
    const size_t second = text.find(' ', first + 1);
    match.category = text.substr(0, first);
    // In "rock 940aac0d Band / Song" the blanks are at 4 and 13, so the id is the 8 characters
    // from 5 on. The rest, blanks included, is the title; without a second blank the id runs to
    // the end and the title stays empty.
    match.discId = text.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                      : second - first - 1);
    if (second != std::string::npos)
        match.title = text.substr(second + 1, kMaxFieldLength);
    // The fields are filled before this test, so match must not be used when the result is false.
    return IsWord(match.category, kMaxCategoryLength, false) &&
           IsWord(match.discId, kMaxDiscIdLength, true);
}

void ParseCddbEntry(const std::vector<std::string>& lines, CddbEntry& entry)
{
    entry = CddbEntry();
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        // Only the first '=' separates, so a title may contain more of them. The value is not
        // trimmed, since a blank at its edge may belong between two parts of a continued field.
        const std::string value = line.substr(equals + 1);
        // A long field comes as several lines with the same key, so a repeated key adds to the
        // text instead of replacing it.
        if (key == "DTITLE") {
            Append(entry.title, value);
        } else if (key == "DGENRE") {
            Append(entry.genre, value);
        } else {
            const int index = TrackIndex(key);
            if (index >= 0)
                Append(entry.trackTitles[index], value);
        }
    }
    // Escapes are resolved only now: a continued field may split one.
    entry.title = Unescape(entry.title);
    entry.genre = Unescape(entry.genre);
    for (std::string& title : entry.trackTitles)
        title = Unescape(title);
}

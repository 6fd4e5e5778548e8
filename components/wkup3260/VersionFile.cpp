/*
 * Parses and checks the text that the upgrade service sends, treating it as untrusted input.
 * ParseVersionFile splits it into lines and hands the values to ParseVersionNumber and
 * IsOpenableAddress. Both parsers fill a local copy first, so the caller's object changes only on
 * success.
 */
#include "components/wkup3260/VersionFile.h"

#include <windows.h>

#include <cctype>

namespace {

constexpr unsigned kMaxPart = 65535;
constexpr size_t kMaxPartDigits = 5;
constexpr size_t kMaxAddressLength = 2048;

std::string Trim(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

} // namespace

bool ParseVersionNumber(const std::string& text, VersionNumber& version)
{
    VersionNumber parsed{};
    size_t part = 0;
    size_t digits = 0;
    unsigned value = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // A '.' is supplied past the end so that the last number is closed by the same code as the
        // others. It also makes "1." fail, as its last part has no digits.
        const char ch = i < text.size() ? text[i] : '.';
        if (ch >= '0' && ch <= '9') {
            // Five digits reach at most 99999, so value cannot overflow before it is compared with
            // 65535 below.
            if (++digits > kMaxPartDigits)
                return false;
            value = value * 10 + static_cast<unsigned>(ch - '0');
            continue;
        }
        if (ch != '.' || digits == 0 || value > kMaxPart || part >= parsed.size())
            return false;
        parsed[part++] = value;
        digits = 0;
        value = 0;
    }
    version = parsed;
    return true;
}

bool IsNewerVersion(const VersionNumber& a, const VersionNumber& b)
{
    return a > b;
}

bool IsOpenableAddress(const std::string& url)
{
    if (url.size() > kMaxAddressLength)
        return false;
    size_t hostStart = 0;
    if (_strnicmp(url.c_str(), "http://", 7) == 0)
        hostStart = 7;
    else if (_strnicmp(url.c_str(), "https://", 8) == 0)
        hostStart = 8;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/')
        return false;
    for (char ch : url) {
        // As a signed char, a byte above 0x7F would be negative and be refused as a control
        // character.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte <= ' ' || byte == 0x7F || ch == '"' || ch == '<' || ch == '>')
            return false;
    }
    return true;
}

bool ParseVersionFile(const std::string& text, VersionFile& file)
{
    if (text.size() > kMaxVersionFileBytes || text.find('\0') != std::string::npos)
        return false;
    VersionFile parsed;
    bool haveVersion = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        // For the last line end is text.size(), so start passes it and the loop ends.
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, equals));
        for (char& ch : key)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const std::string value = Trim(line.substr(equals + 1));
        if (key == "version") {
            // One bad version line spoils the whole file, even after a good one; of several good
            // ones the last counts. A page that may not be opened is just ignored.
            haveVersion = ParseVersionNumber(value, parsed.version);
            if (!haveVersion)
                return false;
            parsed.versionText = value;
        } else if (key == "page" && IsOpenableAddress(value)) {
            parsed.page = value;
        }
    }
    if (!haveVersion)
        return false;
    file = parsed;
    return true;
}

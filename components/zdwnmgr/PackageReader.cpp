#include "components/zdwnmgr/PackageReader.h"

#include "common/ComResult.h"
#include "sdk/DownloadManager.h"

#include <cstring>
#include <iterator>
#include <limits>

namespace {

struct Tag
{
    bool closing = false;
    std::string name;
    std::size_t end = 0; // just past the '>'
};

bool IsNameCharacter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_';
}

bool IsBlank(const std::string& text, std::size_t from = 0)
{
    return text.find_first_not_of(" \t", from) == std::string::npos;
}

bool ParseTag(const std::string& line, Tag& tag)
{
    if (line.empty() || line[0] != '<')
        return false;
    std::size_t at = 1;
    tag.closing = at < line.size() && line[at] == '/';
    if (tag.closing)
        ++at;
    const std::size_t start = at;
    while (at < line.size() && IsNameCharacter(line[at]))
        ++at;
    if (at == start || at >= line.size() || line[at] != '>')
        return false;
    tag.name = line.substr(start, at - start);
    for (char& ch : tag.name)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    tag.end = at + 1;
    return true;
}

// What may follow a value on its line: blanks, or a comment.
bool IsTrailer(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return true;
    return text.compare(start, 4, "<!--") == 0 && text.find("-->", start) != std::string::npos;
}

template <class Number> bool ParseNumber(const std::string& text, Number& number)
{
    number = 0;
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return true;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    for (std::size_t at = start; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        const unsigned digit = static_cast<unsigned>(text[at] - '0');
        if (number > (std::numeric_limits<Number>::max() - digit) / 10)
            return false;
        number = static_cast<Number>(number * 10 + digit);
    }
    return true;
}

class CParser
{
public:
    explicit CParser(PackageContents& contents) : m_contents(contents) {}

    bool Line(std::string line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            return true;
        line.erase(0, first);
        if (m_done)
            return false; // the file is one package
        if (line.compare(0, 4, "<!--") == 0)
            return IsTrailer(line);
        Tag tag;
        if (!ParseTag(line, tag))
            return false;
        if (tag.closing)
            return Close(tag.name) && IsBlank(line, tag.end);
        if (IsBlank(line, tag.end))
            return Open(tag.name);
        const std::string closing = "</" + tag.name + ">";
        const std::size_t last = FindLastIgnoringCase(line, closing);
        if (last == std::string::npos || last < tag.end)
            return false;
        const std::string value = line.substr(tag.end, last - tag.end);
        return value.size() <= kPackageMaxText && IsTrailer(line.substr(last + closing.size())) &&
               Value(tag.name, value);
    }

    bool Finished() const { return m_done; }

private:
    static std::size_t FindLastIgnoringCase(const std::string& line, const std::string& closing)
    {
        if (line.size() < closing.size())
            return std::string::npos;
        for (std::size_t at = line.size() - closing.size() + 1; at-- > 0;) {
            if (_strnicmp(line.c_str() + at, closing.c_str(), closing.size()) == 0)
                return at;
        }
        return std::string::npos;
    }

    bool Open(const std::string& name)
    {
        if (m_stack.empty() != (name == "PACKAGE"))
            return false;
        if (name == "TRACKLIST" && m_stack.back() != "PACKAGE")
            return false;
        if (name == "TRACK") {
            if (m_stack.back() != "TRACKLIST" || m_contents.tracks.size() >= kMaxPackageTracks)
                return false;
            m_contents.tracks.emplace_back();
        }
        m_stack.push_back(name);
        return true;
    }

    bool Close(const std::string& name)
    {
        if (m_stack.empty() || m_stack.back() != name)
            return false;
        m_stack.pop_back();
        m_done = m_stack.empty();
        return true;
    }

    bool Value(const std::string& name, const std::string& value)
    {
        if (m_stack.empty())
            return false;
        const std::string& where = m_stack.back();
        if (where == "PACKAGE")
            return PackageValue(name, value);
        if (where == "TRACKLIST")
            return name != "LISTID" || ParseNumber(value, m_contents.listId);
        if (where == "TRACK")
            return TrackValue(m_contents.tracks.back(), name, value);
        if (where == "SERVER" && name == "LOCATION")
            m_contents.serverLocation = value;
        return true; // the provider and the like tell us nothing
    }

    bool PackageValue(const std::string& name, const std::string& value)
    {
        if (name == "SIG")
            m_contents.hasSignature = true;
        else if (name == "TITLE")
            m_contents.title = value;
        else if (name == "TARGET")
            m_contents.target = value;
        else if (name == "ACTION")
            m_contents.action = value;
        return true;
    }

    static bool TrackValue(PackageTrackEntry& track, const std::string& name,
                           const std::string& value)
    {
        if (name == "TRACKID")
            return ParseNumber(value, track.trackId);
        if (name == "SIZE")
            return ParseNumber(value, track.size);
        if (name == "CHANNELS")
            return ParseNumber(value, track.channels);
        if (name == "DURATION")
            return ParseNumber(value, track.durationSeconds);
        std::string* texts[] = {&track.title, &track.album,  &track.artist, &track.genre,
                                &track.file,  &track.format, &track.quality};
        const char* names[] = {"TITLE",    "ALBUM",  "ARTIST", "GENRE",
                               "FILENAME", "FORMAT", "QUALITY"};
        for (std::size_t index = 0; index < std::size(names); ++index) {
            if (name == names[index])
                *texts[index] = value;
        }
        return true;
    }

    PackageContents& m_contents;
    std::vector<std::string> m_stack;
    bool m_done = false;
};

} // namespace

HRESULT ParsePackage(const std::string& text, PackageContents& contents)
{
    contents = PackageContents();
    if (text.size() > kMaxPackageBytes || text.find('\0') != std::string::npos)
        return kPackageErrDamaged;
    CParser parser(contents);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (!parser.Line(text.substr(start, end - start))) {
            contents = PackageContents();
            return kPackageErrDamaged;
        }
        start = end + 1;
    }
    if (!parser.Finished()) {
        contents = PackageContents();
        return kPackageErrDamaged;
    }
    return contents.hasSignature ? S_OK : kPackageBadSignature;
}

HRESULT ReadPackageFile(const char* path, PackageContents& contents)
{
    contents = PackageContents();
    if (!path)
        return E_POINTER;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kErrFileCannotOpen;
    LARGE_INTEGER size = {};
    std::string text;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
              size.QuadPart <= static_cast<LONGLONG>(kMaxPackageBytes);
    if (ok) {
        text.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        ok = text.empty() ||
             (ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr) &&
              read == text.size());
    }
    CloseHandle(file);
    if (!ok)
        return kPackageErrDamaged;
    return ParsePackage(text, contents);
}

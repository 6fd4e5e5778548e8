#include "app/CommandLine.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace {

constexpr char kPlayToken[] = "/play";
constexpr char kActionToken[] = "/action:";
constexpr size_t kActionPrefixLength = sizeof kActionToken - 1;
constexpr size_t kMaxActionName = 31;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<std::string> SplitTokens(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

} // namespace

UINT FindActionMessage(const char* name)
{
    if (!name || std::strlen(name) > kMaxActionName)
        return 0;
    for (const ActionName& action : kActions) {
        if (lstrcmpiA(name, action.name) == 0)
            return action.message;
    }
    return 0;
}

CommandLineRequests ParseCommandLine(const char* commandLine)
{
    CommandLineRequests requests;
    requests.commandLine = commandLine ? commandLine : "";
    requests.present = !requests.commandLine.empty();
    if (!requests.present)
        return requests;

    const std::vector<std::string> tokens = SplitTokens(requests.commandLine);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (lstrcmpiA(token.c_str(), kPlayToken) == 0) {
            if (i + 1 < tokens.size())
                requests.playFile = tokens[++i].substr(0, kMaxPlayFile);
        } else if (token.find(kActionToken) != std::string::npos) {
            // The name is what follows the token's first eight characters.
            const std::string name =
                token.size() > kActionPrefixLength ? token.substr(kActionPrefixLength) : "";
            requests.action = FindActionMessage(name.c_str());
        } else {
            requests.fileList = true;
            break;
        }
    }

    if (!requests.playFile.empty()) {
        requests.drive = static_cast<unsigned char>(requests.playFile[0]);
        WPARAM track = 0;
        for (char c : requests.playFile) {
            if (c >= '0' && c <= '9')
                track = track * 10 + static_cast<WPARAM>(c - '0');
        }
        requests.track = track;
    }
    return requests;
}

int CountFileListEntries(const char* text)
{
    if (!text)
        return 0;
    int tabs = 0;
    bool quoted = false;
    for (const char* at = text; *at; ++at) {
        if (*at == '"')
            quoted = !quoted;
        else if (*at == '\t' && !quoted)
            ++tabs;
    }
    return tabs == 0 && *text ? 1 : tabs;
}

char* NextFileListEntry(char** cursor)
{
    if (!cursor || !*cursor)
        return nullptr;
    char* entry = *cursor;
    bool quoted = false;
    char* at = entry;
    for (; *at; ++at) {
        if (*at == '"')
            quoted = !quoted;
        else if (*at == '\t' && !quoted)
            break;
    }
    if (*at == '\t') {
        *at = '\0';
        *cursor = at[1] ? at + 1 : nullptr;
    } else {
        *cursor = nullptr;
    }
    return entry;
}

std::string FileListEntryPath(const char* entry)
{
    std::string path = entry ? entry : "";
    const size_t first = path.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = path.find_last_not_of(" \t");
    path = path.substr(first, last - first + 1);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    return path;
}

namespace {

// A line of quoted paths separated by blanks (and nothing else), as the
// shell passes several files; empty when the line is not of that form.
std::vector<std::string> SplitQuotedPaths(const std::string& line)
{
    std::vector<std::string> paths;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at == line.size())
            break;
        if (line[at] != '"')
            return {};
        const size_t close = line.find('"', at + 1);
        if (close == std::string::npos)
            return {};
        paths.push_back(line.substr(at + 1, close - at - 1));
        at = close + 1;
        if (at < line.size() && line[at] != ' ')
            return {};
    }
    return paths;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // A path too long for the system's own buffer is handed on as it is:
    // the import reports it.
    if (length == 0 || length >= sizeof full)
        return path;
    return std::string(full, length);
}

} // namespace

std::string NormalizeFileList(const std::string& list)
{
    std::vector<std::string> paths;
    if (CountFileListEntries(list.c_str()) == 1 && list.find('\t') == std::string::npos)
        paths = SplitQuotedPaths(list);
    if (paths.empty()) {
        std::vector<char> text(list.begin(), list.end());
        text.push_back('\0');
        char* cursor = text.data();
        while (char* entry = NextFileListEntry(&cursor))
            paths.push_back(FileListEntryPath(entry));
    }
    std::string result;
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        result += FullPath(path);
        result += '\t';
    }
    return result;
}

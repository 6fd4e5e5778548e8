/*
 * Takes paths apart and asks the file system about them, for the import. Names are split by
 * walking whole characters of the ANSI code page, because the second byte of a double-byte
 * character can equal a backslash. The name, title, extension and folder functions share one rule
 * for where the name starts, so they agree on any path.
 */
#include "library/import/ImportPaths.h"

#include "common/Dbcs.h"

#include <windows.h>

#include <cstring>

namespace {

// Paths into the device namespace, and paths past the usual length rules.
constexpr char kDevicePrefix[] = "\\\\.\\";
constexpr char kVerbatimPrefix[] = "\\\\?\\";
constexpr std::size_t kPrefixLength = sizeof kDevicePrefix - 1;
// MakeFullPath compares both prefixes over one length, which holds only while they are equally
// long.
static_assert(sizeof kVerbatimPrefix - 1 == kPrefixLength);

} // namespace

bool MakeFullPath(const char* path, std::string& full)
{
    full.clear();
    if (!path || !*path)
        return false;
    char buffer[MAX_PATH] = {};
    char* namePart = nullptr;
    const DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, &namePart);
    // When the buffer is too small, GetFullPathNameA returns the size it needs, so a length at or
    // past the buffer's means nothing usable was written. On each failure full stays empty.
    if (length == 0 || length >= sizeof buffer || length > kMaxTrackPath)
        return false;
    // Device names ("CON", "\\.\PhysicalDrive0") are no music files; reading
    // one could wait for ever.
    if (std::strncmp(buffer, kDevicePrefix, kPrefixLength) == 0 ||
        std::strncmp(buffer, kVerbatimPrefix, kPrefixLength) == 0)
        return false;
    full.assign(buffer, length);
    return true;
}

namespace {

// After the last backslash or slash that is a character of its own (the
// second byte of a double-byte character may have the same value).
std::size_t NameStart(const std::string& path)
{
    // For "C:\Music\a.mp3" this ends at 9, the index of the "a". It stays 0 without a separator,
    // and equals the length when the path ends in one.
    std::size_t start = 0;
    for (const char* at = path.c_str(); *at; at = DbcsCharNext(at)) {
        if (*at == '\\' || *at == '/')
            start = static_cast<std::size_t>(at - path.c_str()) + 1;
    }
    return start;
}

} // namespace

std::string FileNameOf(const std::string& path)
{
    return path.substr(NameStart(path));
}

std::string FileTitleOf(const std::string& path)
{
    std::string name = FileNameOf(path);
    // Only the last dot counts: "a.b.mp3" has the title "a.b" and the extension ".mp3".
    const char* dot = DbcsStrRChr(name.c_str(), '.');
    return dot ? name.substr(0, static_cast<std::size_t>(dot - name.c_str())) : name;
}

std::string ExtensionOf(const std::string& path)
{
    std::string name = FileNameOf(path);
    const char* dot = DbcsStrRChr(name.c_str(), '.');
    return dot ? std::string(dot) : std::string();
}

bool ContainsAnyOf(const std::string& text, const char* characters)
{
    for (const char* at = text.c_str(); *at; at = DbcsCharNext(at)) {
        if (!DbcsIsLeadByte(static_cast<unsigned char>(*at)) && std::strchr(characters, *at))
            return true;
    }
    return false;
}

std::string FolderOf(const std::string& path)
{
    // Keeps the final separator, so folder and file name joined give the path again.
    return path.substr(0, NameStart(path));
}

bool HasExtension(const std::string& path, const char* extension)
{
    return extension && _stricmp(ExtensionOf(path).c_str(), extension) == 0;
}

bool PathExists(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolderPath(const std::string& path)
{
    const DWORD attributes =
        path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::int64_t FileSizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // A folder answers -1 like a missing file, which keeps it distinct from an empty file's 0.
    if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string CutText(const std::string& text, std::size_t maximum)
{
    if (text.size() <= maximum)
        return text;
    // The limit is in bytes, and a double-byte character is kept whole or dropped. Two such
    // characters cut to 3 bytes leave 2, because the second would end at 4.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t step = DbcsIsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at + step > maximum)
            break;
        at += step;
    }
    return text.substr(0, at);
}

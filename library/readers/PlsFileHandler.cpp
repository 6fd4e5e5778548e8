#include "library/readers/PlsFileHandler.h"

#include "library/import/ImportHost.h"
#include "library/readers/PlaylistEntries.h"
#include "library/readers/ProfileSection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr char kSection[] = "playlist";
constexpr char kCountKey[] = "NumberOfEntries";
constexpr char kFileKeyPrefix[] = "FILE";
constexpr std::size_t kCountTextSize = 31; // read into 32 characters
// More than any playlist holds; the rest of a larger file is not read.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// The entries File1 ... FileN that the file has, by number. Walking these
// instead of 1 to N keeps a huge "NumberOfEntries" from taking for ever.
std::map<long long, std::string> FileEntries(const CProfileSection& section, long count)
{
    std::map<long long, std::string> entries;
    const std::size_t prefix = std::strlen(kFileKeyPrefix);
    for (const auto& [key, value] : section.Values()) {
        if (key.size() <= prefix || key.compare(0, prefix, kFileKeyPrefix) != 0 ||
            key[prefix] == '0')
            continue;
        char* end = nullptr;
        const long long number = std::strtoll(key.c_str() + prefix, &end, 10);
        if (*end == '\0' && number >= 1 && number <= count)
            entries.emplace(number, value);
    }
    return entries;
}

} // namespace

int CPlsFileHandler::Import(const char* path)
{
    CMusicDatabase* db = GetImportHost().GetDatabase();
    if (!db || !path)
        return -1;
    CPlaylistReadGuard guard(path);
    if (guard.IsRefused())
        return -1;
    CProfileSection section;
    if (!section.Read(path, kSection, kMaxFileBytes))
        return -1;
    std::string countText = "0";
    section.Get(kCountKey, countText);
    countText.resize(std::min(countText.size(), kCountTextSize));
    const long count = std::strtol(countText.c_str(), nullptr, 10);
    if (count <= 0)
        return -1;
    const int playlist = FindOrAddPlaylistFor(*db, path);
    if (playlist == -1)
        return -1;
    for (const auto& [number, entry] : FileEntries(section, count))
        ImportPlaylistEntry(*db, playlist, path, entry);
    return playlist;
}

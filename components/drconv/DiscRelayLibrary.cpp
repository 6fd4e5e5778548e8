/*
 * Opens a library of titles and playlists kept in two ini files somewhere below a folder. Open
 * finds and reads both and works out how many entries to believe; the title file is required, the
 * playlist file is not. The getters check their index against these counts and look the entry up
 * in the parsed files on each call. Playlists hold title numbers, which TitleAt hands out for use
 * with GetTitle.
 */
#include "components/drconv/DiscRelayLibrary.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kTitlesFile[] = "drxufdb.ini";
constexpr char kPlaylistsFile[] = "xuplists.ini";
constexpr char kTitlesSection[] = "Titles";
constexpr char kPlaylistsSection[] = "PlayLists";
constexpr char kTitlePrefix[] = "Title";
constexpr char kPlaylistPrefix[] = "PlayList";
constexpr char kCountKey[] = "Count";
constexpr std::size_t kMaxFileBytes = 16u << 20;
// More than any library holds: counts beyond it are not believed.
constexpr long kMaxCount = 1000000;
constexpr int kMaxFolderDepth = 16;
constexpr std::size_t kMaxText = MAX_PATH - 1;

// The number a "Count" key claims, within what the file really holds.
int CountOf(const std::string& claimed, long highest)
{
    // A section numbered at the top of the range must not wrap the limit.
    const long limit = (highest < kMaxCount ? highest : kMaxCount - 1) + 1;
    // Numbering starts at 0, so a highest number of 11 allows 12 entries, and a claim of 500 is
    // cut to 12. Text that is no number counts as 0, and one too large for a long saturates and is
    // cut as well.
    long count = std::strtol(claimed.c_str(), nullptr, 10);
    if (count > limit)
        count = limit;
    return count < 0 ? 0 : static_cast<int>(count);
}

std::string Numbered(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

bool FindBelow(const std::string& folder, const char* name, std::string& path, int depth)
{
    // folder must end in a backslash here; FindFileInFolder and the recursion below both see to
    // that.
    const std::string candidate = folder + name;
    const DWORD attributes = GetFileAttributesA(candidate.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        path = candidate;
        return true;
    }
    // The depth limit stops the descent only: a file lying directly in the deepest folder has
    // already been found above.
    if (depth >= kMaxFolderDepth)
        return false;
    WIN32_FIND_DATAA entry = {};
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    // A continue in this loop jumps to its condition, so skipped entries still move the search on.
    do {
        // Links are not followed: they may lead back up.
        if (entry.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY ||
            std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0)
            continue;
        const std::string below = folder + entry.cFileName + "\\";
        // A path that would not fit in MAX_PATH with its terminating zero is passed over, and the
        // search goes on with the next folder.
        found =
            below.size() + std::strlen(name) < MAX_PATH && FindBelow(below, name, path, depth + 1);
    } while (!found && FindNextFileA(find, &entry));
    // Each level holds its search handle open while the deeper ones run, and both outcomes of the
    // loop end here to close it.
    FindClose(find);
    return found;
}

} // namespace

bool FindFileInFolder(const std::string& folder, const char* name, std::string& path)
{
    std::string start = folder;
    if (start.empty())
        return false;
    if (start.back() != '\\')
        start += '\\';
    return FindBelow(start, name, path, 0);
}

bool CDiscRelayLibrary::Open(const std::string& folder)
{
    // Starting from empty means that a failed Open leaves no titles or counts of an earlier
    // library behind.
    Close();
    std::string titlesPath;
    if (!FindFileInFolder(folder, kTitlesFile, titlesPath) ||
        !m_titles.Read(titlesPath, kMaxFileBytes))
        return false;
    // Keeps the final backslash, since GetTitle puts relative file names straight behind it.
    m_titlesFolder = titlesPath.substr(0, titlesPath.find_last_of('\\') + 1);
    m_titleCount = CountOf(m_titles.Get(kTitlesSection, kCountKey),
                           m_titles.HighestNumberedSection(kTitlePrefix));
    std::string playlistsPath;
    // If the playlists cannot be found or read, their count stays at the 0 set by Close and Open
    // still succeeds.
    if (FindFileInFolder(folder, kPlaylistsFile, playlistsPath) &&
        m_playlists.Read(playlistsPath, kMaxFileBytes))
        m_playlistCount = CountOf(m_playlists.Get(kPlaylistsSection, kCountKey),
                                  m_playlists.HighestNumberedSection(kPlaylistPrefix));
    return true;
}

void CDiscRelayLibrary::Close()
{
    m_titles = CProfileFile();
    m_playlists = CProfileFile();
    m_titlesFolder.clear();
    m_titleCount = 0;
    m_playlistCount = 0;
}

bool CDiscRelayLibrary::GetTitle(int index, std::string& artist, std::string& name,
                                 std::string& file) const
{
    if (index < 0 || index >= m_titleCount)
        return false;
    const std::string section = Numbered(kTitlePrefix, index);
    std::string stored = m_titles.Get(section, "File");
    if (stored.empty())
        return false;
    if (PathIsRelativeA(stored.c_str()))
        stored = m_titlesFolder + stored;
    char full[MAX_PATH] = {};
    // When the buffer is too small the call returns the size it needs, so a length at or above the
    // buffer's size means that no usable path was written. The caller's strings are assigned only
    // after this check.
    const DWORD length = GetFullPathNameA(stored.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        return false;
    artist = m_titles.Get(section, "Artist").substr(0, kMaxText);
    name = m_titles.Get(section, "Title").substr(0, kMaxText);
    file = full;
    return true;
}

std::string CDiscRelayLibrary::PlaylistName(int index) const
{
    if (index < 0 || index >= m_playlistCount)
        return std::string();
    return m_playlists.Get(Numbered(kPlaylistPrefix, index), "Name").substr(0, kMaxText);
}

int CDiscRelayLibrary::PlaylistSize(int index) const
{
    if (index < 0 || index >= m_playlistCount)
        return 0;
    const std::string section = Numbered(kPlaylistPrefix, index);
    // The count is limited by the title keys really present in this playlist's section, in the
    // same way as the library's own counts.
    return CountOf(m_playlists.Get(section, kCountKey),
                   m_playlists.HighestNumberedKey(section, kTitlePrefix));
}

int CDiscRelayLibrary::TitleAt(int playlist, int position) const
{
    // PlaylistSize is 0 for a playlist out of range, so this check covers both arguments.
    if (position < 0 || position >= PlaylistSize(playlist))
        return -1;
    const std::string value =
        m_playlists.Get(Numbered(kPlaylistPrefix, playlist), Numbered(kTitlePrefix, position));
    char* end = nullptr;
    const long title = std::strtol(value.c_str(), &end, 10);
    // The whole value has to be a number: "12" passes, "12a" and an empty value do not. Numbers at
    // or past the title count are refused too, so a result other than -1 is within GetTitle's
    // range.
    if (value.empty() || *end != '\0' || title < 0 || title >= m_titleCount)
        return -1;
    return static_cast<int>(title);
}

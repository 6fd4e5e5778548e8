#include "library/readers/PlaylistEntries.h"

#include "common/Dbcs.h"
#include "library/db/MusicDatabase.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportPaths.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

namespace {

// Playlists nest this deep at most.
constexpr std::size_t kMaxNesting = 8;
constexpr std::size_t kNameWidth = 80;

// The playlist files being read on the UI thread, innermost last, upper-cased.
std::vector<std::string> g_reading;

std::string Key(const std::string& path)
{
    std::string full;
    std::string key = MakeFullPath(path.c_str(), full) ? full : path;
    CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

bool IsRelative(const std::string& text)
{
    return PathIsRelativeA(text.c_str()) != FALSE;
}

} // namespace

CPlaylistReadGuard::CPlaylistReadGuard(const std::string& path)
{
    const std::string key = Key(path);
    if (g_reading.size() >= kMaxNesting ||
        std::find(g_reading.begin(), g_reading.end(), key) != g_reading.end()) {
        m_refused = true;
        return;
    }
    g_reading.push_back(key);
}

CPlaylistReadGuard::~CPlaylistReadGuard()
{
    if (!m_refused)
        g_reading.pop_back();
}

int FindOrAddPlaylistFor(CMusicDatabase& db, const std::string& playlistPath)
{
    const std::string name = CutText(FileTitleOf(playlistPath), kNameWidth);
    int id = -1;
    if (db.FindPlaylistByName(name.c_str(), &id))
        return id;
    return db.AddPlaylist(name.c_str(), true);
}

void ImportPlaylistEntry(CMusicDatabase& db, int playlist, const std::string& playlistPath,
                         std::string entry)
{
    if (entry.empty())
        return;
    CImportContext::SetTotalFiles(CImportContext::GetTotalFiles() + 1);
    while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r'))
        entry.pop_back();
    if (entry.empty() || entry.size() > kMaxEntryText)
        return;
    std::string path = entry;
    const std::string beside = FolderOf(playlistPath) + entry;
    // A bare name is beside the list; so is a relative path that leads
    // nowhere from here but does from there (what a list written elsewhere
    // means by it).
    if (IsRelative(entry) &&
        (!DbcsStrChr(entry.c_str(), '\\') || (!PathExists(entry) && PathExists(beside))))
        path = beside;

    CImportContext context;
    int track = -1;
    context.ImportFile(path.c_str(), &track, nullptr, false);
    if (track != -1)
        db.AddTrackToPlaylist(playlist, track, -1, true);
}

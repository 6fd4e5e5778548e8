// What the M3U and PLS readers share: the playlist named after the file,
// the import of one entry, and the guard that ends a playlist naming itself.
#pragma once

#include <cstddef>
#include <string>

class CMusicDatabase;

// The longest entry text that a reader takes; a longer one is a bad entry.
inline constexpr std::size_t kMaxEntryText = 259;

// Marks a playlist file as being read on this thread for as long as it
// lives. A file that is already being read (it names itself, directly or
// through other playlists) or that lies too deep is refused.
class CPlaylistReadGuard
{
public:
    explicit CPlaylistReadGuard(const std::string& path);
    ~CPlaylistReadGuard();
    CPlaylistReadGuard(const CPlaylistReadGuard&) = delete;
    CPlaylistReadGuard& operator=(const CPlaylistReadGuard&) = delete;
    bool IsRefused() const { return m_refused; }

private:
    bool m_refused = false;
};

// The playlist of the file's name (without folder and extension): the one
// of that name, or a new one. -1 when the library cannot make it.
int FindOrAddPlaylistFor(CMusicDatabase& db, const std::string& playlistPath);

// Imports one entry of the playlist file and appends its track. Entries that
// are not tracks (nested playlists among them) add nothing.
void ImportPlaylistEntry(CMusicDatabase& db, int playlist, const std::string& playlistPath,
                         std::string entry);

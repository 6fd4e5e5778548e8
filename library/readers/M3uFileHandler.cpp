/*
 * Turns a playlist file into a library playlist, passing each usable line to ImportPlaylistEntry.
 */
#include "library/readers/M3uFileHandler.h"

#include "library/import/ImportHost.h"
#include "library/readers/PlaylistEntries.h"
#include "library/readers/TextLines.h"

int CM3uFileHandler::Import(const char* path)
{
    CMusicDatabase* db = GetImportHost().GetDatabase();
    if (!db || !path)
        return -1;
    // Held until the return, because an entry may itself be a playlist that names this one.
    CPlaylistReadGuard guard(path);
    if (guard.IsRefused())
        return -1;
    CTextLines lines(path);
    if (!lines.IsOpen())
        return -1;
    // Done only after the file has opened, so that an unreadable one adds no empty playlist.
    const int playlist = FindOrAddPlaylistFor(*db, path);
    if (playlist == -1)
        return -1;
    std::string line;
    bool bad = false;
    while (lines.Next(line, bad, kMaxEntryText)) {
        if (bad || line.empty() || line[0] == '#')
            continue;
        ImportPlaylistEntry(*db, playlist, path, line);
    }
    return playlist;
}

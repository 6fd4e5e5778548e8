/*
 * Adds a track in one batch: AddWholeTrack appends a record, WriteFields fills it, and a record
 * whose path cannot be stored is deleted again before the batch ends. Numbers and times go into
 * the fields as text, the times through LocalTimeStamp; GetTrackFileSize turns the stored size
 * back into a number.
 */
#include "library/import/NewTrackRecord.h"

#include "library/db/MusicDatabase.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

std::string LocalTimeStamp()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // Fourteen digits and the ending zero fit. 5 March 2024, 09:07:02 gives 20240305090702, so
    // comparing two such texts also compares their times.
    char text[20];
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

std::int64_t GetTrackFileSize(CMusicDatabase& db, int id)
{
    char text[32] = {};
    if (!db.GetTrackField(TRACKS_FILESIZE, id, text, sizeof text))
        return -1;
    // Empty text gives 0, which callers can tell from the -1 of a failed read.
    return std::strtoll(text, nullptr, 10);
}

namespace {

bool WriteFields(CMusicDatabase& db, int id, const NewTrackValues& values)
{
    db.SetTrackField(TRACKS_CDDBPNDG, id, "0");
    // The path is the one field whose failure gives up the record; the results of the other writes
    // are not looked at.
    if (!db.SetTrackField(TRACKS_FILE, id, values.file.c_str()))
        return false;
    db.SetTrackField(TRACKS_ALBUMTITLE, id, values.album.c_str());
    db.SetTrackField(TRACKS_TITLE, id, values.title.c_str());
    db.SetTrackField(TRACKS_GENRE, id, values.genre.c_str());
    if (values.hasNotes)
        db.SetTrackField(TRACKS_NOTES, id, values.notes.c_str());
    db.SetTrackField(TRACKS_ARTIST, id, values.artist.c_str());
    db.SetTrackField(TRACKS_EXTENSION, id, values.extension.c_str());
    char size[32];
    std::snprintf(size, sizeof size, "%lld", static_cast<long long>(values.fileSize));
    db.SetTrackField(TRACKS_FILESIZE, id, size);
    db.SetTrackField(TRACKS_CDID, id, "");
    db.SetTrackField(TRACKS_TRACKNUM, id, "");
    // After the names, which it compares with the CDs of the library.
    if (values.matchToCd)
        db.MatchTrackToCD(id);
    db.SetTrackField(TRACKS_CHANNELS, id, values.channels.c_str());
    db.SetTrackField(TRACKS_BITRATE, id, values.bitRate.c_str());
    db.SetTrackNumber(TRACKS_LENGTH, id, values.lengthMs);
    const std::string now = LocalTimeStamp();
    db.SetTrackField(TRACKS_LASTPLAYED, id, now.c_str());
    db.SetTrackField(TRACKS_CREATED, id, now.c_str());
    return true;
}

} // namespace

int AddWholeTrack(CMusicDatabase& db, const NewTrackValues& values)
{
    // The batch keeps the appended record in memory until its end.
    db.BeginTrackUpdate();
    int id = db.AddTrack();
    if (id >= 0 && !WriteFields(db, id, values)) {
        db.DeleteTrack(id);
        id = -1;
    }
    // Reached after a failure too, so that the batch is closed on both paths.
    db.EndTrackUpdate();
    return id;
}

// Adding a track record with all its fields at once, for the import of a
// media file and of a package's track.
#pragma once

#include <cstdint>
#include <string>

class CMusicDatabase;

struct NewTrackValues
{
    std::string file; // a full path
    std::string title;
    std::string album;
    std::string artist;
    std::string genre;
    bool hasNotes = false;
    std::string notes;
    std::string extension; // with its dot
    std::int64_t fileSize = 0;
    std::string channels;
    std::string bitRate;
    std::int64_t lengthMs = 0;
    // Whether to look for the CD the track may come from.
    bool matchToCd = true;
};

// The new track's id, or -1. The record reaches the table file only once
// every field is set, so a program killed meanwhile leaves the whole record
// or none: never one that a later import would find by its path and keep.
int AddWholeTrack(CMusicDatabase& db, const NewTrackValues& values);

// The FILESIZE of a track, -1 when there is no such track.
std::int64_t GetTrackFileSize(CMusicDatabase& db, int id);

// The local time as the library stores it: "%Y%m%d%H%M%S".
std::string LocalTimeStamp();

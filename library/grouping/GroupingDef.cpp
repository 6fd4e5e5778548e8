/*
 * Describes the library tree's three built-in groupings and answers questions about tracks in
 * their terms. A grouping number picks a row of one constant table, which gives the track order to
 * walk in and the field to read for each level. The walk has no state here: the order and current
 * position live in the database, so FirstGroupingItem comes before NextGroupingItem, and
 * ResetGroupingOrder puts the ID order back afterwards.
 */
#include "library/grouping/GroupingDef.h"

#include "common/BoundedCopy.h"
#include "kits/xbase/Text.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>

namespace {

constexpr int kImageArtist = 9;
constexpr int kImageAlbum = 10;
constexpr int kImageGenre = 8;
constexpr int kNoField = -1;

// The grouping number is the index into this table: 0 is Artist, 1 Album and 2 Genre. Reordering
// the rows changes what existing numbers mean.
const CGroupingDef kGroupings[kGroupingCount] = {
    {"Artist",
     1,
     {"Artist", "", "", ""},
     {TRACKS_ARTIST, TRACKS_TITLE, TRACKS_NONE, TRACKS_NONE},
     TRACKS_ARTIST_TAG,
     {CD_ARTIST, CD_TITLE, kNoField, kNoField},
     CD_ARTIST_TAG,
     {kImageArtist, 0, 0, 0}},
    {"Album",
     1,
     {"Album", "", "", ""},
     {TRACKS_ALBUMTITLE, TRACKS_TITLE, TRACKS_NONE, TRACKS_NONE},
     TRACKS_ALBUMTITLE_TAG,
     {CD_TITLE, kNoField, kNoField, kNoField},
     CD_ALBUMTITLE_TAG,
     {kImageAlbum, 0, 0, 0}},
    {"Genre",
     1,
     {"Genre", "", "", ""},
     {TRACKS_GENRE, TRACKS_TITLE, TRACKS_NONE, TRACKS_NONE},
     TRACKS_GENRE_TAG,
     {CD_GENRE, CD_ARTIST, kNoField, kNoField},
     CD_GENRE_TAG,
     {kImageGenre, 0, 0, 0}},
};

// Level values are at most this long (a TRACKS text field or "Unknown ...").
constexpr int kValueLength = 260;

} // namespace

const CGroupingDef* GetGroupingDef(int grouping)
{
    return grouping >= 0 && grouping < kGroupingCount ? &kGroupings[grouping] : nullptr;
}

bool FirstGroupingItem(CMusicDatabase& database, int* id, bool selectOrder, int grouping)
{
    const CGroupingDef* def = GetGroupingDef(grouping);
    // With an unknown grouping the order stays as it was, but the walk still starts at the first
    // track.
    if (selectOrder && def)
        database.SetTrackOrder(def->trackOrder);
    return database.FirstTrack(id);
}

bool NextGroupingItem(CMusicDatabase& database, int* id)
{
    return database.NextTrack(id);
}

void GetGroupingValue(CMusicDatabase& database, int id, int level, int grouping, char* text,
                      int size)
{
    const CGroupingDef* def = GetGroupingDef(grouping);
    if (!def || level < 0 || level >= kGroupingLevels || !text || size <= 0) {
        CopyTextCut(text, static_cast<size_t>(size > 0 ? size : 0), "");
        return;
    }
    char value[kValueLength] = {};
    database.GetTrackField(def->trackFields[level], id, value, sizeof value);
    // The buffer starts out empty, so a field that yields no text is named after its level, as in
    // "Unknown Artist".
    if (value[0] == '\0')
        std::snprintf(value, sizeof value, "Unknown %s", def->levelNames[level]);
    CopyTextCut(text, static_cast<size_t>(size), value);
}

bool MatchesGroupingPath(CMusicDatabase& database, int id, int grouping, int highestLevel,
                         int levelCount, const GroupingPath& path, std::int64_t* bytes,
                         std::int64_t* milliseconds, std::int64_t* count)
{
    // With levelCount 1, highestLevel 0 compares level 0, while highestLevel 1 compares level 1
    // alone. A highestLevel of -1 compares nothing, so the track matches.
    int lowest = highestLevel >= levelCount ? 1 : 0;
    for (int level = highestLevel; level >= lowest; --level) {
        if (level >= kGroupingLevels)
            continue;
        char value[kValueLength];
        // Reads through GetGroupingValue so that a track without an artist matches a node named
        // "Unknown Artist".
        GetGroupingValue(database, id, level, grouping, value, sizeof value);
        if (!xbase::EqualsIgnoreCase(value, path[level]))
            return false;
    }
    char number[32];
    // The totals are added to, not set, so the caller zeroes them before a walk. A track that does
    // not match has returned by now and leaves them alone.
    if (bytes && database.GetTrackField(TRACKS_FILESIZE, id, number, sizeof number))
        *bytes += std::atoll(number);
    if (milliseconds && database.GetTrackField(TRACKS_LENGTH, id, number, sizeof number))
        *milliseconds += std::atoll(number);
    if (count)
        ++*count;
    return true;
}

void GetGroupingName(int grouping, char* text, int size)
{
    const CGroupingDef* def = GetGroupingDef(grouping);
    CopyTextCut(text, static_cast<size_t>(size > 0 ? size : 0), def ? def->title : "");
}

void ResetGroupingOrder(CMusicDatabase& database)
{
    database.SetTrackOrder(TRACKS_ID_TAG);
}

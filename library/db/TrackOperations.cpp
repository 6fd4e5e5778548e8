/*
 * Reads, writes, searches and deletes the records of the tracks table. Paths are also kept in
 * m_fileNames, which reading or writing FILE fills and deleting frees, so path searches can often
 * skip the table. Changes are announced through Notify; between BeginTrackUpdate and
 * EndTrackUpdate, SetTrackField only remembers the last id and the end posts one notice for it.
 * Searches that must answer as a pass in the selected order would collect their matches as Met
 * entries, with their keys in that order, and choose among those.
 */
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "common/BoundedCopy.h"
#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"
#include "library/LibraryNotices.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Longest path a track can hold: SetTrackField refuses a longer one, and FindTrackByPath answers
// -1 for it without searching.
constexpr int kFileWidth = 240;
constexpr std::int64_t kMaxLength = 9999999;        // LENGTH is 7 digits wide
constexpr std::int64_t kMaxFileSize = 9999999999LL; // FILESIZE is 10 digits wide

// Measures too large for their field are stored as the largest value the
// field holds, not as asterisks that read back as 0.
std::int64_t Clamped(int field, std::int64_t value)
{
    std::int64_t limit = field == TRACKS_LENGTH     ? kMaxLength
                         : field == TRACKS_FILESIZE ? kMaxFileSize
                                                    : 0;
    // A limit of 0 means the field has none, and its value passes through unchanged, even a
    // negative one. With a limit, 12000000 for LENGTH becomes 9999999 and -5 becomes 0.
    if (limit == 0)
        return value;
    return std::clamp<std::int64_t>(value, 0, limit);
}

// Fields whose text SetTrackField parses into a number. TRACKS_CDID is not among them because
// SetTrackField handles it earlier, by looking up the CD's text.
bool IsNumericTrackField(int field)
{
    switch (field) {
    case TRACKS_ID:
    case TRACKS_TRACKNUM:
    case TRACKS_CREATED:
    case TRACKS_LASTPLAYED:
    case TRACKS_LENGTH:
    case TRACKS_FILESIZE:
    case TRACKS_CDDBPNDG:
        return true;
    }
    return false;
}

// A record met by a pass in the selected order: sorting these by key and
// record number gives the order in which the pass would meet them.
struct Met
{
    std::string key;
    std::uint32_t record;
    int id;
    bool operator<(const Met& other) const
    {
        // Equal keys fall back to the record number, so two records with the same key still have a
        // definite order.
        int order = xbase::CompareKeys(key, other.key);
        return order < 0 || (order == 0 && record < other.record);
    }
};

// Six characters, right-aligned: CD 42 gives four spaces and "42". This is the leading part of
// what CdTrackKey builds, so TracksOfCd can seek with it for all tracks of a CD.
std::string CdKey(int cd)
{
    char key[16];
    std::snprintf(key, sizeof key, "%6d", cd);
    return key;
}

// The CD in six characters, then the track in two: CD 42 and track 7 give four spaces, "42", a
// space and "7". The padding must match the keys of TRACKS_CD_TAG, or the seeks find nothing.
std::string CdTrackKey(int cd, int index)
{
    char key[24];
    std::snprintf(key, sizeof key, "%6d%2d", cd, index);
    return key;
}

// Local time as 14 digits from year down to second, zero-padded, so later times compare greater.
// SetTrackField parses the text as a double, which holds 14 digits exactly.
std::string Now()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char text[20];
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

} // namespace

int CMusicDatabase::GetTrackCount()
{
    CDatabaseGuard guard;
    if (!Ready(kTracks))
        return 0;
    // A negative count means not counted yet. The table is asked once, and AddTrack and
    // DeleteTrackRecord keep the number current from then on.
    if (m_trackCount < 0)
        m_trackCount = static_cast<int>(T(kTracks)->RecordCount());
    return m_trackCount;
}

// An exclusive bound: with a highest id of 41 it returns 42, the length a flag array for
// DeleteTracks needs to reach every id.
int CMusicDatabase::GetTrackIdBound()
{
    CDatabaseGuard guard;
    return Ready(kTracks) ? m_highest[kTracks] + 1 : 0;
}

int CMusicDatabase::AddTrack()
{
    CDatabaseGuard guard;
    int id = Append(kTracks, true, "1");
    if (id < 0)
        return -1;
    SeekAdded(kTracks, id);
    // An unknown count stays unknown. Raising -1 to 0 would make it pass for a real count and
    // GetTrackCount would never ask the table.
    if (m_trackCount >= 0)
        ++m_trackCount;
    Notify(WM_LIBRARY_TRACK_ADDED, static_cast<WPARAM>(id), 0);
    return id;
}

// A tag the table lacks leaves the present order in place. The order set here decides which match
// FindTrackByCDAndTitle and GetTracksOfCD settle on.
void CMusicDatabase::SetTrackOrder(int tag)
{
    CDatabaseGuard guard;
    if (Ready(kTracks) && T(kTracks).Tag(tag))
        T(kTracks)->SelectTag(T(kTracks).Tag(tag));
}

bool CMusicDatabase::FirstTrack(int* id)
{
    return NextIn(kTracks, true, id);
}

bool CMusicDatabase::NextTrack(int* id)
{
    return NextIn(kTracks, false, id);
}

// Ids outside the cache's slots are ignored; FindTrackByPath turns to the table's index once the
// highest id reaches kSlots.
void CMusicDatabase::TrackFileChanged(int id, const std::string& path)
{
    if (id >= 0 && id < CFileNameCache::kSlots)
        m_fileNames.Set(id, path);
}

bool CMusicDatabase::GetTrackField(int field, int id, char* buffer, int size)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks))
        return false;
    // A negative size becomes 0 before the cast, which would otherwise turn it into a huge buffer
    // length.
    std::size_t room = static_cast<std::size_t>(size > 0 ? size : 0);
    std::string path;
    // A cached path is returned without seeking the record. The slot of a deleted track must
    // therefore be freed, or its path would still be reported.
    if (field == TRACKS_FILE && m_fileNames.Get(id, path)) {
        CopyTextCut(buffer, room, path.c_str(), path.size());
        return true;
    }
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    // TRACKS_NONE asks only whether the track exists: true and an empty text if it does.
    if (field == TRACKS_NONE) {
        if (!tracks.SeekId(id, true))
            return false;
        CopyTextCut(buffer, room, "");
        return true;
    }
    if (!tracks.Field(field) || !tracks.SeekId(id, true))
        return false;
    if (field == TRACKS_CDID) {
        // The text of the track's CD; the buffer stays as it is without one.
        int cd = static_cast<int>(tracks.Field(TRACKS_CDID)->Long());
        std::string toc;
        if (cd > 0 && Ready(kCd) && T(kCd).SeekId(cd, false)) {
            toc = T(kCd).Text(CD_CDID);
            CopyTextCut(buffer, room, toc.c_str(), toc.size());
        }
        return true;
    }
    std::string text = tracks.Text(field);
    CopyTextCut(buffer, room, text.c_str(), text.size());
    // The path just read goes into the cache, so the next request for this id skips the table.
    if (field == TRACKS_FILE)
        TrackFileChanged(id, text);
    return true;
}

bool CMusicDatabase::SetTrackField(int field, int id, const char* text)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !T(kTracks).Field(field))
        return false;
    std::string value = text ? text : "";
    if (field == TRACKS_FILE && value.size() > kFileWidth)
        return false; // a path that does not fit is refused, never cut
    CBoundTable& tracks = T(kTracks);
    bool written = true;
    {
        // This block limits the table access to the write itself; the cache update and the notice
        // come after it has ended.
        CTableAccess access(tracks);
        if (!tracks.SeekId(id, true))
            return false;
        bool set = false;
        if (field == TRACKS_CDID) {
            // The caller passes the CD's text, not its number. A known text is stored as the CD's
            // number; an unknown or empty one blanks the field.
            int cd = -1;
            bool known = !value.empty() && FindCDByCDID(value.c_str(), &cd);
            // The CD lookup ran since the first seek, so the track is sought again to make sure
            // the write lands on its record.
            if (!tracks.SeekId(id, true))
                return false;
            set = known ? tracks.SetNumber(field, cd) : tracks.SetText(field, "");
        } else if (IsNumericTrackField(field) &&
                   xbase::TrimRight(value).find_first_not_of(' ') != std::string::npos) {
            // Blank text does not come here but is stored as text below, so clearing a number does
            // not go through the parser. Any fraction is dropped by the cast.
            double number = xbase::ParseNumber(value);
            set = tracks.SetNumber(field, Clamped(field, static_cast<std::int64_t>(number)));
        } else {
            set = tracks.SetText(field, value);
        }
        if (!set)
            return false;
        written = access.Finish();
    }
    if (field == TRACKS_FILE)
        TrackFileChanged(id, value);
    // A failed write is reported through WriteFailed and the return value; the cache update and
    // the notice happen either way.
    if (!written)
        WriteFailed();
    // During a batch only the id is kept, so a thousand writes lead to one notice instead of a
    // thousand.
    if (m_batch)
        m_batchLastId = id;
    else
        Notify(WM_LIBRARY_TRACK_CHANGED, static_cast<WPARAM>(id), static_cast<LPARAM>(field));
    return written;
}

bool CMusicDatabase::SetTrackNumber(int field, int id, std::int64_t value)
{
    CDatabaseGuard guard;
    // FILE is refused because nothing on this route would update the file name cache. Unlike
    // SetTrackField, this method calls Notify without looking at m_batch.
    if (field == TRACKS_FILE || !WriteNumber(kTracks, field, id, true, Clamped(field, value))) {
        return false;
    }
    Notify(WM_LIBRARY_TRACK_CHANGED, static_cast<WPARAM>(id), static_cast<LPARAM>(field));
    return true;
}

// Takes the CD's number directly, where SetTrackField with TRACKS_CDID takes its text. It calls no
// Notify of its own.
bool CMusicDatabase::SetTrackCD(int track, int cd)
{
    return WriteNumber(kTracks, TRACKS_CDID, track, true, cd);
}

int CMusicDatabase::GetTrackCD(int track)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks))
        return -1;
    CTableAccess access(T(kTracks));
    if (!T(kTracks).SeekId(track, true))
        return -1;
    return static_cast<int>(T(kTracks).Field(TRACKS_CDID)->Long());
}

// A nested begin only counts; the outermost end writes and posts.
void CMusicDatabase::BeginTrackUpdate()
{
    CDatabaseGuard guard;
    if (m_batchDepth++ > 0)
        return;
    // Held in a member, this guard outlives the call and lasts until EndTrackUpdate resets it, so
    // each begin needs its end.
    m_batchGuard = std::make_unique<CDatabaseGuard>();
    m_batch = true;
    m_batchLastId = -1;
    if (Ready(kTracks))
        T(kTracks)->LockAll();
}

void CMusicDatabase::EndTrackUpdate()
{
    CDatabaseGuard guard;
    // An end without a begin does nothing. After three begins, the first two ends only lower the
    // depth and the third goes on.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    m_batch = false;
    if (Ready(kTracks) && T(kTracks)->Unlock() != xbase::kOk)
        WriteFailed();
    // An id of -1 means the batch set no field, so there is nothing to announce. The -1 in place
    // of a field says that the notice is not about a single one.
    if (m_batchLastId >= 0)
        Notify(WM_LIBRARY_TRACK_CHANGED, static_cast<WPARAM>(m_batchLastId),
               static_cast<LPARAM>(-1));
    m_batchGuard.reset();
}

// Only a flag of 0 records the time. The result is -1 in every case and tells nothing about
// success.
int CMusicDatabase::MarkTrackPlayed(int flag, int track)
{
    if (flag == 0)
        SetTrackField(TRACKS_LASTPLAYED, track, Now().c_str());
    return -1;
}

// Callers must hold the guard and have found the tracks table ready, as nothing is checked here.
int CMusicDatabase::FindTrackByPath(const std::string& path, bool full)
{
    if (path.size() > kFileWidth)
        return -1;
    BuildFileCache();
    // While the highest id is below kSlots, each track has a slot and the cache alone can answer.
    // With full set, the search covers every slot; otherwise it stops at the highest id.
    if (m_highest[kTracks] < CFileNameCache::kSlots)
        return m_fileNames.FindLowest(path, full ? CFileNameCache::kSlots - 1 : m_highest[kTracks]);
    // Past the cache the FILE order answers, matching case.
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    tracks->SelectTag(tracks.Tag(TRACKS_FILE_TAG));
    std::string key = path;
    // The key is padded to the field's full width so that the path is compared whole. Unpadded, it
    // could also meet a longer path that merely begins with it.
    key.resize(kFileWidth, ' ');
    return tracks->Seek(key) == xbase::kOk ? tracks.CurrentId() : -1;
}

bool CMusicDatabase::FindTrackByFile(const char* path, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !path)
        return false;
    int found = FindTrackByPath(path, false);
    if (found < 0)
        return false;
    // A null id is allowed, for callers who only want to know whether the file is in the library.
    if (id)
        *id = found;
    return true;
}

bool CMusicDatabase::FindTrackByFileFull(const char* path, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !path)
        return false;
    int found = FindTrackByPath(path, true);
    if (found < 0)
        return false;
    if (id)
        *id = found;
    return true;
}

bool CMusicDatabase::DeleteTrackByFile(const char* path)
{
    CDatabaseGuard guard;
    int id = -1;
    return FindTrackByFile(path, &id) && DeleteTrack(id);
}

// Several CDs can share one text, hence a set. The text is trimmed on the right and put in upper
// case to match the map's keys; an unknown text gives an empty set.
std::set<int> CMusicDatabase::CdIdsWithToc(const std::string& toc)
{
    auto found = m_cdsByToc.find(xbase::Upper(xbase::TrimRight(toc)));
    return found == m_cdsByToc.end() ? std::set<int>() : found->second;
}

bool CMusicDatabase::FindTrackByCDAndTitle(const char* toc, int index, const char* title, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !Ready(kCd) || !toc || !title)
        return false;
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    // The matches are found through the CD order, which is quick but not the caller's. The
    // caller's order is noted first, so that the choice among the matches can be made in it.
    xbase::Tag* order = tracks->SelectedTag();
    std::vector<Met> met;
    tracks->SelectTag(tracks.Tag(TRACKS_CD_TAG));
    for (int cd : CdIdsWithToc(toc)) {
        std::string key = CdTrackKey(cd, index);
        for (int at = tracks->Seek(key); at == xbase::kOk; at = tracks->SeekNext(key)) {
            if (xbase::EqualsIgnoreCase(tracks.Text(TRACKS_TITLE), xbase::TrimRight(title)))
                met.push_back(Met{std::string(), tracks->RecNo(), tracks.CurrentId()});
        }
    }
    // The keys must be read after the caller's order is back, because OrderKey is meant to give
    // each record's place in that order. If records 9 and 4 match with equal keys, record 4 wins.
    tracks->SelectTag(order);
    for (Met& candidate : met) {
        tracks->Go(candidate.record);
        candidate.key = tracks.OrderKey();
    }
    std::sort(met.begin(), met.end());
    // As a pass in the caller's order: the first match is current, or the
    // table stands past its end.
    if (met.empty()) {
        tracks->GoToKey(*tracks.Tag(TRACKS_ID_TAG), -1.0);
        return false;
    }
    tracks->Go(met.front().record);
    if (id)
        *id = met.front().id;
    return true;
}

// The ids are gathered in full before the former order is put back, so a caller can seek freely
// while walking the list. The guard and the ready check are left to the caller.
std::vector<int> CMusicDatabase::TracksOfCd(int cd)
{
    std::vector<int> ids;
    CBoundTable& tracks = T(kTracks);
    xbase::Tag* order = tracks->SelectedTag();
    tracks->SelectTag(tracks.Tag(TRACKS_CD_TAG));
    std::string key = CdKey(cd);
    for (int at = tracks->Seek(key); at == xbase::kOk; at = tracks->SeekNext(key))
        ids.push_back(tracks.CurrentId());
    tracks->SelectTag(order);
    return ids;
}

bool CMusicDatabase::GetTracksOfCD(int cd, int ids[kCdTrackSlots], int counts[kCdTrackSlots])
{
    CDatabaseGuard guard;
    // Both arrays are filled before any check, so a failed call also leaves -1 for each id and 0
    // for each count.
    if (ids)
        std::fill(ids, ids + kCdTrackSlots, -1);
    if (counts)
        std::fill(counts, counts + kCdTrackSlots, 0);
    if (!Ready(kTracks) || !ids)
        return false;
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    // The last track of a slot in the caller's order wins, as in a pass.
    std::vector<Met> winners(kCdTrackSlots, Met{std::string(), 0, -1});
    for (int id : TracksOfCd(cd)) {
        if (!tracks.SeekId(id, true))
            continue;
        // The track number is the slot itself; tracks numbered outside the arrays are neither
        // listed nor counted.
        int slot = static_cast<int>(tracks.Field(TRACKS_TRACKNUM)->Long());
        if (slot < 0 || slot >= kCdTrackSlots)
            continue;
        // This key belongs to the caller's order only because TracksOfCd has selected that order
        // again.
        Met here{tracks.OrderKey(), tracks->RecNo(), id};
        if (counts)
            ++counts[slot];
        // An id of -1 marks a slot without a winner. Two tracks numbered 3 with keys "A" and "B"
        // leave the "B" track in ids[3] and 2 in counts[3].
        if (winners[slot].id < 0 || winners[slot] < here)
            winners[slot] = here;
    }
    for (int slot = 0; slot < kCdTrackSlots; ++slot)
        ids[slot] = winners[slot].id;
    tracks->GoToKey(*tracks.Tag(TRACKS_ID_TAG), -1.0);
    return true;
}

// Looks at the one CD that FindCDByCDID returns, while FindTrackByCDAndTitle goes through all CDs
// with the text. When nothing matches, firstId is left as it was.
int CMusicDatabase::CountTracksForCDTrack(const char* toc, int index, int* firstId)
{
    CDatabaseGuard guard;
    int cd = -1;
    if (!Ready(kTracks) || !toc || !FindCDByCDID(toc, &cd))
        return 0;
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    tracks->SelectTag(tracks.Tag(TRACKS_CD_TAG));
    std::string key = CdTrackKey(cd, index);
    int count = 0;
    for (int at = tracks->Seek(key); at == xbase::kOk; at = tracks->SeekNext(key)) {
        if (count++ == 0 && firstId)
            *firstId = tracks.CurrentId();
    }
    return count;
}

// Links a track to the first CD whose genre, artist and title equal the track's and which lists
// the track's title, ignoring case. The track's texts are copied first, as the later writes work
// on the same table.
bool CMusicDatabase::MatchTrackToCD(int track)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !Ready(kCd) || !Ready(kCdtrax))
        return false;
    std::string genre, album, title, artist;
    {
        CTableAccess access(T(kTracks));
        if (!T(kTracks).SeekId(track, true))
            return false;
        genre = T(kTracks).Text(TRACKS_GENRE);
        album = T(kTracks).Text(TRACKS_ALBUMTITLE);
        title = T(kTracks).Text(TRACKS_TITLE);
        artist = T(kTracks).Text(TRACKS_ARTIST);
    }
    CBoundTable& cds = T(kCd);
    CBoundTable& names = T(kCdtrax);
    for (int at = cds->Top(); at == xbase::kOk; at = cds->Skip(1)) {
        if (!xbase::EqualsIgnoreCase(cds.Text(CD_GENRE), genre) ||
            !xbase::EqualsIgnoreCase(cds.Text(CD_ARTIST), artist) ||
            !xbase::EqualsIgnoreCase(cds.Text(CD_TITLE), album))
            continue;
        int cd = cds.CurrentId();
        // The whole table of names is walked again for each CD that matches. A CD without the
        // title does not end the search; the next matching CD is tried.
        for (int name = names->Top(); name == xbase::kOk; name = names->Skip(1)) {
            if (names.Field(CDTRAX_CDID)->Long() != cd ||
                !xbase::EqualsIgnoreCase(names.Text(CDTRAX_TITLE), title))
                continue;
            int number = static_cast<int>(names.Field(CDTRAX_NUM)->Long());
            SetTrackNumber(TRACKS_TRACKNUM, track, number);
            SetTrackCD(track, cd);
            return true;
        }
    }
    return false;
}

// Adds to the values passed in and does not reset them, so a caller who wants plain totals must
// start at 0. Null pointers are skipped.
void CMusicDatabase::GetLibraryTotals(std::int64_t* bytes, std::int64_t* milliseconds,
                                      std::int64_t* count)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks))
        return;
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    xbase::Tag* order = tracks->SelectedTag();
    tracks->SelectTag(nullptr); // the file's own order reads fastest; the sums are the same
    for (int at = tracks->Top(); at == xbase::kOk; at = tracks->Skip(1)) {
        if (bytes)
            *bytes += tracks.Field(TRACKS_FILESIZE)->Long();
        if (milliseconds)
            *milliseconds += tracks.Field(TRACKS_LENGTH)->Long();
        if (count)
            ++*count;
    }
    tracks->SelectTag(order);
}

// Returns the number of records deleted, 0 or 1. Packing and notices are left to the callers, so
// DeleteTracks can pack once for many records.
int CMusicDatabase::DeleteTrackRecord(int id)
{
    CBoundTable& tracks = T(kTracks);
    if (!tracks.SeekId(id, true) || tracks->Delete() != xbase::kOk)
        return 0;
    if (m_trackCount > 0)
        --m_trackCount;
    return 1;
}

bool CMusicDatabase::DeleteTrack(int id)
{
    CDatabaseGuard guard;
    // The slot is freed even if the deletion then fails; GetTrackField would read the path from
    // the table again and refill it.
    m_fileNames.Free(id);
    if (!Ready(kTracks))
        return false;
    CTableAccess access(T(kTracks));
    if (!DeleteTrackRecord(id))
        return false;
    T(kTracks)->Pack();
    if (!access.Finish())
        WriteFailed();
    Notify(WM_LIBRARY_TRACK_DELETED, static_cast<WPARAM>(id), 0);
    return true;
}

bool CMusicDatabase::DeleteTracks(int length, const unsigned char* flags, bool perTrackNotices)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || !flags || length <= 0)
        return false;
    CBoundTable& tracks = T(kTracks);
    CTableAccess access(tracks);
    // The flagged records in the order a pass would meet them.
    std::vector<Met> met;
    // Flags are indexed by track id: a non-zero flags[5] deletes track 5. Flagged ids without a
    // record are passed over.
    for (int id = 0; id < length; ++id) {
        if (flags[id] && tracks.SeekId(id, true))
            met.push_back(Met{tracks.OrderKey(), tracks->RecNo(), id});
    }
    std::sort(met.begin(), met.end());
    for (const Met& track : met) {
        m_fileNames.Free(track.id);
        if (DeleteTrackRecord(track.id) && perTrackNotices)
            Notify(WM_LIBRARY_TRACK_DELETED, static_cast<WPARAM>(track.id), 0);
    }
    // Packing rewrites the table, so it is done once after the loop rather than once per track.
    tracks->Pack();
    if (!access.Finish())
        WriteFailed();
    if (!perTrackNotices)
        Notify(WM_LIBRARY_TRACKS_DELETED, 0, 0);
    return true;
}

void CMusicDatabase::SaveTrackPosition()
{
    CDatabaseGuard guard;
    // The bookmark is a track id, not a record number, so it still fits after packing moves
    // records or the order changes. -1 means no bookmark.
    m_bookmark = Ready(kTracks) ? T(kTracks).CurrentId() : -1;
}

bool CMusicDatabase::RestoreTrackPosition()
{
    CDatabaseGuard guard;
    return Ready(kTracks) && m_bookmark >= 0 && T(kTracks).SeekId(m_bookmark, true);
}

/*
 * Keeps playlists, their groups and their entries in three tables: PLAYLIST, PLAYGRPS and
 * PLAYTRAX. An entry ties a track to a playlist through TRACKID and PLAYID, and ORDER gives its
 * place. Most single-field work goes through ReadField, WriteText and WriteNumber, with a notice
 * sent afterwards where listeners are to hear of it. Entries are reached in two ways: by the LIST
 * order of the table, which EntriesOfPlaylist walks, or through the m_entries relation, whose
 * query must be set with SetEntryQuery before FirstPlaylistEntry and NextPlaylistEntry walk it.
 */
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "common/BoundedCopy.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"
#include "library/LibraryNotices.h"

#include <algorithm>

namespace {

constexpr const char* kNewPlaylistName = "New Playlist";
constexpr int kNameWidth = 80;
constexpr LPARAM kPlaylistBits = 0xFFFF;

// Group -1 stands for no group and becomes empty text, which matches a blank GROUP field after
// Trimmed.
std::string GroupText(int group)
{
    return group == -1 ? std::string() : std::to_string(group);
}

// A number field read as text keeps its leading blanks; the group of a
// playlist compares without them.
std::string Trimmed(const std::string& text)
{
    std::string_view view = xbase::TrimRight(text);
    std::size_t start = view.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(view.substr(start));
}

} // namespace

int CMusicDatabase::AddPlaylistRecord(bool notify)
{
    CDatabaseGuard guard;
    // The mark "0" counts as resolved, so a new playlist does not start out as pending.
    int id = Append(kPlaylist, true, "0");
    if (id < 0)
        return -1;
    SeekAdded(kPlaylist, id);
    if (notify)
        Notify(WM_LIBRARY_PLAYLIST_ADDED, static_cast<WPARAM>(id), 0);
    return id;
}

int CMusicDatabase::AddPlaylist(const char* name, bool notify)
{
    CDatabaseGuard guard;
    int id = AddPlaylistRecord(notify);
    // WriteText is called directly, so the name raises no changed notice; with notify set,
    // listeners get just the added one.
    if (id >= 0)
        WriteText(kPlaylist, PLAYLIST_NAME, id, false, name ? name : "");
    return id;
}

// Names need to be unique within their group only, ignoring case. With "Jazz" taken, the
// candidates run "Jazz(2)", "Jazz(3)" and so on until a pass over the table finds no clash. An
// empty or null name starts from the default one.
int CMusicDatabase::CreateUniquePlaylist(int group, const char* name)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaylist))
        return -1;
    std::string base = name && *name ? name : kNewPlaylistName;
    std::string groupText = GroupText(group);
    std::string candidate = base;
    CBoundTable& playlists = T(kPlaylist);
    for (int counter = 1;;) {
        bool clash = false;
        {
            // The access lasts for one pass and ends before the record is added below.
            CTableAccess access(playlists);
            for (int at = playlists->Top(); at == xbase::kOk && !clash; at = playlists->Skip(1)) {
                clash = xbase::EqualsIgnoreCase(playlists.Text(PLAYLIST_NAME), candidate) &&
                        xbase::EqualsIgnoreCase(Trimmed(playlists.Text(PLAYLIST_GROUP)), groupText);
            }
        }
        if (!clash)
            break;
        // The counter is raised before use, so the first suffix is (2), and it is put on the base
        // name rather than on the last candidate.
        candidate = base + "(" + std::to_string(++counter) + ")";
    }
    int id = AddPlaylistRecord(true);
    if (id < 0)
        return -1;
    // The added notice has gone out by now; each of these two writes sends a changed notice of its
    // own when it succeeds.
    SetPlaylistField(PLAYLIST_GROUP, id, groupText.c_str());
    SetPlaylistField(PLAYLIST_NAME, id, candidate.c_str());
    return id;
}

void CMusicDatabase::SetPlaylistOrder(int tag)
{
    CDatabaseGuard guard;
    // A tag the table does not have leaves the present order as it is.
    if (Ready(kPlaylist) && T(kPlaylist).Tag(tag))
        T(kPlaylist)->SelectTag(T(kPlaylist).Tag(tag));
}

bool CMusicDatabase::FirstPlaylist(int* id)
{
    // The walk follows the order selected in the table, so SetPlaylistOrder belongs before it and
    // not between its steps.
    return NextIn(kPlaylist, true, id);
}

bool CMusicDatabase::NextPlaylist(int* id)
{
    return NextIn(kPlaylist, false, id);
}

bool CMusicDatabase::FirstGroup(int* id)
{
    return NextIn(kPlaygrps, true, id);
}

bool CMusicDatabase::NextGroup(int* id)
{
    return NextIn(kPlaygrps, false, id);
}

bool CMusicDatabase::GetPlaylistField(int field, int id, char* buffer, int size)
{
    return ReadField(kPlaylist, field, id, false, buffer, size);
}

bool CMusicDatabase::SetPlaylistField(int field, int id, const char* text)
{
    CDatabaseGuard guard;
    if (!WriteText(kPlaylist, field, id, false, text ? text : ""))
        return false;
    Notify(WM_LIBRARY_PLAYLIST_CHANGED, static_cast<WPARAM>(id), 0);
    return true;
}

bool CMusicDatabase::SetPlaylistNumber(int field, int id, std::int64_t value)
{
    CDatabaseGuard guard;
    if (!WriteNumber(kPlaylist, field, id, false, value))
        return false;
    Notify(WM_LIBRARY_PLAYLIST_CHANGED, static_cast<WPARAM>(id), 0);
    return true;
}

// The whole name must match: the key is NAME + ARTIST, so the name is
// sought padded to the width of NAME.
bool CMusicDatabase::FindPlaylistByName(const char* name, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaylist) || !name)
        return false;
    std::string key = name;
    if (key.size() > kNameWidth)
        return false;
    // "Jazz" is sought as 4 letters and 76 blanks; without the blanks the key would also fit "Jazz
    // Live". A name of more than 80 characters cannot be stored whole and was turned away above.
    key.resize(kNameWidth, ' ');
    CBoundTable& playlists = T(kPlaylist);
    CTableAccess access(playlists);
    playlists->SelectTag(playlists.Tag(PLAYLIST_NAME_TAG));
    if (playlists->Seek(key) != xbase::kOk)
        return false;
    if (id)
        *id = playlists.CurrentId();
    return true;
}

bool CMusicDatabase::FindPlaylistInGroup(int group, const char* name, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaylist) || !name)
        return false;
    CBoundTable& playlists = T(kPlaylist);
    CTableAccess access(playlists);
    std::string groupText = GroupText(group);
    // Group and name have to match together, so this passes over the table and stops at the first
    // hit. Id may be null when only the existence matters.
    for (int at = playlists->Top(); at == xbase::kOk; at = playlists->Skip(1)) {
        if (Trimmed(playlists.Text(PLAYLIST_GROUP)) == groupText &&
            xbase::EqualsIgnoreCase(playlists.Text(PLAYLIST_NAME), name)) {
            if (id)
                *id = playlists.CurrentId();
            return true;
        }
    }
    return false;
}

// The entries of a playlist by the LIST order; the entry relation and its
// query are left alone.
std::vector<int> CMusicDatabase::EntriesOfPlaylist(int playlist)
{
    // Takes neither the guard nor a Ready check, so callers do both first. The ids are gathered
    // before anything is changed, which lets callers seek and rewrite entries without disturbing
    // this walk.
    std::vector<int> entries;
    CBoundTable& table = T(kPlaytrax);
    xbase::Tag* order = table->SelectedTag();
    table->SelectTag(table.Tag(PLAYTRAX_LIST_TAG));
    for (int at = table->SeekDouble(playlist); at == xbase::kOk;
         at = table->SeekNextDouble(playlist))
        entries.push_back(table.CurrentId());
    // The caller's order comes back, but the current record does not: callers seek each id anew.
    table->SelectTag(order);
    return entries;
}

bool CMusicDatabase::IsTrackInPlaylist(int track, int playlist)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax))
        return false;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    table->SelectTag(table.Tag(PLAYTRAX_LIST_TAG));
    for (int at = table->SeekDouble(playlist); at == xbase::kOk;
         at = table->SeekNextDouble(playlist)) {
        if (table.Field(PLAYTRAX_TRACKID)->Long() == track)
            return true;
    }
    return false;
}

int CMusicDatabase::AddPlaylistEntryRecord(bool notify)
{
    CDatabaseGuard guard;
    // Entries carry no pending mark, so the null pointer is not used by Append.
    int id = Append(kPlaytrax, false, nullptr);
    if (id < 0)
        return -1;
    SeekAdded(kPlaytrax, id);
    if (notify)
        Notify(WM_LIBRARY_ENTRY_ADDED, static_cast<WPARAM>(id), 0);
    return id;
}

// An entry added at the end takes the place after the last one of its
// playlist, whatever the ids and earlier moves did to the orders.
int CMusicDatabase::AddTrackToPlaylist(int playlist, int track, int order, bool notify)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax))
        return -1;
    // The place is settled before the new record exists. With orders 0, 1, 2, adding at 1 shifts
    // the others to 0, 2, 3 and the new entry takes 1; adding with -1 shifts nothing and gives 3.
    int place = order;
    if (order == -1)
        place = GetNextEntryOrder(playlist);
    else
        ShiftEntryOrders(playlist, order);
    int id = AddPlaylistEntryRecord(notify);
    if (id < 0)
        return -1;
    // Written without changed notices; notify decides only about the added notice, which precedes
    // these writes.
    WriteNumber(kPlaytrax, PLAYTRAX_TRACKID, id, false, track);
    WriteNumber(kPlaytrax, PLAYTRAX_PLAYID, id, false, playlist);
    WriteNumber(kPlaytrax, PLAYTRAX_ORDER, id, false, place);
    return id;
}

bool CMusicDatabase::SetEntryQuery(const char* filter)
{
    CDatabaseGuard guard;
    if (!m_entries)
        return false;
    // The query stays in force until the next call, for deletions as well as walks. A null or
    // empty filter sets an empty query.
    return m_entries->SetQuery(filter ? filter : "") == xbase::kOk &&
           m_entries->SetSort("ORDER") == xbase::kOk;
}

bool CMusicDatabase::FirstPlaylistEntry(int* id)
{
    CDatabaseGuard guard;
    if (!m_entries || m_entries->Top() != xbase::kOk)
        return false;
    // Moving the relation also moves the PLAYTRAX table, so the id is read from there.
    if (id)
        *id = T(kPlaytrax).CurrentId();
    return true;
}

bool CMusicDatabase::NextPlaylistEntry(int* id)
{
    CDatabaseGuard guard;
    if (!m_entries || m_entries->Skip(1) != xbase::kOk)
        return false;
    if (id)
        *id = T(kPlaytrax).CurrentId();
    return true;
}

bool CMusicDatabase::GetPlaylistEntryField(int field, int id, char* buffer, int size)
{
    return ReadField(kPlaytrax, field, id, false, buffer, size);
}

bool CMusicDatabase::SetPlaylistEntryField(int field, int id, const char* text)
{
    CDatabaseGuard guard;
    // A change of playlist goes through the number version, which also reports the move. Null text
    // counts as playlist 0.
    if (field == PLAYTRAX_PLAYID)
        return SetPlaylistEntryNumber(
            field, id, text ? static_cast<std::int64_t>(xbase::ParseNumber(text)) : 0);
    if (!WriteText(kPlaytrax, field, id, false, text ? text : ""))
        return false;
    Notify(WM_LIBRARY_ENTRY_CHANGED, static_cast<WPARAM>(id), static_cast<LPARAM>(field));
    return true;
}

bool CMusicDatabase::SetPlaylistEntryNumber(int field, int id, std::int64_t value)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax))
        return false;
    long long oldPlaylist = 0;
    // The old playlist has to be read before the write replaces it. An unknown entry ends here
    // with nothing written and no notice sent.
    if (field == PLAYTRAX_PLAYID) {
        if (!T(kPlaytrax).SeekId(id, false))
            return false;
        oldPlaylist = T(kPlaytrax).Field(PLAYTRAX_PLAYID)->Long();
    }
    if (!WriteNumber(kPlaytrax, field, id, false, value))
        return false;
    Notify(WM_LIBRARY_ENTRY_CHANGED, static_cast<WPARAM>(id), static_cast<LPARAM>(field));
    if (field == PLAYTRAX_PLAYID) {
        // The new playlist sits above the low 16 bits and the old one within them: a move from 3
        // to 7 gives 7 * 65536 + 3 = 458755.
        LPARAM moved =
            (static_cast<LPARAM>(value) << 16) | (static_cast<LPARAM>(oldPlaylist) & kPlaylistBits);
        Notify(WM_LIBRARY_ENTRY_MOVED, static_cast<WPARAM>(id), moved);
    }
    return true;
}

bool CMusicDatabase::SetEntryOrder(int entry, int order)
{
    // Keeps the table's selected order and sends no notice, unlike SetPlaylistEntryNumber.
    return WriteNumber(kPlaytrax, PLAYTRAX_ORDER, entry, true, order);
}

bool CMusicDatabase::MovePlaylistEntry(int entry, int playlist)
{
    CDatabaseGuard guard;
    // The place is worked out and written before the entry changes playlist. An entry already in
    // that playlist counts too: with orders 0, 1, 2, moving the first gives it 3 and so puts it
    // last.
    SetPlaylistEntryNumber(PLAYTRAX_ORDER, entry, GetNextEntryOrder(playlist));
    return SetPlaylistEntryNumber(PLAYTRAX_PLAYID, entry, playlist);
}

int CMusicDatabase::GetNextEntryOrder(int playlist)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax))
        return 0;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    std::vector<int> entries = EntriesOfPlaylist(playlist);
    if (entries.empty())
        return 0;
    // One past the highest order, so gaps are not filled: 0, 1, 5 gives 6. An empty playlist
    // starts at 0.
    long long last = 0;
    for (int entry : entries) {
        if (table.SeekId(entry, true))
            last = std::max(last, table.Field(PLAYTRAX_ORDER)->Long());
    }
    return static_cast<int>(last + 1);
}

bool CMusicDatabase::ShiftEntryOrders(int playlist, int fromOrder)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax))
        return false;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    // Runs over a finished list of ids, so raising ORDER cannot make an entry turn up twice.
    for (int entry : EntriesOfPlaylist(playlist)) {
        if (!table.SeekId(entry, true))
            continue;
        long long order = table.Field(PLAYTRAX_ORDER)->Long();
        if (order >= fromOrder)
            table.SetNumber(PLAYTRAX_ORDER, order + 1);
    }
    // One Finish covers all the shifted entries; a failure is reported once.
    if (!access.Finish()) {
        WriteFailed();
        return false;
    }
    return true;
}

void CMusicDatabase::GetPlaylistTotals(int playlist, std::int64_t* milliseconds,
                                       std::int64_t* count)
{
    // Adds to what the caller's variables hold, so they must be set beforehand. Either pointer may
    // be null, and both values stay untouched when a table is not open.
    CDatabaseGuard guard;
    if (!Ready(kPlaytrax) || !Ready(kTracks))
        return;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    for (int entry : EntriesOfPlaylist(playlist)) {
        if (!table.SeekId(entry, true))
            continue;
        int track = static_cast<int>(table.Field(PLAYTRAX_TRACKID)->Long());
        // An entry whose track no longer exists still counts but adds no length. A track listed
        // twice counts twice.
        if (count)
            ++*count;
        if (milliseconds && T(kTracks).SeekId(track, true))
            *milliseconds += T(kTracks).Field(TRACKS_LENGTH)->Long();
    }
}

bool CMusicDatabase::DeleteEntries(const char* filter)
{
    // Takes no guard itself; the two callers below hold it. The relation is left on this filter,
    // so a later walk has to set its own query.
    if (!m_entries || !SetEntryQuery(filter))
        return false;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    for (int at = m_entries->Top(); at == xbase::kOk; at = m_entries->Skip(1)) {
        // The id is read while the record is still there, for the notice that follows.
        int id = table.CurrentId();
        if (table->Delete() == xbase::kOk)
            Notify(WM_LIBRARY_ENTRY_DELETED, static_cast<WPARAM>(id), 0);
    }
    // Packing waits until the walk is over, because removing records during it would shift those
    // still to be visited.
    table->Pack();
    if (!access.Finish())
        WriteFailed();
    return true;
}

bool CMusicDatabase::DeleteEntriesOfTrack(int track)
{
    CDatabaseGuard guard;
    return DeleteEntries(("TRACKID = " + std::to_string(track)).c_str());
}

bool CMusicDatabase::DeleteEntriesOfPlaylist(int playlist)
{
    CDatabaseGuard guard;
    return DeleteEntries(("PLAYID = " + std::to_string(playlist)).c_str());
}

bool CMusicDatabase::DeletePlaylistEntry(int entry)
{
    CDatabaseGuard guard;
    // Lifts any filter left on the relation before the table is changed beneath it; without the
    // relation nothing is deleted.
    if (!Ready(kPlaytrax) || !SetEntryQuery(""))
        return false;
    CBoundTable& table = T(kPlaytrax);
    CTableAccess access(table);
    if (!table.SeekId(entry, true) || table->Delete() != xbase::kOk)
        return false;
    table->Pack();
    if (!access.Finish())
        WriteFailed();
    Notify(WM_LIBRARY_ENTRY_DELETED, static_cast<WPARAM>(entry), 0);
    return true;
}

bool CMusicDatabase::DeletePlaylist(int id)
{
    CDatabaseGuard guard;
    if (!Ready(kPlaylist))
        return false;
    {
        // The access to PLAYLIST ends with this block, before the work on the entries begins.
        CBoundTable& playlists = T(kPlaylist);
        CTableAccess access(playlists);
        if (!playlists.SeekId(id, true) || playlists->Delete() != xbase::kOk)
            return false;
        playlists->Pack();
        if (!access.Finish())
            WriteFailed();
    }
    // Listeners hear of the playlist first and of its entries after it. The result depends on the
    // playlist record alone.
    Notify(WM_LIBRARY_PLAYLIST_DELETED, static_cast<WPARAM>(id), 0);
    DeleteEntriesOfPlaylist(id);
    return true;
}

bool CMusicDatabase::GetGroupField(int field, int id, char* buffer, int size)
{
    return ReadField(kPlaygrps, field, id, false, buffer, size);
}

bool CMusicDatabase::SetGroupField(int field, int id, const char* text)
{
    // Changes to groups send no notice, unlike those to playlists.
    return WriteText(kPlaygrps, field, id, false, text ? text : "");
}

bool CMusicDatabase::SetGroupNumber(int field, int id, std::int64_t value)
{
    return WriteNumber(kPlaygrps, field, id, false, value);
}

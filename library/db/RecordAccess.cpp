// The shared steps of the record operations: seeking by id, reading and
// writing one field, appending, iterating.
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "common/BoundedCopy.h"
#include "kits/xbase/Status.h"

namespace {

constexpr int kMaxId = 999999; // the width of every ID field

// True for TRACKS alone: its seeks keep the selected order, while those of the other tables may
// change it.
bool KeepsOrder(LibraryTable table)
{
    return table == kTracks;
}

} // namespace

bool CMusicDatabase::ReadField(LibraryTable table, int field, int id, bool keepOrder, char* buffer,
                               int size)
{
    CDatabaseGuard guard;
    if (!Ready(table))
        return false;
    CBoundTable& bound = T(table);
    CTableAccess access(bound);
    // An unknown field or id returns false and leaves the buffer as it was.
    if (!bound.Field(field) || !bound.SeekId(id, keepOrder))
        return false;
    std::string text = bound.Text(field);
    // A size of zero or less becomes 0; cast directly, a negative one would turn into a huge
    // length.
    CopyTextCut(buffer, static_cast<size_t>(size > 0 ? size : 0), text.c_str(), text.size());
    return true;
}

bool CMusicDatabase::WriteText(LibraryTable table, int field, int id, bool keepOrder,
                               const std::string& text)
{
    CDatabaseGuard guard;
    if (!Ready(table))
        return false;
    CBoundTable& bound = T(table);
    CTableAccess access(bound);
    // The seek makes the record current before the field is set. With keepOrder the order selected
    // by the caller survives it.
    if (!bound.Field(field) || !bound.SeekId(id, keepOrder) || !bound.SetText(field, text))
        return false;
    // The field is already changed in the open table here; false means that writing it out failed,
    // which WriteFailed has been told.
    if (!access.Finish()) {
        WriteFailed();
        return false;
    }
    return true;
}

bool CMusicDatabase::WriteNumber(LibraryTable table, int field, int id, bool keepOrder,
                                 std::int64_t value)
{
    CDatabaseGuard guard;
    if (!Ready(table))
        return false;
    CBoundTable& bound = T(table);
    CTableAccess access(bound);
    // Works as WriteText does, with the value stored as a number.
    if (!bound.Field(field) || !bound.SeekId(id, keepOrder) || !bound.SetNumber(field, value))
        return false;
    if (!access.Finish()) {
        WriteFailed();
        return false;
    }
    return true;
}

void CMusicDatabase::SeekAdded(LibraryTable table, int id)
{
    CBoundTable& bound = T(table);
    // Leaves the table in the order of tag 0 with the new record current. A failed seek is only
    // shown as a debug message.
    bound->SelectTag(bound.Tag(0));
    if (bound->SeekDouble(id) != xbase::kOk && m_host)
        m_host->ShowDebugMessage("Seek failed");
}

// Appends a record with the next id (and a CDDBPNDG mark when asked);
// -1 when the table is not open or the ids are used up.
int CMusicDatabase::Append(LibraryTable table, bool pending, const char* pendingMark)
{
    if (!Ready(table))
        return -1;
    CBoundTable& bound = T(table);
    // Ids count up from the highest one, so gaps left by deletions are not refilled. After 999999
    // the table takes no more records.
    if (m_highest[table] >= kMaxId)
        return -1;
    int id = m_highest[table] + 1;
    CTableAccess access(bound);
    bound->AppendStart();
    // Field 0 is the ID field. It is filled between AppendStart and Append, so the record goes in
    // with its id.
    bound.Field(0)->AssignLong(id);
    if (pending)
        bound->GetField("CDDBPNDG")->Assign(pendingMark);
    if (bound->Append() != xbase::kOk) {
        WriteFailed();
        return -1;
    }
    // Raised only after Append succeeded, so a failed attempt leaves the same id for the next one.
    m_highest[table] = id;
    // A write that failed now is kept and written with the next change; the
    // record exists in the open library either way.
    if (!access.Finish())
        WriteFailed();
    return id;
}

bool CMusicDatabase::NextIn(LibraryTable table, bool first, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(table))
        return false;
    CBoundTable& bound = T(table);
    CTableAccess access(bound);
    // Skip starts from the current record, so a seek in the same table between two calls changes
    // where the walk goes on. False means the end, an empty table or a failure.
    int at = first ? bound->Top() : bound->Skip(1);
    if (at != xbase::kOk)
        return false;
    if (id)
        *id = bound.CurrentId();
    return true;
}

bool CMusicDatabase::GetCurrentField(LibraryTable table, int field, char* buffer, int size)
{
    CDatabaseGuard guard;
    // The range is checked first because table is used as an index afterwards. No seek is made:
    // the text comes from whichever record is current.
    if (table < 0 || table >= kTableCount || !Ready(table) || !T(table).Field(field))
        return false;
    std::string text = T(table).Text(field);
    CopyTextCut(buffer, static_cast<size_t>(size > 0 ? size : 0), text.c_str(), text.size());
    return true;
}

int CMusicDatabase::GetCurrentTrackId()
{
    CDatabaseGuard guard;
    // -1 tells only that the table is not open; whether a record is current is not checked here.
    return Ready(kTracks) ? T(kTracks).CurrentId() : -1;
}

int CMusicDatabase::GetCurrentPlaylistId()
{
    CDatabaseGuard guard;
    return Ready(kPlaylist) ? T(kPlaylist).CurrentId() : -1;
}

int CMusicDatabase::GetCurrentEntryId()
{
    CDatabaseGuard guard;
    return Ready(kPlaytrax) ? T(kPlaytrax).CurrentId() : -1;
}

// Seeks of the tables other than TRACKS select the ID order.
bool CMusicDatabase::SeekTrack(int id)
{
    CDatabaseGuard guard;
    // Keeps the selected order, so a walk over TRACKS can go on from the record found.
    return Ready(kTracks) && T(kTracks).SeekId(id, true);
}

bool CMusicDatabase::HasTrack(int id)
{
    CDatabaseGuard guard;
    if (!Ready(kTracks))
        return false;
    // Unlike SeekTrack this switches TRACKS to the ID order, so it does not belong inside a walk
    // in another order.
    T(kTracks)->SelectTag(T(kTracks).Tag(TRACKS_ID_TAG));
    return T(kTracks).SeekId(id, false);
}

bool CMusicDatabase::SeekPlaylist(int id)
{
    CDatabaseGuard guard;
    return Ready(kPlaylist) && T(kPlaylist).SeekId(id, KeepsOrder(kPlaylist));
}

bool CMusicDatabase::SeekCD(int id)
{
    CDatabaseGuard guard;
    return Ready(kCd) && T(kCd).SeekId(id, false);
}

bool CMusicDatabase::SeekPlaylistEntry(int id)
{
    CDatabaseGuard guard;
    return Ready(kPlaytrax) && T(kPlaytrax).SeekId(id, false);
}

bool CMusicDatabase::SeekGroup(int id)
{
    CDatabaseGuard guard;
    return Ready(kPlaygrps) && T(kPlaygrps).SeekId(id, false);
}

bool CMusicDatabase::SeekCDTrack(int id)
{
    CDatabaseGuard guard;
    return Ready(kCdtrax) && T(kCdtrax).SeekId(id, false);
}

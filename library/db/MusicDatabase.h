// CMusicDatabase: the music library, seven xBase tables in the database
// folder. Every operation holds the library lock (CDatabaseLock) for its
// whole run, so operations from the UI thread and the look-up thread never
// interleave; each table has one current record shared by all callers.
//
// Texts go out into caller buffers, cut to size - 1 and always terminated.
// Ids are 32-bit, -1 for none. Totals and sizes are 64-bit.
#pragma once

#include "library/CDInfoSource.h"
#include "library/ILibraryHost.h"
#include "library/db/BoundTable.h"
#include "library/db/FileNameCache.h"
#include "library/db/LibraryFields.h"
#include "library/db/NoticeQueue.h"

#include "kits/xbase/Relation.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

// Only declared here, because the class holds it through a unique_ptr. The constructor and
// destructor therefore have to be defined where the full type is known.
class CDatabaseGuard;

inline constexpr int kDatabaseVersion = 20;
// These literals do not fit a signed 32-bit long; the cast turns each into the negative HRESULT
// that FAILED() tests for.
inline constexpr HRESULT kErrGeneral = static_cast<HRESULT>(0x800404C1L);
inline constexpr HRESULT kErrCannotDeleteDatabase = static_cast<HRESULT>(0x800404C4L);
inline constexpr HRESULT kErrSchemaChanged = static_cast<HRESULT>(0x800404C5L);
inline constexpr int kCdTrackSlots = 100;

class CMusicDatabase
{
public:
    CMusicDatabase();
    ~CMusicDatabase();
    CMusicDatabase(const CMusicDatabase&) = delete;
    CMusicDatabase& operator=(const CMusicDatabase&) = delete;

    // Lifecycle (database files, version, backup).
    void SetHost(ILibraryHost* host);
    void Reset();
    void SetNotifyWindow(HWND window);
    bool Open();
    void Close();
    void Shutdown() { Close(); }
    bool IsOpen() const;
    bool BackupDatabase();
    bool RestoreDatabase();
    bool CopyDatabaseFiles(const char* from, const char* to);
    bool DeleteDatabaseFiles(const char* folder = nullptr);
    bool MoveDatabase(const char* from, const char* to);
    bool CheckVersionFile();
    void BuildFileCache();
    void FreeFileCache();
    // Set once all seven tables were created by an open.
    static bool IsFirstRun();
    // Test seam: notices go through this instead of PostMessageA.
    void SetPostFunction(CNoticeQueue::PostFunction post) { m_notices.SetPostFunction(post); }

    // Counting.
    int GetTrackCount();
    int GetCDCount();
    int GetTrackIdBound();

    // Adding.
    int AddTrack();
    int AddPlaylistRecord(bool notify);
    int AddPlaylist(const char* name, bool notify);
    int CreateUniquePlaylist(int group, const char* name);
    int AddCDRecord();
    int AddCD(const char* toc);
    int AddCDTrackRecord();
    int AddCDTrack(int cd, int index, const char* title);
    int AddPlaylistEntryRecord(bool notify);
    int AddTrackToPlaylist(int playlist, int track, int order, bool notify);

    // Iterating.
    void SetTrackOrder(int tag);
    // The lock covers one call, not a whole First/Next loop, so another caller can move the
    // table's current record between two steps. A loop that must not be disturbed can hold a
    // CDatabaseGuard around itself, since the lock is re-entrant for its thread.
    bool FirstTrack(int* id);
    bool NextTrack(int* id);
    // A tag is an index into the boundTags of its own table: 1 means CD_TAG in TRACKS, GENRE_TAG
    // in CD and NAME_TAG in PLAYLIST. All are plain ints, so the compiler does not notice a
    // constant of the wrong table.
    void SetCDOrder(int tag);
    bool FirstCD(int* id);
    bool NextCD(int* id);
    void SetPlaylistOrder(int tag);
    bool FirstPlaylist(int* id);
    bool NextPlaylist(int* id);
    bool FirstGroup(int* id);
    bool NextGroup(int* id);
    bool FirstCDTrack(int* id);
    bool NextCDTrack(int* id);
    bool SetEntryQuery(const char* filter);
    bool FirstPlaylistEntry(int* id);
    bool NextPlaylistEntry(int* id);

    // Finding and seeking.
    bool HasTrack(int id);
    bool SeekTrack(int id);
    bool SeekPlaylist(int id);
    bool SeekCD(int id);
    bool SeekPlaylistEntry(int id);
    bool SeekGroup(int id);
    bool SeekCDTrack(int id);
    // This is the same seek as SeekPlaylist, not a separate test, so it has the same effect on the
    // current PLAYLIST record.
    bool PlaylistExists(int id) { return SeekPlaylist(id); }
    bool FindTrackByFile(const char* path, int* id);
    bool FindTrackByFileFull(const char* path, int* id);
    bool DeleteTrackByFile(const char* path);
    bool FindTrackByCDAndTitle(const char* toc, int index, const char* title, int* id);
    // The bounds in the parameter list are not enforced, as both arrays arrive as plain pointers;
    // the caller has to provide kCdTrackSlots elements in each.
    bool GetTracksOfCD(int cd, int ids[kCdTrackSlots], int counts[kCdTrackSlots]);
    int CountTracksForCDTrack(const char* toc, int index, int* firstId);
    bool FindCDByTOC(const char* toc, int* id);
    bool FindCDByCDID(const char* text, int* id);
    bool FindCDByTitle(const char* title);
    bool FindCDTrack(int cd, int index, int* id);
    bool FindPlaylistByName(const char* name, int* id);
    bool FindPlaylistInGroup(int group, const char* name, int* id);
    bool IsTrackInPlaylist(int track, int playlist);

    // Reading and writing fields.
    bool GetTrackField(int field, int id, char* buffer, int size);
    // FILE is 240 characters wide, so a buffer of 241 takes any stored path whole.
    bool GetTrackFile(int id, char* buffer, int size)
    {
        return GetTrackField(TRACKS_FILE, id, buffer, size);
    }
    bool SetTrackField(int field, int id, const char* text);
    // The value is 64-bit because some columns outgrow an int, which ends at 2147483647: FILESIZE
    // has ten digits and CREATED fourteen.
    bool SetTrackNumber(int field, int id, std::int64_t value);
    bool SetTrackCD(int track, int cd);
    int GetTrackCD(int track);
    // Takes the library lock and keeps it until EndTrackUpdate, so other threads' operations wait
    // for the whole batch. Both calls have to come from the same thread, because a critical
    // section belongs to the thread that entered it.
    void BeginTrackUpdate();
    void EndTrackUpdate();
    // As with tags, field counts within its own table: 2 is TRACKNUM in TRACKS, CDDBPNDG in
    // PLAYLIST and TITLE in CD.
    bool GetPlaylistField(int field, int id, char* buffer, int size);
    bool SetPlaylistField(int field, int id, const char* text);
    bool SetPlaylistNumber(int field, int id, std::int64_t value);
    bool GetPlaylistEntryField(int field, int id, char* buffer, int size);
    bool SetPlaylistEntryField(int field, int id, const char* text);
    bool SetPlaylistEntryNumber(int field, int id, std::int64_t value);
    bool GetGroupField(int field, int id, char* buffer, int size);
    bool SetGroupField(int field, int id, const char* text);
    bool SetGroupNumber(int field, int id, std::int64_t value);
    bool GetCDField(int field, int id, char* buffer, int size);
    bool SetCDField(int field, int id, const char* text);
    bool SetCDNumber(int field, int id, std::int64_t value);
    bool GetCDTrackField(int field, int id, char* buffer, int size);
    bool SetCDTrackField(int field, int id, const char* text);
    bool SetCDTrackNumber(int field, int id, std::int64_t value);
    // ORDER holds six digits, so 999999 is the highest order that can be stored and read back.
    bool SetEntryOrder(int entry, int order);
    int MarkTrackPlayed(int flag, int track);
    bool MovePlaylistEntry(int entry, int playlist);
    int GetNextEntryOrder(int playlist);
    bool ShiftEntryOrders(int playlist, int fromOrder);
    bool MatchTrackToCD(int track);
    // Milliseconds soon pass the range of an int: 10000 tracks of four minutes make 2400000000.
    void GetLibraryTotals(std::int64_t* bytes, std::int64_t* milliseconds, std::int64_t* count);
    void GetPlaylistTotals(int playlist, std::int64_t* milliseconds, std::int64_t* count);
    // The current record of a table, read as text; the ids of the current
    // TRACKS, PLAYLIST and PLAYTRAX records.
    bool GetCurrentField(LibraryTable table, int field, char* buffer, int size);
    // The answer depends on the last seek or step in that table, whichever caller made it.
    int GetCurrentTrackId();
    int GetCurrentPlaylistId();
    int GetCurrentEntryId();

    // Deleting.
    bool DeleteTrack(int id);
    bool DeleteTracks(int length, const unsigned char* flags, bool perTrackNotices);
    bool DeleteEntriesOfTrack(int track);
    bool DeleteEntriesOfPlaylist(int playlist);
    bool DeletePlaylistEntry(int entry);
    bool DeletePlaylist(int id);

    // Bookmark of the TRACKS position.
    void SaveTrackPosition();
    bool RestoreTrackPosition();

    // Pending CD information and the command log.
    void SetCDInfo(int cd, ICDInfoSource& source);
    bool SetCDPending(int cd, bool pending);
    bool FindPendingCD(int* id);
    int ListPendingCDs(int* ids, int maximum);
    void ResolvePendingCDInfo();
    void AppendCommandLog(const char* text);
    void ReplayCommandLog();

private:
    struct TableIds
    {
        int high = 0;
    };
    enum class OpenResult { kOpened, kFirstRun, kFailed };

    // WidenEntryOrder joins file names to the result without adding a separator, so the text has
    // to end in one.
    std::string Folder() const;
    std::string VersionPath() const;
    OpenResult OpenTables();
    void CloseTables();
    void LoadHighestIds();
    bool OpenRelation();
    void IndexCds();
    void DropOldTables(const char* reason);
    // WidenEntryOrder closes PLAYTRAX before it calls this, and converts the table only when the
    // result is true.
    bool KeepCopy(const char* reason);
    bool TablesPresent(const std::string& folder, bool all) const;
    // True also means there was nothing to do: ORDER is absent or already six digits wide.
    // Otherwise PLAYTRAX is closed, copied into a wider table and replaced by it, and OpenOrCreate
    // is called on it again whether or not the copy succeeded.
    bool WidenEntryOrder();

    // Gives the table whether or not it is open; WidenEntryOrder closes and reopens one through
    // it.
    CBoundTable& T(LibraryTable table) { return m_tables[table]; }
    // Asks the table as well as the database flag, so one table can be refused while the others
    // stay in use.
    bool Ready(LibraryTable table) const { return m_open && m_tables[table]; }
    void Notify(UINT message, WPARAM wParam, LPARAM lParam);
    void WriteFailed();
    void SeekAdded(LibraryTable table, int id);
    int Append(LibraryTable table, bool pending, const char* pendingMark);

    bool ReadField(LibraryTable table, int field, int id, bool keepOrder, char* buffer, int size);
    bool WriteText(LibraryTable table, int field, int id, bool keepOrder, const std::string& text);
    bool WriteNumber(LibraryTable table, int field, int id, bool keepOrder, std::int64_t value);
    bool NextIn(LibraryTable table, bool first, int* id);
    void TrackFileChanged(int id, const std::string& path);
    int FindTrackByPath(const std::string& path, bool full);
    int DeleteTrackRecord(int id);
    bool DeleteEntries(const char* filter);
    std::vector<int> EntriesOfPlaylist(int playlist);
    std::set<int> CdIdsWithToc(const std::string& toc);
    void CdTocChanged(int id, const std::string& before, const std::string& after);
    std::string CdToc(int cd);
    std::vector<int> TracksOfCd(int cd);
    bool RenamePendingTrack(int trackId, int cd, int trackNum);
    bool FileRenamingEnabled();

    // There is room for one saved TRACKS position, so bookmarks do not nest.
    int m_bookmark = -1;
    bool m_batch = false;
    int m_batchDepth = 0;
    int m_batchLastId = -1;
    // Lets the lock outlive the call that took it: the guard's destructor is what calls Leave, so
    // the lock stays held for as long as this pointer is set.
    std::unique_ptr<CDatabaseGuard> m_batchGuard;

    ILibraryHost* m_host = nullptr;
    bool m_open = false;
    bool m_openFailed = false;
    // Indexed by LibraryTable value, not by opening order: PLAYTRAX is opened third but sits at
    // index 3, the fourth slot.
    CBoundTable m_tables[kTableCount];
    // Declared after m_tables and therefore destroyed before them.
    std::unique_ptr<xbase::Relation> m_entries;
    int m_highest[kTableCount] = {};
    // No real count is -1, so a total not yet known differs from the 0 of an empty library.
    int m_trackCount = -1;
    int m_cdCount = -1;
    // Has slots only for ids below 100000, while an ID column can hold 999999, so a miss here does
    // not prove that no track has the path.
    CFileNameCache m_fileNames;
    // CD ids by their table-of-contents text upper-cased, for look-ups that
    // would otherwise pass over every CD.
    std::map<std::string, std::set<int>> m_cdsByToc;
    // Leads from an id back to its text, which m_cdsByToc cannot do by key. The text here keeps
    // its case, so it has to be upper-cased before it is looked up in the other map.
    std::map<int, std::string> m_cdToc; // as stored, by CD id
    CNoticeQueue m_notices;
};

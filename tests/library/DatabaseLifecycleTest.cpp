/*
 * Creates, damages, closes and reopens whole libraries on disk and checks which files and tracks
 * survive. Most tests fill a folder with MakeLibrary, alter its files while no database has them
 * open, and then open it again through Library. The host in Library supplies the preferences and
 * the restore answer, and collects the errors. A successful close also refreshes the backup
 * folder, so the scopes in these tests decide what the backup holds.
 */
#include "tests/library/LibraryFixture.h"

#include "kits/xbase/Status.h"
#include "library/db/LibraryTables.h"

#include <cstdio>

using namespace librarytest;

namespace {

// Gives -1 when the file or the key is missing, so that case cannot be confused with a stored
// version.
int Version(const std::string& folder)
{
    return static_cast<int>(
        GetPrivateProfileIntA("database", "version", -1, (folder + "version").c_str()));
}

// Changes only the number in the version file; the tables stay as they are, which lets a test pose
// as a library of another version.
void WriteVersion(const std::string& folder, const char* version)
{
    WritePrivateProfileStringA("database", "version", version, (folder + "version").c_str());
}

// Handed to the second thread by address, so it must stay alive while that thread runs.
struct Shared
{
    CMusicDatabase* db;
    volatile LONG done;
};

// Sets done only after GetTrackCount has returned, so a 0 means the call has not finished yet.
DWORD WINAPI CountTracksThread(LPVOID arg)
{
    auto* shared = static_cast<Shared*>(arg);
    shared->db->GetTrackCount();
    InterlockedExchange(&shared->done, 1);
    return 0;
}

// The host is declared before the database, so it is built first and destroyed last. The
// destructor's Close therefore still has a live host to call.
struct Library
{
    explicit Library(const std::string& folder) : host(folder) { db.SetHost(&host); }
    ~Library() { db.Close(); }
    FakeHost host;
    CMusicDatabase db;
};

// A library with one track, closed in order.
void MakeLibrary(const std::string& folder, const char* title = "kept")
{
    // The local Library closes on return, so callers may then delete or change the files, and its
    // close leaves the backup that several tests depend on.
    Library library(folder);
    ASSERT_TRUE(library.db.Open());
    AddTrack(library.db, title);
}

// Walks the records in the current order instead of asking GetTrackCount, so it counts the tracks
// that can really be reached.
int CountTracks(CMusicDatabase& db)
{
    int count = 0;
    for (bool at = db.FirstTrack(nullptr); at; at = db.NextTrack(nullptr))
        ++count;
    return count;
}

// Dropped copies lie in subfolders whose names the tests do not know, so one holding TRACKS.DBF is
// enough. A missing dropped folder gives false.
bool HasDroppedCopy(const std::string& folder)
{
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "dropped\\*").c_str(), &found);
    bool any = false;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            // Without this test ".." would lead back to the live TRACKS.DBF and count as a dropped
            // copy.
            if (name != "." && name != ".." &&
                FileExists(folder + "dropped\\" + name + "\\TRACKS.DBF"))
                any = true;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return any;
}

TEST(DatabaseLifecycle, FirstStartCreatesEverything)
{
    std::string folder = FolderFor("");
    Library library(folder);
    ASSERT_TRUE(library.db.Open());
    for (const char* name : kTableFiles)
        EXPECT_TRUE(FileExists(folder + name)) << name;
    EXPECT_EQ(Version(folder), 20);
    int playlist = -1;
    EXPECT_TRUE(library.db.FindPlaylistByName("New Playlist", &playlist));
    // A name that was never set also reads as 0 here, so both an unset and a cleared mark pass.
    EXPECT_EQ(library.host.prefs["DbCorrupt"], 0u);
    EXPECT_TRUE(CMusicDatabase::IsFirstRun());
    // The backup is checked before the destructor runs, so the close is explicit. The destructor
    // then closes again, which means Close has to accept a second call.
    library.db.Close();
    EXPECT_TRUE(FileExists(folder + "backup\\TRACKS.DBF"));
    EXPECT_TRUE(FileExists(folder + "backup\\version"));
}

TEST(DatabaseLifecycle, OtherVersionIsReportedKeptAndDropped)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    WriteVersion(folder, "19");
    Library library(folder);
    ASSERT_TRUE(library.db.Open());
    // Exactly one error is expected: the changed version is reported once, and Open still succeeds
    // with new, empty tables.
    EXPECT_EQ(library.host.errors, std::vector<HRESULT>{kErrSchemaChanged});
    EXPECT_EQ(CountTracks(library.db), 0);
    EXPECT_EQ(Version(folder), 20);
    EXPECT_TRUE(FileExists(folder + "backup\\TRACKS.DBF"));
    EXPECT_TRUE(HasDroppedCopy(folder)); // and later closes do not overwrite it
}

TEST(DatabaseLifecycle, MissingVersionFileKeepsCurrentTables)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    // Only the number is lost. The tables still have the current form, so they are kept and the
    // version is written again without an error.
    DeleteFileA((folder + "version").c_str());
    Library library(folder);
    ASSERT_TRUE(library.db.Open());
    EXPECT_EQ(CountTracks(library.db), 1);
    EXPECT_EQ(Version(folder), 20);
    EXPECT_TRUE(library.host.errors.empty());
}

TEST(DatabaseLifecycle, MissingTableFailsAndLeavesNothingBehind)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    // Nothing puts TRAKINFO back after the first round, so in the second round both tables are
    // missing.
    for (const char* missing : {"TRAKINFO", "TRACKS"}) {
        DeleteFileA((folder + missing + ".DBF").c_str());
        Library library(folder);
        EXPECT_FALSE(library.db.Open()) << missing;
        EXPECT_FALSE(FileExists(folder + missing + ".DBF")) << missing << " must not be made empty";
        EXPECT_EQ(library.host.prefs["DbCorrupt"], 0u);
        // Operations on a library that is not open fail cleanly.
        EXPECT_EQ(library.db.AddTrack(), -1);
        EXPECT_FALSE(library.db.SetTrackField(TRACKS_TITLE, 1, "x"));
        EXPECT_FALSE(library.db.FirstTrack(nullptr));
        EXPECT_EQ(library.db.GetTrackCount(), 0);
        library.db.Close();
        EXPECT_TRUE(FileExists(folder + "backup\\TRACKS.DBF"))
            << "a close after a failed open keeps the backup";
    }
}

TEST(DatabaseLifecycle, DamagedTableIsAnErrorAndStaysAsItWas)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    std::string path = folder + "PLAYLIST.DBF";
    // This mode overwrites the first byte in place; "wb" would cut the file to nothing.
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(file);
    std::fputc(0x42, file); // an unknown version byte
    std::fclose(file);
    WIN32_FILE_ATTRIBUTE_DATA before = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &before);
    Library library(folder);
    EXPECT_FALSE(library.db.Open());
    WIN32_FILE_ATTRIBUTE_DATA after = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &after);
    // A table made anew would be expected to differ in size, so equal sizes show that the failed
    // open left it alone.
    EXPECT_EQ(before.nFileSizeLow, after.nFileSizeLow);
    EXPECT_TRUE(FileExists(folder + "TRACKS.DBF"));
}

TEST(DatabaseLifecycle, CrashMarkOffersTheBackup)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder, "saved");
    {
        Library library(folder);
        ASSERT_TRUE(library.db.Open());
        AddTrack(library.db, "after the backup");
        library.db.Close();
    }
    // The backup holds both tracks now; restore one older state by hand.
    MakeLibrary(folder + "older\\", "older");
    // Copies from the first folder to the second, using a database that is neither open nor given
    // a host. The backup now holds the single track "older", while the live tables hold two
    // others, so the checks can tell the two apart.
    ASSERT_TRUE(CMusicDatabase().CopyDatabaseFiles((folder + "older\\").c_str(),
                                                   (folder + "backup\\").c_str()));
    {
        Library library(folder);
        // Each Library has a host of its own with empty preferences, so the mark must be set in
        // each block, and before Open reads it.
        library.host.prefs["DbCorrupt"] = 1;
        library.host.restoreAnswer = true;
        ASSERT_TRUE(library.db.Open());
        EXPECT_EQ(library.host.restoreQuestions, 1);
        EXPECT_EQ(CountTracks(library.db), 1);
        char title[80];
        ASSERT_TRUE(library.db.FirstTrack(nullptr));
        library.db.GetTrackField(TRACKS_TITLE, 1, title, sizeof title);
        EXPECT_STREQ(title, "older");
    }
    {
        Library library(folder);
        library.host.prefs["DbCorrupt"] = 1;
        // Refusing the backup starts an empty library, and the tables that were in use move to a
        // dropped copy.
        library.host.restoreAnswer = false;
        ASSERT_TRUE(library.db.Open());
        EXPECT_EQ(CountTracks(library.db), 0);
        EXPECT_TRUE(HasDroppedCopy(folder));
    }
}

TEST(DatabaseLifecycle, RestoreNeedsACompleteBackupAndAnInterruptedBackupKeepsThePreviousOne)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    CMusicDatabase db;
    FakeHost host(folder);
    db.SetHost(&host);
    // A backup interrupted between its renames: the previous one is under
    // its temporary name and is found again.
    ASSERT_TRUE(MoveFileA((folder + "backup").c_str(), (folder + "backup.old").c_str()));
    // The restore must first recognise backup.old as the backup; afterwards the folder has its
    // usual name again.
    EXPECT_TRUE(db.RestoreDatabase());
    EXPECT_TRUE(FileExists(folder + "backup\\TRACKS.DBF"));
    // An incomplete backup deletes nothing.
    DeleteFileA((folder + "backup\\CD.CDX").c_str());
    // One missing index file makes the backup incomplete. That has to be noticed before a live
    // file is touched, or the library would lose tables it cannot get back.
    EXPECT_FALSE(db.RestoreDatabase());
    EXPECT_TRUE(FileExists(folder + "TRACKS.DBF"));
    EXPECT_TRUE(FileExists(folder + "CD.CDX"));
}

TEST(DatabaseLifecycle, NestedOperationsAndASecondThread)
{
    std::string folder = FolderFor("");
    Library library(folder);
    ASSERT_TRUE(library.db.Open());
    library.db.BeginTrackUpdate();  // holds the lock across calls
    int id = library.db.AddTrack(); // a nested operation on the same thread does not block
    ASSERT_GE(id, 0);
    Shared shared{&library.db, 0};
    HANDLE thread = CreateThread(nullptr, 0, CountTracksThread, &shared, 0, nullptr);
    // Gives the thread time to reach the lock. Without the pause, done could be 0 merely because
    // the thread had not started.
    Sleep(200);
    EXPECT_EQ(shared.done, 0) << "the second thread waits for the batch";
    // Releases the lock, after which the waiting call can finish well within the five seconds
    // allowed below.
    library.db.EndTrackUpdate();
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    EXPECT_EQ(shared.done, 1);
}

} // namespace

namespace {

// An entry table from before ORDER had six digits is widened at open, its
// entries kept.
TEST(DatabaseLifecycle, NarrowEntryOrderIsWidened)
{
    std::string folder = FolderFor("");
    MakeLibrary(folder);
    std::string path = folder + "PLAYTRAX.DBF";
    DeleteFileA(path.c_str());
    // The index goes with its table, so that the narrow table is created with no file of the old
    // one left.
    DeleteFileA((folder + "PLAYTRAX.CDX").c_str());
    {
        xbase::FieldList fields = TableDefinition(kPlaytrax).fields;
        // Two digits are enough for the orders 10, 20 and 30 written below, but not for the 12345
        // set after the widening.
        fields[3].width = 2;
        std::unique_ptr<xbase::Table> narrow;
        ASSERT_EQ(xbase::Table::Create(path, fields, TableDefinition(kPlaytrax).tags, narrow),
                  xbase::kOk);
        for (int id = 1; id <= 3; ++id) {
            narrow->AppendStart();
            narrow->GetField("ID")->AssignLong(id);
            narrow->GetField("TRACKID")->AssignLong(1);
            narrow->GetField("PLAYID")->AssignLong(1);
            narrow->GetField("ORDER")->AssignLong(std::int64_t{id} * 10);
            ASSERT_EQ(narrow->Append(), xbase::kOk);
        }
        ASSERT_EQ(narrow->Close(), xbase::kOk);
    }
    {
        Library library(folder);
        ASSERT_TRUE(library.db.Open());
        char order[16];
        ASSERT_TRUE(library.db.GetPlaylistEntryField(PLAYTRAX_ORDER, 3, order, sizeof order));
        // The value is right-aligned in its field, so four spaces before 30 show a width of six.
        EXPECT_STREQ(order, "    30");
        ASSERT_TRUE(library.db.SetEntryOrder(3, 12345));
        EXPECT_TRUE(HasDroppedCopy(folder));
    }
    std::unique_ptr<xbase::Table> wide;
    // Opened without tags and without the library, after the block above has closed it, so the
    // width and the record count come from the file itself.
    ASSERT_EQ(xbase::Table::Open(path, {}, wide), xbase::kOk);
    EXPECT_EQ(wide->GetField("ORDER")->Width(), 6);
    EXPECT_EQ(wide->RecordCount(), 3u);
}

} // namespace

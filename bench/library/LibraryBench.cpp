// Measures the library tables: appending 100,000 tracks with every order,
// how open, a grouping walk and single-record operations grow from 5,000 to
// 50,000 tracks, and the memory the open library takes. Also writes the same
// rows as an SQL script, so scripts/bench can time the sqlite3 command on them.
//
// Usage: library_bench <work folder> <SQL script path>
#include "kits/xbase/Status.h"
#include "kits/xbase/Table.h"
#include "library/db/LibraryTables.h"
#include "library/db/MusicDatabase.h"
#include "library/grouping/GroupingDef.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kAppendRows = 100000;
constexpr int kSmall = 5000;
constexpr int kLarge = 50000;
constexpr int kOperations = 1000;
constexpr int kRounds = 3;

const char* const kGenres[] = {"Rock",  "Pop",     "Jazz", "Classical",
                               "Blues", "Country", "Folk", "Electronic"};

struct Track
{
    int id, cd, number;
    std::string title, album, artist, file, genre;
    long long played, created, length, size;
};

// The row follows from i alone, so the library table, the SQL script and the path look-ups in
// Measure agree without sharing any data. For i = 4001 it gives cd 2, number 11, "Artist 401",
// "Album 4001" and genre "Pop". An album has one artist because 6000 is a multiple of 1200, and
// the title inside the path keeps each path unique.
Track MakeTrack(int i)
{
    Track t;
    t.id = i;
    t.cd = i % 4000 + 1;
    t.number = i % 14;
    t.artist = "Artist " + std::to_string(i % 1200);
    t.album = "Album " + std::to_string(i % 6000);
    t.title = "Song number " + std::to_string(i);
    t.genre = kGenres[i % 8];
    t.file = "C:\\My Music\\" + t.artist + "\\" + t.album + "\\" + std::to_string(t.number) + " " +
             t.title + ".mp3";
    t.played = 20240101000000LL + (i % 1000000);
    t.created = 20230101000000LL + i;
    t.length = 180000 + i % 120000;
    t.size = 4000000LL + (i % 3000000);
    return t;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The results of GetField are used unchecked, so each name here must exist in the definition the
// table was created from. The caller starts the record with AppendStart beforehand and stores it
// with Append afterwards.
void Fill(xbase::Table& table, const Track& t)
{
    auto set = [&](const char* name, const std::string& text) {
        table.GetField(name)->Assign(text);
    };
    auto number = [&](const char* name, long long value) {
        table.GetField(name)->AssignLong(value);
    };
    number("ID", t.id);
    number("CDID", t.cd);
    number("TRACKNUM", t.number);
    set("TITLE", t.title);
    set("ALBUMTITLE", t.album);
    set("ARTIST", t.artist);
    set("FILE", t.file);
    set("GENRE", t.genre);
    number("LASTPLAYED", t.played);
    number("CREATED", t.created);
    number("LENGTH", t.length);
    set("EXTENSION", ".mp3");
    set("BITRATE", "128");
    set("CHANNELS", "2");
    number("FILESIZE", t.size);
    number("CDDBPNDG", 0);
}

// Appends `count` tracks into a new TRACKS table in one lock and closes it.
double AppendTracks(const std::string& folder, int count)
{
    // Returns the seconds from creating the table to having closed it, or -1 when creating,
    // unlocking or closing fails.
    const LibraryTableDefinition& definition = TableDefinition(kTracks);
    std::string path = folder + definition.file;
    // Leftovers of an earlier run go first, before the clock starts. A file that is not there only
    // makes DeleteFileA fail, which does not matter here.
    DeleteFileA(path.c_str());
    DeleteFileA((folder + "TRACKS.CDX").c_str());
    DeleteFileA((folder + "TRACKS.FPT").c_str());
    auto start = std::chrono::steady_clock::now();
    std::unique_ptr<xbase::Table> table;
    if (xbase::Table::Create(path, definition.fields, definition.tags, table) != xbase::kOk)
        return -1;
    table->LockAll();
    for (int i = 1; i <= count; ++i) {
        table->AppendStart();
        Fill(*table, MakeTrack(i));
        table->Append();
    }
    // The unlock belongs to the append time and the close is timed apart, so that APPEND_SPLIT can
    // show both shares of the total.
    if (table->Unlock() != xbase::kOk)
        return -1;
    double appended = Seconds(start);
    if (table->Close() != xbase::kOk)
        return -1;
    double total = Seconds(start);
    // Only the 100,000-row run prints the split; the calls from Measure with 5,000 and 50,000 rows
    // do not.
    if (count == kAppendRows)
        std::printf("APPEND_SPLIT %.3f %.3f\n", appended, total - appended);
    return total;
}

// Makes an SQL string literal by doubling each single quote inside the text: O'Neil becomes
// 'O''Neil'.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// The same rows and orders for sqlite3, in one transaction with a 256 MB cache.
bool WriteSql(const std::string& path)
{
    // Binary mode writes each line end as a single line feed, without the carriage return that
    // text mode adds on Windows.
    FILE* sql = std::fopen(path.c_str(), "wb");
    if (!sql)
        return false;
    // This is fputs and not fprintf because the index expressions hold patterns such as '%6d%2d',
    // which fprintf would take as its own. The fixed widths make text order follow number order,
    // so cdid 2 sorts ahead of cdid 10. The indexes exist before the first INSERT, so sqlite3 has
    // to maintain them row by row.
    std::fputs(
        "PRAGMA cache_size=-262144;\n"
        "CREATE TABLE tracks(id INTEGER, cdid INTEGER, tracknum INTEGER, title TEXT, albumtitle "
        "TEXT,"
        " artist TEXT, file TEXT, genre TEXT, lastplayed INTEGER, created INTEGER, sentup INTEGER,"
        " normalize INTEGER, copyright TEXT, str1 TEXT, str2 TEXT, str3 TEXT, str4 TEXT, num1 "
        "INTEGER,"
        " num2 INTEGER, num3 INTEGER, num4 INTEGER, length INTEGER, extension TEXT, bitrate TEXT,"
        " channels TEXT, filesize INTEGER, cddbpndg INTEGER, notes TEXT, lyrics TEXT, memo1 TEXT,"
        " memo2 TEXT, custom1 TEXT, custom2 TEXT, custom3 TEXT);\n"
        "CREATE INDEX id_tag ON tracks(id);\n"
        "CREATE INDEX cd_tag ON tracks(printf('%6d%2d', cdid, tracknum));\n"
        "CREATE INDEX tracknum_tag ON tracks(printf('%2d', tracknum) || title);\n"
        "CREATE INDEX title_tag ON tracks(upper(title || artist));\n"
        "CREATE INDEX albumtitle_tag ON tracks(upper(albumtitle) || printf('%2d', tracknum));\n"
        "CREATE INDEX artist_tag ON tracks(upper(artist || albumtitle) || printf('%2d', "
        "tracknum));\n"
        "CREATE INDEX genre_tag ON tracks(upper(genre || artist || albumtitle) || printf('%2d', "
        "tracknum));\n"
        "CREATE INDEX genrealbum_tag ON tracks(upper(genre || albumtitle) || printf('%2d', "
        "tracknum));\n"
        "CREATE INDEX artistgenre_tag ON tracks(upper(artist || genre || albumtitle) || "
        "printf('%2d', tracknum));\n"
        "CREATE INDEX lastplayed_tag ON tracks(lastplayed);\n"
        "CREATE INDEX cddbpending_tag ON tracks(cddbpndg);\n"
        "CREATE INDEX file_tag ON tracks(file);\n"
        "CREATE INDEX length_tag ON tracks(length);\n"
        "CREATE INDEX filesize_tag ON tracks(filesize);\n"
        "CREATE INDEX extension_tag ON tracks(upper(extension));\n"
        "CREATE INDEX bitrate_tag ON tracks(bitrate);\n"
        "BEGIN;\n",
        sql);
    for (int i = 1; i <= kAppendRows; ++i) {
        Track t = MakeTrack(i);
        // Columns not named here stay NULL. The strings from Quoted live until the end of this
        // whole call, which keeps their c_str() pointers valid.
        std::fprintf(
            sql,
            "INSERT INTO "
            "tracks(id,cdid,tracknum,title,albumtitle,artist,file,genre,lastplayed,created,"
            "length,extension,bitrate,channels,filesize,cddbpndg) "
            "VALUES(%d,%d,%d,%s,%s,%s,%s,%s,%lld,%lld,"
            "%lld,'.mp3','128','2',%lld,0);\n",
            t.id, t.cd, t.number, Quoted(t.title).c_str(), Quoted(t.album).c_str(),
            Quoted(t.artist).c_str(), Quoted(t.file).c_str(), Quoted(t.genre).c_str(), t.played,
            t.created, t.length, t.size);
    }
    std::fputs("COMMIT;\n", sql);
    // fclose writes out what is still buffered, so its result has to count: a full disk may show
    // up only here.
    return std::fclose(sql) == 0;
}

// Gives the database its folder and answers each preference with the default passed in, so saved
// settings cannot change the figures. Errors and debug messages go to standard output among the
// results.
class BenchHost : public ILibraryHost
{
public:
    explicit BenchHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD value) override { return value; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT code) override
    {
        std::printf("error reported: 0x%08lx\n", static_cast<unsigned long>(code));
    }
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char* text) override { std::printf("debug: %s\n", text); }
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// Results for one library size. Times are in seconds: open and walk for the whole action, the
// other four per single operation. Memory and files are in bytes.
struct Scale
{
    double open = 0, walk = 0, read = 0, lookup = 0, write = 0, remove = 0;
    std::uint64_t memory = 0, files = 0;
};

// Committed private memory, added up over the address space: the process
// counters are not kept by every system the program runs on.
std::uint64_t PrivateBytes()
{
    std::uint64_t total = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        // Ranges that are reserved but not committed are left out of the sum, and so are mapped
        // files and program images.
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        // The next address must lie above this one, or the loop would never end. The normal end is
        // VirtualQuery failing above the address range of the process.
        if (next <= at)
            break;
        at = next;
    }
    return total;
}

std::uint64_t FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // The high half must be widened before the shift: high 1 and low 0 give 4294967296 bytes. A
    // file that cannot be queried counts as 0.
    return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

Scale Measure(const std::string& folder, int tracks)
{
    Scale scale;
    CreateDirectoryA(folder.c_str(), nullptr);
    BenchHost host(folder);
    {
        // This instance must be closed before AppendTracks deletes the track table and writes it
        // anew with the rows to measure.
        CMusicDatabase db; // makes the other six tables
        db.SetHost(&host);
        db.Open();
        db.Close();
    }
    AppendTracks(folder, tracks);
    for (const char* name : kTableFiles)
        scale.files += FileSize(folder + name);

    // Taken before the database object exists, so that the difference after the walk covers the
    // object, what Open allocates and what the walk leaves in memory.
    std::uint64_t before = PrivateBytes();
    auto db = std::make_unique<CMusicDatabase>();
    db->SetHost(&host);
    auto start = std::chrono::steady_clock::now();
    if (!db->Open())
        std::printf("open failed at %d tracks\n", tracks);
    scale.open = Seconds(start);

    start = std::chrono::steady_clock::now();
    int id = -1;
    char value[260];
    long walked = 0;
    // Each step also reads the item's value, so the time covers fetching as well as moving on. The
    // count is compared with the number of tracks at the end, and a difference is only reported.
    for (bool at = FirstGroupingItem(*db, &id, true, 0); at; at = NextGroupingItem(*db, &id)) {
        GetGroupingValue(*db, id, 0, 0, value, sizeof value);
        ++walked;
    }
    scale.walk = Seconds(start);
    scale.memory = PrivateBytes() - before;

    // Each figure is the best of a few rounds: the machine may be busy
    // with other work now and then.
    std::mt19937 random(5);
    // Returns the seconds per call. Track ids start at 1, hence the + 1: with 5,000 tracks a draw
    // of 12345 becomes 2345 + 1 = 2346.
    auto perOperation = [&](auto operation) {
        double best = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            auto begin = std::chrono::steady_clock::now();
            for (int i = 0; i < kOperations; ++i)
                operation(static_cast<int>(random() % tracks) + 1);
            best = std::min(best, Seconds(begin) / kOperations);
        }
        return best;
    };
    scale.read = perOperation(
        [&](int track) { db->GetTrackField(TRACKS_TITLE, track, value, sizeof value); });
    // Building the path with MakeTrack is part of the timed work, at both sizes alike. The
    // look-ups need the paths as they were appended; the writes that follow change just the title.
    scale.lookup = perOperation([&](int track) {
        int found = -1;
        db->FindTrackByFile(MakeTrack(track).file.c_str(), &found);
    });
    scale.write =
        perOperation([&](int track) { db->SetTrackField(TRACKS_TITLE, track, "changed"); });
    // Deletes take tracks that are still there, each once.
    std::vector<int> doomed;
    for (int i = 1; i <= tracks; ++i)
        doomed.push_back(i);
    std::shuffle(doomed.begin(), doomed.end(), random);
    std::size_t next = 0;
    // This runs 3 x 1000 = 3000 times, fewer than the 5,000 tracks of the small library, so the
    // index does not wrap and no track is deleted twice. More rounds or operations than that would
    // repeat ids. The random id passed in is ignored.
    scale.remove = perOperation([&](int) { db->DeleteTrack(doomed[next++ % doomed.size()]); });
    db->Close();
    if (walked != tracks)
        std::printf("the walk met %ld of %d tracks\n", walked, tracks);
    return scale;
}

void Row(const char* what, double small, double large, double limit, const char* unit,
         double factor)
{
    // The ratio comes from the raw seconds, and factor changes only what is printed. For 0.040 s
    // and 0.480 s it is 12, which is ok under a limit of 15. A small figure of 0 skips the
    // division.
    double ratio = small > 0 ? large / small : 0;
    std::printf("  %-22s %10.3f %s %10.3f %s   x%-6.2f (at most x%.0f) %s\n", what, small * factor,
                unit, large * factor, unit, ratio, limit, ratio <= limit ? "ok" : "TOO SLOW");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: library_bench <work folder> <sql script>\n");
        return 2;
    }
    std::string folder = argv[1];
    // Folder and file names are joined by plain concatenation from here on, so the path has to end
    // in a backslash.
    if (folder.back() != '\\')
        folder += '\\';
    // CreateDirectoryA makes one level only, so the work folder must come before its subfolders,
    // and its own parent must exist already.
    CreateDirectoryA(folder.c_str(), nullptr);
    if (!WriteSql(argv[2]))
        return 1;

    std::string appendFolder = folder + "append\\";
    CreateDirectoryA(appendFolder.c_str(), nullptr);
    double append = AppendTracks(appendFolder, kAppendRows);
    std::printf("APPEND_SECONDS %.3f\n", append);

    Scale small = Measure(folder + "small\\", kSmall);
    Scale large = Measure(folder + "large\\", kLarge);
    std::printf("Growth from %d to %d tracks:\n", kSmall, kLarge);
    // The data grows tenfold. A limit of 15 leaves room for work in proportion to the number of
    // tracks, while 2 demands that single-record operations hardly depend on it. The factor 1e6
    // turns seconds into microseconds.
    Row("open", small.open, large.open, 15, "s ", 1);
    Row("grouping walk", small.walk, large.walk, 15, "s ", 1);
    Row("read by id", small.read, large.read, 2, "us", 1e6);
    Row("look-up by path", small.lookup, large.lookup, 2, "us", 1e6);
    Row("field write", small.write, large.write, 2, "us", 1e6);
    Row("delete", small.remove, large.remove, 2, "us", 1e6);
    double memoryRatio = large.files ? double(large.memory) / double(large.files) : 0;
    std::printf("Memory at %d tracks: %.1f MB for %.1f MB of table files, x%.2f (at most x2) %s\n",
                kLarge, double(large.memory) / 1048576.0, double(large.files) / 1048576.0,
                memoryRatio, memoryRatio <= 2 ? "ok" : "TOO MUCH");
    // The verdicts do not reach the exit code; TOO SLOW and TOO MUCH have to be read from the
    // output.
    return 0;
}

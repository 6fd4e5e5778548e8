// Writes a whole library that check-files.sh reads back with outside
// readers: every table, memo and tag.
#include "tests/kits/xbase/Manifest.h"
#include "tests/library/LibraryFixture.h"

#include "kits/xbase/Status.h"

using namespace librarytest;

namespace {

TEST(OutsideReaders, EveryLibraryTable)
{
    std::string folder = testsupport::MakeScratchSubdir("outside-library");
    {
        // The host must outlive the database that points to it. The block ends before the tables
        // are opened a second time below.
        FakeHost host(folder);
        CMusicDatabase db;
        db.SetHost(&host);
        ASSERT_TRUE(db.Open());
        const char* toc = "0300000000000012340100001234000056780200005678000099990";
        int cd = db.AddCD(toc);
        db.SetCDField(CD_TITLE, cd, "Album");
        db.SetCDField(CD_ARTIST, cd, "Band");
        int list = db.AddPlaylist("Favourites", false);
        db.SetPlaylistField(PLAYLIST_NOTES, list, "playlist notes");
        // The remainders mix the cases: every fifth track has no artist, genres differ only in
        // case, and lyrics and playlist entries appear on some tracks only. The folder part grows
        // to 199 letters, so at i = 199 the path is 9 + 199 + 1 + 7 = 216 characters long.
        for (int i = 0; i < 600; ++i) {
            std::string n = std::to_string(i);
            int id =
                AddTrack(db, ("Song " + n).c_str(),
                         i % 5 ? ("Artist " + std::to_string(i % 17)).c_str() : "",
                         ("Album " + std::to_string(i % 23)).c_str(), i % 2 ? "Rock" : "rock",
                         ("C:\\Music\\" + std::string(i % 200, 'd') + "\\" + n + ".mp3").c_str());
            // Two of three tracks belong to the CD; the others get an empty id, so the index on
            // this field holds both kinds.
            db.SetTrackField(TRACKS_CDID, id, i % 3 ? toc : "");
            db.SetTrackNumber(TRACKS_TRACKNUM, id, i % 12);
            db.SetTrackNumber(TRACKS_LENGTH, id, std::int64_t{1000} * i);
            // Reaches 59,900,000 for the last track, so numbers of many widths are written.
            db.SetTrackNumber(TRACKS_FILESIZE, id, 100000LL * i);
            db.SetTrackField(TRACKS_EXTENSION, id, ".mp3");
            db.SetTrackField(TRACKS_BITRATE, id, i % 2 ? "128" : "192");
            db.MarkTrackPlayed(0, id);
            if (i % 4 == 0)
                db.SetTrackField(TRACKS_LYRICS, id, ("la la " + n).c_str());
            if (i % 3 == 0)
                db.AddTrackToPlaylist(list, id, -1, false);
        }
        for (int i = 0; i < 12; ++i)
            db.AddCDTrack(cd, i, ("Name " + std::to_string(i)).c_str());
        // Deletes, so the files are read back after them too.
        std::vector<unsigned char> flags(db.GetTrackIdBound(), 0);
        // Picks ids 7, 20, 33 and so on, which leaves gaps all through the tables instead of one
        // at the end.
        for (int id = 7; id < static_cast<int>(flags.size()); id += 13)
            flags[id] = 1;
        db.DeleteTracks(static_cast<int>(flags.size()), flags.data(), false);
        db.Close();
    }
    xbasetest::Manifest manifest;
    // Reads the tables through xbase directly, with the library's own tag definitions, and adds
    // each to the manifest while it is open.
    for (LibraryTable which : kOpenOrder) {
        const LibraryTableDefinition& definition = TableDefinition(which);
        std::unique_ptr<xbase::Table> table;
        ASSERT_EQ(xbase::Table::Open(folder + definition.file, definition.tags, table), xbase::kOk)
            << definition.file;
        manifest.AddTable(definition.file, *table, nullptr);
        table->Close();
    }
    // Written last, when every table has been added, into the folder that holds the tables it
    // describes.
    ASSERT_TRUE(manifest.Write(folder));
}

} // namespace

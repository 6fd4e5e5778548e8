// Writes tables that check-files.sh reads back with outside readers. Each
// test leaves a folder with its tables and a manifest of what they hold.
#include "tests/kits/xbase/Fixture.h"
#include "tests/kits/xbase/Manifest.h"

#include "kits/xbase/Text.h"

#include <map>
#include <random>

using namespace xbase;
using namespace xbasetest;

namespace {

struct Song
{
    int id = 0;
    std::string title, artist, path, notes;
    std::string num, length; // as texts; empty when blank
};

Manifest::Row RowOf(const Song& song)
{
    return {std::to_string(song.id),
            song.title,
            song.artist,
            song.num,
            song.length,
            song.path,
            std::string(TrimRight(song.notes))};
}

std::string RandomText(std::mt19937& random, std::size_t maxLength)
{
    static const std::string letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -'\xE9\xF6\xC9\xFC";
    std::size_t length = random() % (maxLength + 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += letters[random() % letters.size()];
    return std::string(TrimRight(text));
}

void Write(Table& table, const Song& song)
{
    table.GetField("ID")->AssignLong(song.id);
    table.GetField("TITLE")->Assign(song.title);
    table.GetField("ARTIST")->Assign(song.artist);
    table.GetField("NUM")->Assign(song.num);
    table.GetField("LENGTH")->Assign(song.length);
    table.GetField("PATH")->Assign(song.path);
    table.GetField("NOTES")->MemoAssign(song.notes);
}

// Thousands of records with keys up to 240 characters make every order a
// tree of many levels; deletes, key changes and memos of every size follow.
TEST(OutsideReaders, SongsAfterAppendsChangesAndDeletes)
{
    std::string folder = testsupport::MakeScratchSubdir("outside-songs");
    std::string path = folder + "SONGS.DBF";
    DeleteFileA(path.c_str());
    std::unique_ptr<Table> table;
    ASSERT_EQ(Table::Create(path, SongFields(), SongTags(), table), kOk);
    std::mt19937 random(20261229);
    std::map<int, Song> songs; // by id, which is also the record order
    ASSERT_EQ(table->LockAll(), kOk);
    const int count = 3000;
    for (int id = 1; id <= count; ++id) {
        Song song;
        song.id = id;
        song.title = RandomText(random, 40);
        song.artist = id % 7 == 0 ? "Mot\xF6rhead" : RandomText(random, 12);
        song.num = id % 5 == 0 ? "" : std::to_string(random() % 100);
        song.length = std::to_string(static_cast<int>(random() % 2000000) - 1000);
        song.path = "C:\\Music\\" + RandomText(random, 231);
        if (id % 11 == 0)
            song.path = std::string(240, 'p'); // a full-width key
        if (id % 3 == 0)
            song.notes = std::string(random() % 300, 'n') + "|" + std::to_string(id);
        table->AppendStart();
        Write(*table, song);
        ASSERT_EQ(table->Append(), kOk);
        songs[id] = song;
    }
    ASSERT_EQ(table->Unlock(), kOk);

    // Change keys and memos of some records, delete others.
    table->SelectTag(table->GetTag("ID_TAG"));
    ASSERT_EQ(table->LockAll(), kOk);
    for (int id = 4; id <= count; id += 9) {
        ASSERT_EQ(table->SeekDouble(id), kOk);
        Song& song = songs[id];
        song.title = "changed " + std::to_string(id);
        song.notes = id % 2 ? "" : std::string(1000 + id, 'm');
        Write(*table, song);
    }
    for (int id = 6; id <= count; id += 10) {
        ASSERT_EQ(table->SeekDouble(id), kOk);
        ASSERT_EQ(table->Delete(), kOk);
        songs.erase(id);
    }
    ASSERT_EQ(table->Pack(), kOk);
    ASSERT_EQ(table->Unlock(), kOk);
    ASSERT_EQ(table->Close(), kOk);

    std::vector<Manifest::Row> rows;
    for (const auto& entry : songs)
        rows.push_back(RowOf(entry.second));
    Manifest manifest;
    manifest.AddTable("SONGS.DBF", *table, &rows);
    ASSERT_TRUE(manifest.Write(folder));
}

// A text field 1802 wide keeps the high byte of its width in the decimals
// byte; an empty table still has a root in every tag.
TEST(OutsideReaders, WideAndEmptyTables)
{
    std::string folder = testsupport::MakeScratchSubdir("outside-wide");
    FieldList fields = {{"ID", 'N', 6, 0}, {"TOC", 'C', 1802, 0}, {"NOTE", 'M', 10, 0}};
    TagList tags = {{"ID_TAG", "ID"}, {"NAME_TAG", "STR(ID,6,0) + UPPER(LEFT_)"}};
    fields.push_back({"LEFT_", 'C', 20, 0});
    std::vector<Manifest::Row> rows;
    for (const char* name : {"WIDE.DBF", "EMPTY.DBF"}) {
        std::string path = folder + name;
        DeleteFileA(path.c_str());
        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Create(path, fields, tags, table), kOk);
        bool wide = std::string(name) == "WIDE.DBF";
        for (int id = 1; wide && id <= 40; ++id) {
            table->AppendStart();
            std::string toc = std::to_string(id) + std::string(1700, 'x') + "end";
            table->GetField("ID")->AssignLong(id);
            table->GetField("TOC")->Assign(toc);
            table->GetField("NOTE")->MemoAssign("note " + std::to_string(id));
            table->GetField("LEFT_")->Assign("left" + std::to_string(id % 3));
            ASSERT_EQ(table->Append(), kOk);
            rows.push_back({std::to_string(id), toc, "note " + std::to_string(id),
                            "left" + std::to_string(id % 3)});
        }
        ASSERT_EQ(table->Close(), kOk);
        static Manifest manifest;
        std::vector<Manifest::Row> none;
        manifest.AddTable(name, *table, wide ? &rows : &none);
        if (!wide) {
            ASSERT_TRUE(manifest.Write(folder));
        }
    }
}

} // namespace

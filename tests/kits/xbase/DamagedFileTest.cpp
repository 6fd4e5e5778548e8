/*
 * Builds a good table of twenty songs, overwrites bytes of its table or memo file on disk, and
 * checks that opening it again gives an error or a table that can be read through. MakeGoodTable
 * closes the table first, so the tests work on finished files, which ReadAll and WriteAll load and
 * replace whole. The last test damages nothing: it checks that a table already open refuses a
 * second opener.
 */
#include "tests/kits/xbase/Fixture.h"

#include <cstdio>
#include <random>
#include <vector>

using namespace xbase;
using namespace xbasetest;

namespace {

// A file that can't be opened comes back empty, the same as a file of no bytes.
std::vector<unsigned char> ReadAll(const std::string& path)
{
    std::vector<unsigned char> data;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        // An int, not a char, so that a data byte of 0xFF isn't taken for EOF.
        int c;
        while ((c = std::fgetc(file)) != EOF)
            data.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
    }
    return data;
}

void WriteAll(const std::string& path, const std::vector<unsigned char>& data)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
}

// A good table of a few records whose files the tests then damage.
std::string MakeGoodTable(const std::string& folder)
{
    std::string path = folder + "SONGS.DBF";
    auto table = CreateSongs(path);
    for (int id = 1; id <= 20; ++id) {
        AddSong(*table, id, "title " + std::to_string(id), "artist");
        // Relies on the record just appended still being the current one. The texts run from 101
        // to 120 bytes.
        table->GetField("NOTES")->MemoAssign(std::string(100 + id, 'n'));
    }
    EXPECT_EQ(table->Close(), kOk);
    return path;
}

// Opening must give an error or a usable table, and reading every record,
// field and memo of a usable one must not crash.
int OpenAndReadEverything(const std::string& path)
{
    std::unique_ptr<Table> table;
    int status = Table::Open(path, SongTags(), table);
    if (status != kOk)
        return status;
    for (int t = -1; t < table->TagCount(); ++t) {
        table->SelectTag(t < 0 ? nullptr : table->TagAt(t));
        // Any status but kOk ends the walk, an error as well as the end of the table, so the kOk
        // returned below says only that the table opened.
        for (int at = table->Top(); at == kOk; at = table->Skip(1)) {
            for (int f = 0; f < table->FieldCount(); ++f) {
                table->FieldAt(f)->Str();
                table->FieldAt(f)->MemoStr();
            }
        }
    }
    return kOk;
}

TEST(DamagedFile, EachKnownDamageIsAnErrorAndTheFileStays)
{
    std::string folder = TestFolder();
    std::string path = MakeGoodTable(folder);
    const std::vector<unsigned char> good = ReadAll(path);
    struct Damage
    {
        const char* why;
        void (*apply)(std::vector<unsigned char>&);
    };
    // Header numbers are stored low byte first: the record count of 20 in bytes 4 to 7 becomes
    // 2130706452 when byte 7 turns 0x7F. Field entries start at byte 32 and take 32 bytes each,
    // with the type at 11 and the width at 16, so both field cases hit ID. A record takes 336
    // bytes, so cutting 700 loses more than two of them.
    const Damage damages[] = {
        {"empty file", [](std::vector<unsigned char>& d) { d.clear(); }},
        {"cut inside the header", [](std::vector<unsigned char>& d) { d.resize(40); }},
        {"cut inside the records", [](std::vector<unsigned char>& d) { d.resize(d.size() - 700); }},
        {"unknown version", [](std::vector<unsigned char>& d) { d[0] = 0x42; }},
        {"record count too high", [](std::vector<unsigned char>& d) { d[7] = 0x7F; }},
        {"header length past the end",
         [](std::vector<unsigned char>& d) { d[8] = 0xFF, d[9] = 0xFF; }},
        {"header length too small", [](std::vector<unsigned char>& d) { d[8] = 10, d[9] = 0; }},
        {"record length wrong", [](std::vector<unsigned char>& d) { d[10] = 3, d[11] = 0; }},
        {"field type unknown", [](std::vector<unsigned char>& d) { d[32 + 11] = 'X'; }},
        {"field width zero", [](std::vector<unsigned char>& d) { d[32 + 16] = 0; }},
        {"no end of fields",
         [](std::vector<unsigned char>& d) {
             // Seven field entries put the 0x0D end mark at 32 + 7 * 32 = 256; the loop runs
             // through byte 287 and so reaches it.
             for (std::size_t i = 32; i < 32 + 32 * 8; ++i)
                 if (d[i] == 0x0D)
                     d[i] = 'A';
         }},
    };
    for (const Damage& damage : damages) {
        std::vector<unsigned char> bad = good;
        damage.apply(bad);
        WriteAll(path, bad);
        std::unique_ptr<Table> table;
        // Any negative status passes; which error a damage gives isn't fixed here.
        EXPECT_LT(Table::Open(path, SongTags(), table), 0) << damage.why;
        EXPECT_EQ(ReadAll(path), bad) << damage.why << ": the damaged file must stay as it was";
    }
}

TEST(DamagedFile, MissingOrDamagedMemoFile)
{
    std::string folder = TestFolder();
    std::string path = MakeGoodTable(folder);
    std::string memo = folder + "SONGS.FPT";
    std::vector<unsigned char> good = ReadAll(memo);
    std::unique_ptr<Table> table;

    std::vector<unsigned char> shortHeader(good.begin(), good.begin() + 100);
    WriteAll(memo, shortHeader);
    EXPECT_EQ(Table::Open(path, SongTags(), table), kErrFormat);

    // Memo lengths that point past the end read as empty texts.
    std::vector<unsigned char> badLengths = good;
    // Walks the 64-byte blocks after the 512-byte header. A memo starts with a four-byte type and
    // a four-byte length, high byte first, so 101 becomes 0x7F000065. Blocks that only continue a
    // text get one changed letter.
    for (std::size_t at = 512; at + 8 <= badLengths.size(); at += 64)
        badLengths[at + 4] = 0x7F;
    WriteAll(memo, badLengths);
    ASSERT_EQ(Table::Open(path, SongTags(), table), kOk);
    ASSERT_EQ(table->Top(), kOk);
    EXPECT_EQ(table->GetField("NOTES")->MemoStr(), "");
    // Let go of the table before its memo file is deleted, as Windows can refuse to delete a file
    // in use.
    table.reset();

    DeleteFileA(memo.c_str());
    EXPECT_EQ(Table::Open(path, SongTags(), table), kErrFormat);
}

TEST(DamagedFile, RandomDamageNeverCrashes)
{
    std::string folder = TestFolder();
    std::string path = MakeGoodTable(folder);
    std::string memo = folder + "SONGS.FPT";
    const std::vector<unsigned char> good = ReadAll(path);
    const std::vector<unsigned char> goodMemo = ReadAll(memo);
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> bad = good;
        std::vector<unsigned char> badMemo = goodMemo;
        // Rounds 2, 5, 8 and so on damage the memo file, the other two thirds the table.
        auto& target = round % 3 == 2 ? badMemo : bad;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            // Mostly the headers, where the damage matters most.
            std::size_t limit =
                random() % 2 ? std::min<std::size_t>(target.size(), 600) : target.size();
            // A draw may repeat an offset or the byte already there, so a round can change fewer
            // bytes than flips says.
            target[random() % limit] = static_cast<unsigned char>(random());
        }
        WriteAll(path, bad);
        WriteAll(memo, badMemo);
        opened += OpenAndReadEverything(path) == kOk;
    }
    EXPECT_GT(opened, 0); // many flips land in data and the table still opens
}

TEST(DamagedFile, SecondWriterIsRefused)
{
    std::string folder = TestFolder();
    std::string path = MakeGoodTable(folder);
    auto first = OpenSongs(path);
    ASSERT_TRUE(first);
    std::unique_ptr<Table> second;
    // The files are good, so the refusal comes from the first table, which must stay open until
    // here.
    EXPECT_EQ(Table::Open(path, SongTags(), second), kErrOpen);
}

} // namespace

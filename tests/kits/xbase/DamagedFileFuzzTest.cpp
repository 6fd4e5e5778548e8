// Seeded mutations of a good table, its memo file and its index, one file at
// a time: opening gives an error, or a table whose every record, field, memo
// and tag order can be read; a table that failed to open is left as it was.
// CANTARO_FUZZ_COUNT raises the number of cases (see tests/support/Mutator.h).
#include "tests/kits/xbase/Fixture.h"
#include "tests/support/Mutator.h"

#include <fstream>
#include <iterator>
#include <sstream>

using namespace xbase;
using namespace xbasetest;

namespace {

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Reads everything a user of the library can reach; kOk when it opened.
int OpenAndReadAll(const std::string& path)
{
    std::unique_ptr<Table> table;
    const int status = Table::Open(path, SongTags(), table);
    if (status != kOk)
        return status;
    for (int t = -1; t < table->TagCount(); ++t) {
        table->SelectTag(t < 0 ? nullptr : table->TagAt(t));
        int records = 0;
        for (int at = table->Top(); at == kOk && records < 1000; at = table->Skip(1), ++records) {
            for (int f = 0; f < table->FieldCount(); ++f) {
                table->FieldAt(f)->Str();
                table->FieldAt(f)->MemoStr();
            }
        }
        table->Bottom();
        table->Skip(-1);
    }
    return kOk;
}

TEST(DamagedFileFuzz, DamagedTablesMemosAndIndexesGiveAnErrorOrATable)
{
    const std::string folder = TestFolder();
    const std::string paths[] = {folder + "SONGS.DBF", folder + "SONGS.FPT", folder + "SONGS.CDX"};
    {
        auto table = CreateSongs(paths[0]);
        for (int id = 1; id <= 12; ++id) {
            AddSong(*table, id, "title " + std::to_string(id), id % 2 ? "artist" : "band");
            table->GetField("NOTES")->MemoAssign(std::string(80 + id * 9, 'n'));
        }
        ASSERT_EQ(table->Close(), kOk);
    }
    std::vector<std::string> good;
    for (const std::string& path : paths) {
        good.push_back(ReadFileBytes(path));
        ASSERT_FALSE(good.back().empty()) << path;
    }
    int opened = 0;
    testsupport::RunMutations(good, 300, [&](const std::string& bytes, std::size_t which) {
        for (std::size_t file = 0; file < std::size(paths); ++file)
            WriteFileBytes(paths[file], file == which ? bytes : good[file]);
        const int status = OpenAndReadAll(paths[0]);
        if (status == kOk)
            ++opened;
        else {
            EXPECT_EQ(ReadFileBytes(paths[which]), bytes) << "a table that failed to open stays";
        }
    });
    if (testsupport::LastMutationCount() >= 100) {
        EXPECT_GT(opened, 0);
    }
}

} // namespace

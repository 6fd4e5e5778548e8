// The record cache, alone and under a table: whatever path a record is
// written or read by, a read gives what the file holds or will hold.
#include "tests/kits/xbase/Fixture.h"

#include "kits/xbase/File.h"
#include "kits/xbase/RecordCache.h"
#include "kits/xbase/Status.h"

#include <string>
#include <vector>

using namespace xbase;
using namespace xbasetest;

namespace {

// Records of 1 KB: 64 to a block.
constexpr std::size_t kLength = 1024;

std::string Records(std::uint32_t first, std::uint32_t count)
{
    std::string data;
    for (std::uint32_t n = 0; n < count; ++n)
        data += std::string(kLength, static_cast<char>('A' + (first + n) % 26));
    return data;
}

TEST(RecordCache, BlocksFollowUpdatesDropsAndTheirOwnLength)
{
    RecordCache cache;
    cache.Reset(kLength, 2 * RecordCache::kBlockBytes);
    ASSERT_EQ(cache.PerBlock(), 64u);
    EXPECT_EQ(cache.Find(1), nullptr);

    cache.Put(0, Records(1, 64).data(), 64);
    cache.Put(1, Records(65, 10).data(), 10); // the end of the file
    ASSERT_NE(cache.Find(64), nullptr);
    EXPECT_EQ(cache.Find(64)[0], 'A' + 64 % 26);
    EXPECT_NE(cache.Find(74), nullptr);
    EXPECT_EQ(cache.Find(75), nullptr); // past the end the block was read at

    std::string changed(kLength, 'z');
    cache.Update(3, changed.data());
    EXPECT_EQ(std::string(cache.Find(3), kLength), changed);
    cache.Update(75, changed.data()); // not held: nothing to follow
    EXPECT_EQ(cache.Find(75), nullptr);

    cache.Drop(70);
    EXPECT_EQ(cache.Find(65), nullptr);
    EXPECT_NE(cache.Find(1), nullptr);

    // Full at two blocks: the one used least recently goes.
    cache.Put(1, Records(65, 64).data(), 64);
    cache.Find(1);
    cache.Put(2, Records(129, 64).data(), 64);
    EXPECT_EQ(cache.BlockCount(), 2u);
    EXPECT_NE(cache.Find(1), nullptr);
    EXPECT_EQ(cache.Find(65), nullptr);
    EXPECT_NE(cache.Find(129), nullptr);
}

// More records than fit a block, with a path that makes them long.
std::unique_ptr<Table> FillSongs(const std::string& path, int count)
{
    auto table = CreateSongs(path);
    if (!table)
        return table;
    table->LockAll();
    for (int id = 1; id <= count; ++id) {
        AddSong(*table, id, "Song " + std::to_string(id), "Artist");
        table->GetField("PATH")->Assign("C:\\Music\\" + std::to_string(id) + ".mp3");
    }
    EXPECT_EQ(table->Unlock(), kOk);
    return table;
}

std::string TitleOf(Table& table, std::uint32_t record)
{
    return table.Go(record) == kOk ? table.GetField("TITLE")->Str() : "(none)";
}

TEST(TableCache, WritesAreSeenByReadsPassesAndTheFile)
{
    const std::string path = TestFolder() + "SONGS.DBF";
    constexpr int kSongs = 700;
    auto table = FillSongs(path, kSongs);
    ASSERT_TRUE(table);
    // Read once, so the blocks are held, then changed through a field.
    ASSERT_EQ(TitleOf(*table, 5), "Song 5");
    ASSERT_EQ(TitleOf(*table, 650), "Song 650");
    ASSERT_EQ(table->Go(5), kOk);
    table->GetField("TITLE")->Assign("Zzz");
    ASSERT_EQ(table->Go(650), kOk);
    table->GetField("TITLE")->Assign("0 first");
    ASSERT_EQ(table->Go(1), kOk); // leaving 650 writes it
    EXPECT_EQ(TitleOf(*table, 5), "Zzz");
    EXPECT_EQ(TitleOf(*table, 650), "0 first");

    // A rebuild of the orders passes over the records by blocks.
    table->SelectTag(table->GetTag("TITLE_TAG"));
    ASSERT_EQ(table->Reindex(), kOk);
    ASSERT_EQ(table->Top(), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 650);
    ASSERT_EQ(table->Bottom(), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 5); // "Zzz" sorts after every "Song ..."

    // Records appended after the last block was read, under a lock and not.
    table->SelectTag(nullptr);
    ASSERT_EQ(TitleOf(*table, kSongs), "Song 700");
    ASSERT_EQ(table->LockAll(), kOk);
    for (int id = kSongs + 1; id <= kSongs + 3; ++id)
        ASSERT_EQ(AddSong(*table, id, "Song " + std::to_string(id), "Artist"), kOk);
    ASSERT_EQ(table->Unlock(), kOk);
    ASSERT_EQ(AddSong(*table, kSongs + 4, "Last", "Artist"), kOk);
    EXPECT_EQ(TitleOf(*table, kSongs + 2), "Song 702");
    EXPECT_EQ(TitleOf(*table, kSongs + 4), "Last");
    EXPECT_EQ(TitleOf(*table, kSongs), "Song 700");
    ASSERT_EQ(table->Close(), kOk);

    // The file holds what the reads gave.
    auto reopened = OpenSongs(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->RecordCount(), kSongs + 4u);
    EXPECT_EQ(TitleOf(*reopened, 5), "Zzz");
    EXPECT_EQ(TitleOf(*reopened, 650), "0 first");
    EXPECT_EQ(TitleOf(*reopened, kSongs + 4), "Last");
}

TEST(TableCache, FailedWriteIsReadBackAndWrittenLater)
{
    const std::string path = TestFolder() + "SONGS.DBF";
    auto table = FillSongs(path, 200);
    ASSERT_TRUE(table);
    ASSERT_EQ(TitleOf(*table, 10), "Song 10");
    ASSERT_EQ(table->Go(10), kOk);
    table->GetField("TITLE")->Assign("Kept");
    FailWriteAfter(0, true);
    EXPECT_EQ(table->Go(11), kOk); // the write fails; the change stays in memory
    EXPECT_EQ(TitleOf(*table, 10), "Kept");
    FailWriteAfter(-1);
    EXPECT_EQ(table->Flush(), kOk);
    EXPECT_EQ(TitleOf(*table, 10), "Kept");
    EXPECT_EQ(TitleOf(*table, 9), "Song 9");
    ASSERT_EQ(table->Close(), kOk);
    auto reopened = OpenSongs(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TitleOf(*reopened, 10), "Kept");
}

// Writes one record's title straight into the file, as another program would.
bool WriteTitleOutside(const std::string& path, const DbfLayout& layout, std::uint32_t record,
                       const std::string& title)
{
    File file;
    if (file.Open(path, true) != kOk)
        return false;
    for (const FieldInfo& field : layout.fields) {
        if (field.def.name != "TITLE")
            continue;
        std::string text = title;
        text.resize(static_cast<std::size_t>(field.def.width), ' ');
        return file.WriteAt(layout.headerLength + std::uint64_t(record - 1) * layout.recordLength +
                                static_cast<std::uint64_t>(field.offset),
                            text.data(), text.size()) == kOk;
    }
    return false;
}

TEST(TableCache, AnotherHandleCannotWriteUnderItAndIsSeenAfterReopen)
{
    const std::string path = TestFolder() + "SONGS.DBF";
    auto table = FillSongs(path, 150);
    ASSERT_TRUE(table);
    ASSERT_EQ(TitleOf(*table, 20), "Song 20");
    const DbfLayout layout = table->Layout();
    // While the table is open its file takes no other writer, so the records
    // it holds in memory cannot go stale.
    EXPECT_FALSE(WriteTitleOutside(path, layout, 20, "Outside"));
    EXPECT_EQ(TitleOf(*table, 20), "Song 20");
    ASSERT_EQ(table->Close(), kOk);

    ASSERT_TRUE(WriteTitleOutside(path, layout, 20, "Outside"));
    auto reopened = OpenSongs(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(TitleOf(*reopened, 20), "Outside");
    EXPECT_EQ(TitleOf(*reopened, 21), "Song 21");
}

} // namespace

#include "tests/kits/xbase/Model.h"

#include "kits/xbase/Text.h"

using namespace xbase;
using namespace xbasetest;

namespace {

// Every order holds every record once, in key order.
void ExpectOrdersSound(Table& table, const SongModel& model)
{
    for (int t = 0; t < table.TagCount(); ++t) {
        Tag* tag = table.TagAt(t);
        table.SelectTag(tag);
        std::string previous;
        std::size_t count = 0;
        for (int at = table.Top(); at == kOk; at = table.Skip(1), ++count) {
            std::string key = tag->KeyOf(table.RecordData());
            EXPECT_LE(previous, key) << tag->Name();
            previous = key;
        }
        EXPECT_EQ(count, model.size()) << tag->Name();
    }
}

TEST(Model, RandomOperationsAgreeWithAModel)
{
    std::string path = TestFolder() + "SONGS.DBF";
    auto table = CreateSongs(path);
    ASSERT_TRUE(table);
    SongModel model;
    for (int batch = 0; batch < 60; ++batch) {
        // Now and then a long run of appends, which joins the orders in one merge.
        ASSERT_TRUE(RunBatch(table.get(), model, batch, batch % 7 == 3 ? 99 : 8)) << batch;
        if (batch % 10 == 9) {
            ASSERT_EQ(table->Close(), kOk);
            table = OpenSongs(path);
            ASSERT_TRUE(table);
        }
        ASSERT_EQ(ReadAllSongs(*table), model) << "after batch " << batch;
        for (const auto& [id, song] : model) {
            table->SelectTag(table->GetTag("ID_TAG"));
            ASSERT_EQ(table->SeekDouble(id), kOk) << id;
        }
    }
    ExpectOrdersSound(*table, model);
}

// Each write in turn fails once, as a full disk would. Whatever failed is
// kept and written again, so after the table closes nothing is missing.
TEST(Model, FailingEachWriteInTurnLosesNothing)
{
    const int batches = 6;
    std::string folder = TestFolder();
    auto run = [&](const std::string& path, long failAt, SongModel& model, bool& reported) {
        auto table = CreateSongs(path);
        if (!table)
            return;
        FailWriteAfter(failAt);
        for (int batch = 0; batch < batches; ++batch)
            reported = !RunBatch(table.get(), model, batch) || reported;
        reported = table->Close() != kOk || reported;
        FailWriteAfter(-1);
    };
    long before = WritesSoFar();
    SongModel expected;
    bool reported = false;
    run(folder + "COUNT.DBF", -1, expected, reported);
    long writes = WritesSoFar() - before;
    ASSERT_GT(writes, 20);
    for (long failAt = 0; failAt < writes; ++failAt) {
        std::string path = folder + "F" + std::to_string(failAt) + ".DBF";
        SongModel model;
        bool failed = false;
        run(path, failAt, model, failed);
        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Open(path, SongTags(), table), kOk) << "write " << failAt;
        EXPECT_EQ(ReadAllSongs(*table), model) << "write " << failAt;
    }
}

// From some write on, every write fails. Each unlock after that reports it;
// the records confirmed before are all there, and nothing else is torn.
TEST(Model, FullDiskIsReportedAndConfirmedChangesStay)
{
    std::string folder = TestFolder();
    for (long failFrom : {3L, 17L, 40L, 75L, 120L, 300L}) {
        std::string path = folder + "D" + std::to_string(failFrom) + ".DBF";
        auto table = CreateSongs(path);
        ASSERT_TRUE(table);
        SongModel model;
        SongModel confirmed;
        long start = WritesSoFar();
        bool failing = false;
        for (int batch = 0; batch < 8; ++batch) {
            bool failingBefore = failing;
            if (!failing) {
                long left = failFrom - (WritesSoFar() - start);
                FailWriteAfter(left < 0 ? 0 : left, true);
            }
            bool clean = RunBatch(table.get(), model, batch);
            failing = WritesSoFar() - start > failFrom;
            if (failingBefore) {
                EXPECT_FALSE(clean) << "batch " << batch << " must report the full disk";
            } else if (clean && !failing) {
                confirmed = model;
            }
        }
        if (failing) {
            EXPECT_NE(table->Close(), kOk);
        }
        FailWriteAfter(-1);
        table.reset();
        FailWriteAfter(-1);
        ASSERT_EQ(Table::Open(path, SongTags(), table), kOk) << failFrom;
        SongModel found = ReadAllSongs(*table);
        for (const auto& [id, song] : confirmed) {
            // A record confirmed is there, as confirmed or as a later
            // change left it; or a later batch deleted it.
            auto it = found.find(id);
            if (it != found.end() && !(it->second == song)) {
                EXPECT_EQ(it->second.title.rfind("changed", 0), 0u) << id;
            }
            if (it == found.end()) {
                EXPECT_EQ(model.count(id), 0u) << "confirmed record " << id << " is missing";
            }
        }
    }
}

} // namespace

/*
 * Checks a relation over a small table of playlist entries: its query, its sort, a slave table
 * that follows it, and a walk that changes the records it visits. MakeEntries builds both tables,
 * and Walk runs a relation from Top until it stops and collects the ids it met. The expected lists
 * rest on the rows in MakeEntries, so a changed row changes them too.
 */
#include "tests/kits/xbase/Fixture.h"

#include "kits/xbase/Relation.h"

using namespace xbase;
using namespace xbasetest;

namespace {

struct Entries
{
    std::unique_ptr<Table> entries, songs;
};

Entries MakeEntries(const std::string& folder)
{
    Entries tables;
    tables.songs = CreateSongs(folder + "SONGS.DBF");
    for (int id = 1; id <= 3; ++id)
        AddSong(*tables.songs, id, "song " + std::to_string(id), "a");
    FieldList fields = {
        {"ID", 'N', 6, 0}, {"TRACKID", 'N', 6, 0}, {"PLAYID", 'N', 6, 0}, {"ORDER", 'N', 6, 0}};
    TagList tags = {{"ID_TAG", "ID"}, {"LIST_TAG", "PLAYID"}, {"ORDER_TAG", "ORDER"}};
    // ASSERT_EQ cannot be used in a function that returns a value, so the tests check the table
    // pointers themselves.
    EXPECT_EQ(Table::Create(folder + "ENTRIES.DBF", fields, tags, tables.entries), kOk);
    // id, track, playlist, order
    const int rows[][4] = {{1, 1, 5, 3}, {2, 2, 5, 1}, {3, 9, 5, 2}, {4, 3, 7, 1}, {5, 1, 5, 1}};
    // Values are assigned by position, so each row must keep the order of the field list. Track 9
    // has no song, and entries 2, 4 and 5 tie on order 1.
    for (const auto& row : rows) {
        tables.entries->AppendStart();
        for (int f = 0; f < 4; ++f)
            tables.entries->FieldAt(f)->AssignLong(row[f]);
        tables.entries->Append();
    }
    return tables;
}

// Whoever passes songs must pass songIds too; it gets -1 where the slave has no matching record.
std::vector<int> Walk(Relation& relation, Table& entries, Table* songs = nullptr,
                      std::vector<int>* songIds = nullptr)
{
    std::vector<int> ids;
    for (int at = relation.Top(); at == kOk; at = relation.Skip(1)) {
        ids.push_back(static_cast<int>(entries.GetField("ID")->Long()));
        if (songs)
            songIds->push_back(songs->Eof() ? -1 : static_cast<int>(songs->GetField("ID")->Long()));
    }
    return ids;
}

TEST(Relation, QuerySortAndSlaves)
{
    Entries tables = MakeEntries(TestFolder());
    ASSERT_TRUE(tables.entries && tables.songs);
    Relation relation(*tables.entries);
    ASSERT_EQ(relation.AddSlave(*tables.songs, "TRACKID", *tables.songs->GetTag("ID_TAG")), kOk);
    ASSERT_EQ(relation.SetSort("ORDER"), kOk);
    ASSERT_EQ(relation.SetQuery("PLAYID = 5"), kOk);
    std::vector<int> songIds;
    // By ORDER, ties in record order; the slave follows, blank for a missing song.
    EXPECT_EQ(Walk(relation, *tables.entries, tables.songs.get(), &songIds),
              (std::vector<int>{2, 5, 3, 1}));
    EXPECT_EQ(songIds, (std::vector<int>{2, 1, -1, 1}));
    EXPECT_EQ(relation.Skip(1), kEof);

    ASSERT_EQ(relation.SetQuery("TRACKID = 1"), kOk); // no tag on TRACKID: a pass
    EXPECT_EQ(Walk(relation, *tables.entries), (std::vector<int>{5, 1}));
    ASSERT_EQ(relation.SetQuery(""), kOk);
    // Without a query entry 4 joins the ties on order 1, between 2 and 5 by record number.
    EXPECT_EQ(Walk(relation, *tables.entries), (std::vector<int>{2, 4, 5, 3, 1}));
    ASSERT_EQ(relation.Bottom(), kOk);
    EXPECT_EQ(tables.entries->GetField("ID")->Long(), 1);
    EXPECT_EQ(relation.SetQuery("NOPE = 1"), kErrExpression);
}

TEST(Relation, ChangesDuringAWalkVisitEachRecordOnce)
{
    Entries tables = MakeEntries(TestFolder());
    ASSERT_TRUE(tables.entries && tables.songs);
    Relation relation(*tables.entries);
    relation.SetSort("ORDER");
    relation.SetQuery("PLAYID = 5");
    std::vector<int> visited;
    for (int at = relation.Top(); at == kOk; at = relation.Skip(1)) {
        visited.push_back(static_cast<int>(tables.entries->GetField("ID")->Long()));
        // Entry 2 goes from order 1 to 11, behind entry 1 at 3, yet the walk must not meet it a
        // second time.
        tables.entries->GetField("ORDER")->AssignLong(tables.entries->GetField("ORDER")->Long() +
                                                      10);
        if (visited.size() == 1) {
            tables.entries->Delete();
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 5, 3, 1}));
    tables.entries->Pack();
    // The new orders 11, 12 and 13 keep entries 5, 3 and 1 in sequence; entry 2 went with the
    // pack.
    EXPECT_EQ(Walk(relation, *tables.entries), (std::vector<int>{5, 3, 1}));
}

} // namespace

/*
 * Checks a table through its public calls: creating, appending, assigning fields, walking and
 * seeking by tag, deleting, packing and reopening. Most tests fill a new songs table with AddSong,
 * select a tag or none, and compare the ids a walk gives with a list worked out by hand. Where the
 * file itself matters, the table is closed and opened again, so the values read come from disk.
 * Walks and seeks depend on the tag selected last, so the SelectTag calls cannot be moved freely.
 */
#include "tests/kits/xbase/Fixture.h"

#include "kits/xbase/Status.h"

#include <algorithm>

using namespace xbase;
using namespace xbasetest;

namespace {

TEST(Table, CreateAppendReopenReadsEveryField)
{
    std::string path = TestFolder() + "SONGS.DBF";
    {
        auto table = CreateSongs(path);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->LockAll(), kOk);
        ASSERT_EQ(AddSong(*table, 1, "Help!", "Beatles", 3), kOk);
        // Record 1 is still current after AddSong, so the memo and the length go to it. No call
        // writes them explicitly; they must survive the append of record 2, as the reads after the
        // reopen show.
        table->GetField("NOTES")->MemoAssign(std::string(5000, 'x') + "end");
        table->GetField("LENGTH")->AssignLong(123456);
        ASSERT_EQ(AddSong(*table, 2, "Yesterday", "Beatles", 12), kOk);
        ASSERT_EQ(table->Unlock(), kOk);
        ASSERT_EQ(table->Close(), kOk);
    }
    auto table = OpenSongs(path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RecordCount(), 2u);
    ASSERT_EQ(table->Top(), kOk);
    EXPECT_EQ(table->GetField("TITLE")->Str(), "Help!");
    EXPECT_EQ(table->GetField("ID")->Str(), "     1"); // numbers keep their leading blanks
    EXPECT_EQ(table->GetField("ID")->Long(), 1);
    EXPECT_EQ(table->GetField("LENGTH")->Long(), 123456);
    EXPECT_EQ(table->GetField("NOTES")->MemoStr(), std::string(5000, 'x') + "end");
    ASSERT_EQ(table->Skip(1), kOk);
    EXPECT_EQ(table->GetField("NUM")->Long(), 12);
    // Record 2 was given no memo, so it must read as empty and not show the text of record 1.
    EXPECT_EQ(table->GetField("NOTES")->MemoStr(), "");
    EXPECT_EQ(table->Skip(1), kEof);
    EXPECT_TRUE(table->Eof());
}

TEST(Table, AssignmentRules)
{
    auto table = CreateSongs(TestFolder() + "SONGS.DBF");
    ASSERT_TRUE(table);
    ASSERT_EQ(AddSong(*table, 1, "", ""), kOk);
    Field* title = table->GetField("TITLE");
    EXPECT_EQ(title->Assign(std::string(50, 'a')), kOk);
    EXPECT_EQ(title->Str(), std::string(40, 'a')); // cut to the width
    Field* num = table->GetField("NUM");
    // NUM is two characters wide and 100 needs three. The field is overwritten even though the
    // call reports an error, so the old value is lost.
    EXPECT_EQ(num->AssignLong(100), kErrOverflow); // too wide: asterisks, read as 0
    EXPECT_EQ(num->Str(), "**");
    EXPECT_EQ(num->Long(), 0);
    EXPECT_EQ(num->Assign(" 7 "), kOk);
    // Blanks around the digit are dropped and the number is set to the right of the two-character
    // field.
    EXPECT_EQ(num->Str(), " 7");
    EXPECT_EQ(num->Assign(""), kOk);
    EXPECT_EQ(num->Long(), 0);
    // A blank number gives an empty text, without the leading blanks other numbers keep. Long
    // gives 0 for it, so only Str tells a blank from a zero.
    EXPECT_EQ(num->Str(), "");
    EXPECT_EQ(table->GetField("LENGTH")->AssignLong(-42), kOk);
    EXPECT_EQ(table->GetField("LENGTH")->Long(), -42);
}

TEST(Table, OrdersFollowKeyChanges)
{
    auto table = CreateSongs(TestFolder() + "SONGS.DBF");
    ASSERT_TRUE(table);
    AddSong(*table, 1, "b", "x");
    AddSong(*table, 2, "A", "x");
    AddSong(*table, 3, "c", "x");
    AddSong(*table, 4, "a", "x");
    table->SelectTag(table->GetTag("TITLE_TAG"));
    EXPECT_EQ(IdsInOrder(*table),
              (std::vector<int>{2, 4, 1, 3})); // upper-cased, ties in record order

    // Changing the key of the current record moves it; the walk goes on from
    // its new place.
    ASSERT_EQ(table->Top(), kOk);
    // The key goes from A to Z, the last in the order, so the next Skip finds nothing behind it,
    // although three records stood after this one before the change.
    table->GetField("TITLE")->Assign("z");
    ASSERT_EQ(table->Skip(1), kEof);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{4, 1, 3, 2}));

    // With no tag selected the walk goes by record number, which the key change did not touch.
    table->SelectTag(nullptr);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(table->Bottom(), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 4);
    EXPECT_EQ(table->Skip(-1), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 3);
}

TEST(Table, Seeks)
{
    auto table = CreateSongs(TestFolder() + "SONGS.DBF");
    ASSERT_TRUE(table);
    AddSong(*table, 10, "Rock Ballads", "a", 1);
    AddSong(*table, 20, "Rock", "b", 2);
    AddSong(*table, 30, "Rock", "b", 3);
    AddSong(*table, 40, "Zed", "c", 4);

    EXPECT_EQ(table->Seek("x"), kErrNoTag);
    table->SelectTag(table->GetTag("ID_TAG"));
    EXPECT_EQ(table->SeekDouble(30), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 30);
    // No record has id 25, so the seek stops at the next higher key, 30, and says so with kAfter.
    // 99 lies above every key, which gives kEof instead.
    EXPECT_EQ(table->SeekDouble(25), kAfter);
    EXPECT_EQ(table->GetField("ID")->Long(), 30);
    EXPECT_EQ(table->SeekDouble(99), kEof);
    // ID_TAG has a numeric key, so a text seek is refused just as if no tag were selected.
    EXPECT_EQ(table->Seek("1"), kErrNoTag);

    table->SelectTag(table->GetTag("TITLE_TAG"));
    // A text seek matches a prefix of the key; padding the name to its
    // field's width matches the whole name only.
    EXPECT_EQ(table->Seek("ROCK"), kOk);
    // Three titles begin with ROCK. A blank sorts before B, so the two plain "Rock" records come
    // ahead of "Rock Ballads", and record order puts 20 before 30.
    EXPECT_EQ(table->GetField("ID")->Long(), 20);
    // 12 characters and 28 blanks make up the 40 of the TITLE field; the 4 and 36 below do the
    // same.
    std::string whole = std::string("ROCK BALLADS") + std::string(28, ' ');
    EXPECT_EQ(table->Seek(whole), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 10);
    std::string padded = std::string("ROCK") + std::string(36, ' ');
    EXPECT_EQ(table->Seek(padded), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 20);
    EXPECT_EQ(table->SeekNext(padded), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 30);
    // Both exact matches are used up, so SeekNext moves to the next key, "ROCK BALLADS", and
    // reports that it does not match.
    EXPECT_EQ(table->SeekNext(padded), kAfter);
    EXPECT_EQ(table->GetField("ID")->Long(), 10);
    // ROCKZ sorts after every ROCK title but before ZED, so a later record exists. ZZ sorts after
    // ZED, the last key.
    EXPECT_EQ(table->Seek("ROCKZ"), kAfter);
    EXPECT_EQ(table->Seek("ZZ"), kEof);

    table->SelectTag(table->GetTag("ARTIST_NUM_TAG"));
    // The key joins the upper-cased artist, padded to 30 characters, and the number in two, so the
    // 3 needs its leading blank.
    EXPECT_EQ(table->Seek("B" + std::string(29, ' ') + " 3"), kOk);
    EXPECT_EQ(table->GetField("ID")->Long(), 30);
}

TEST(Table, DeletedRecordsStayUntilPackAndNeverReturn)
{
    std::string path = TestFolder() + "SONGS.DBF";
    auto table = CreateSongs(path);
    ASSERT_TRUE(table);
    for (int id = 1; id <= 5; ++id)
        AddSong(*table, id, "t" + std::to_string(id), "a");
    table->SelectTag(table->GetTag("ID_TAG"));
    ASSERT_EQ(table->SeekDouble(2), kOk);
    ASSERT_EQ(table->Delete(), kOk);
    ASSERT_EQ(table->SeekDouble(4), kOk);
    ASSERT_EQ(table->Delete(), kOk);
    // Deleting only marks the records: the walk still meets 2 and 4 until the pack.
    EXPECT_EQ(IdsInOrder(*table).size(), 5u);
    ASSERT_EQ(table->Pack(), kOk);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{1, 3, 5}));
    table->SelectTag(nullptr);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(table->RecordCount(), 3u);
    ASSERT_EQ(table->Close(), kOk);

    table = OpenSongs(path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RecordCount(), 3u);
    EXPECT_EQ(IdsInOrder(*table), (std::vector<int>{1, 3, 5}));
}

// A pack of many records sweeps the orders instead of erasing keys one by
// one; every order must lose exactly the packed records either way.
TEST(Table, PackOfManyRecordsLeavesEveryOrderWhole)
{
    std::string path = TestFolder() + "SONGS.DBF";
    auto table = CreateSongs(path);
    ASSERT_TRUE(table);
    constexpr int kSongs = 600;
    ASSERT_EQ(table->LockAll(), kOk);
    // Only 37 titles and 11 artists are shared out among 600 records, so many keys are equal and
    // the pack must drop the entries of the right records among them.
    for (int id = 1; id <= kSongs; ++id)
        AddSong(*table, id, "t" + std::to_string(id % 37), "a" + std::to_string(id % 11), id % 50);
    ASSERT_EQ(table->Unlock(), kOk);
    std::vector<int> kept;
    table->SelectTag(table->GetTag("ID_TAG"));
    for (int id = 1; id <= kSongs; ++id) {
        ASSERT_EQ(table->SeekDouble(id), kOk);
        // 301 is no multiple of 3, so it is deleted here but still added to kept below, and is
        // taken out after the loop. With 300 recalled, 200 records are deleted and 400 stay.
        if (id % 3 == 0 || id == 301) {
            ASSERT_EQ(table->Delete(), kOk);
        }
        if (id == 300) {
            ASSERT_EQ(table->Recall(), kOk); // deleted above, then taken back
        }
        if (id % 3 != 0 || id == 300)
            kept.push_back(id);
    }
    kept.erase(std::find(kept.begin(), kept.end(), 301));
    ASSERT_EQ(table->Pack(), kOk);
    for (int tag = 0; tag < table->TagCount(); ++tag) {
        table->SelectTag(table->TagAt(tag));
        std::vector<int> ids = IdsInOrder(*table);
        // Each tag sorts the ids its own way, so only the set is compared; an id missing or met
        // twice still fails.
        EXPECT_TRUE(std::is_permutation(ids.begin(), ids.end(), kept.begin(), kept.end()))
            << table->TagAt(tag)->Name();
        EXPECT_EQ(table->TagAt(tag)->Size(), kept.size());
    }
    table->SelectTag(table->GetTag("ID_TAG"));
    EXPECT_EQ(IdsInOrder(*table), kept);
    // Record 3 is packed away, so the seek lands on 4.
    EXPECT_EQ(table->SeekDouble(3), kAfter);
    ASSERT_EQ(table->Close(), kOk);
    table = OpenSongs(path);
    ASSERT_TRUE(table);
    table->SelectTag(table->GetTag("ID_TAG"));
    EXPECT_EQ(IdsInOrder(*table), kept);
}

TEST(Table, CreateNeverReplacesAnExistingTable)
{
    std::string path = TestFolder() + "SONGS.DBF";
    auto table = CreateSongs(path);
    ASSERT_TRUE(table);
    AddSong(*table, 1, "keep", "me");
    ASSERT_EQ(table->Close(), kOk);
    std::unique_ptr<Table> second;
    // The first table is already closed, so the file on disk alone must bring the refusal. Opening
    // it afterwards shows that its record is still there.
    EXPECT_EQ(Table::Create(path, SongFields(), SongTags(), second), kErrExists);
    table = OpenSongs(path);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RecordCount(), 1u);
}

TEST(Table, BadDefinitionsAreRefusedBeforeAnyFileIsMade)
{
    std::string folder = TestFolder();
    // One bad definition and the status it must give. Faults in the fields or tag names give
    // kErrArgument, and faults in a key expression give kErrExpression.
    struct Case
    {
        const char* why;
        FieldList fields;
        TagList tags;
        int expected;
    };
    const Case cases[] = {
        {"no fields", {}, {}, kErrArgument},
        {"duplicate field", {{"A", 'C', 1, 0}, {"a", 'C', 1, 0}}, {}, kErrArgument},
        {"name too long", {{"ABCDEFGHIJK", 'C', 1, 0}}, {}, kErrArgument},
        {"memo of wrong width", {{"M", 'M', 4, 0}}, {}, kErrArgument},
        {"unknown type", {{"A", 'X', 1, 0}}, {}, kErrArgument},
        {"unknown field in key", {{"A", 'C', 1, 0}}, {{"T", "B"}}, kErrExpression},
        {"key too long", {{"A", 'C', 200, 0}, {"B", 'C', 50, 0}}, {{"T", "A + B"}}, kErrExpression},
        {"mixed types", {{"A", 'C', 1, 0}, {"N", 'N', 2, 0}}, {{"T", "A + N"}}, kErrExpression},
        {"logical key", {{"N", 'N', 2, 0}}, {{"T", "N = 1"}}, kErrExpression},
        {"duplicate tag", {{"N", 'N', 2, 0}}, {{"T", "N"}, {"t", "N"}}, kErrArgument},
    };
    for (const Case& c : cases) {
        // All cases share one path, so a file left behind by one would also fail the check of the
        // next.
        std::string path = folder + "BAD.DBF";
        std::unique_ptr<Table> table;
        EXPECT_EQ(Table::Create(path, c.fields, c.tags, table), c.expected) << c.why;
        EXPECT_FALSE(FileExists(path)) << c.why;
    }
}

TEST(Table, TagNamesAreCutAndKeptUnique)
{
    FieldList fields = {{"A", 'C', 5, 0}};
    TagList tags = {{"ALBUMTITLE_TAG", "A"}, {"ALBUMTITLE_TAG2", "UPPER(A)"}, {"SHORT", "A"}};
    std::unique_ptr<Table> table;
    ASSERT_EQ(Table::Create(TestFolder() + "T.DBF", fields, tags, table), kOk);
    EXPECT_EQ(table->TagAt(0)->DiskName(), "ALBUMTITLE");
    // Both long names cut to ten characters give ALBUMTITLE, so the second has its last letter
    // replaced by a digit to stay unique.
    EXPECT_EQ(table->TagAt(1)->DiskName(), "ALBUMTITL1");
    EXPECT_EQ(table->TagAt(2)->DiskName(), "SHORT");
    // Lookup goes by the full name, in either case, and not by the cut name on disk.
    EXPECT_EQ(table->GetTag("albumtitle_tag2"), table->TagAt(1));
}

} // namespace

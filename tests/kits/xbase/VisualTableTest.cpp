/*
 * Builds a small Visual FoxPro table and its memo file byte by byte, then works on them through
 * Table. WriteVisualTable puts both files in the test's folder, and the test opens them, reads,
 * replaces a memo and appends a record. It then closes and reopens the table, so the last checks
 * see what reached the disk.
 */
#include "tests/kits/xbase/Fixture.h"

#include <cstdio>

using namespace xbase;
using namespace xbasetest;

namespace {

// Stores four bytes in place, low byte first, or high byte first when big is set. The string must
// already reach at + 4, because nothing here grows it. Value 9 with big set gives 00 00 00 09.
void Put32(std::string& data, std::size_t at, std::uint32_t value, bool big = false)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(value >> (8 * (big ? 3 - i : i)));
}

// A table as Visual FoxPro writes it: version 0x30, the 263-byte back link
// after the fields, memo references as 4-byte block numbers.
void WriteVisualTable(const std::string& folder)
{
    // The sum is 392, or 0x188, so header bytes 8 and 9 become 0x88 and 0x01.
    const int headerLength = 32 + 3 * 32 + 1 + 263;
    // The leading 1 is the deletion flag, written as a space at the start of each record.
    const int recordLength = 1 + 6 + 12 + 4;
    std::string dbf(headerLength, '\0');
    dbf[0] = 0x30;
    dbf[1] = 125, dbf[2] = 1, dbf[3] = 2;
    Put32(dbf, 4, 2);
    dbf[8] = static_cast<char>(headerLength & 0xFF), dbf[9] = static_cast<char>(headerLength >> 8);
    dbf[10] = recordLength;
    struct
    {
        const char* name;
        char type;
        int width;
        int offset;
    } fields[] = {{"ID", 'N', 6, 1}, {"NAME", 'C', 12, 7}, {"NOTE", 'M', 4, 19}};
    for (int f = 0; f < 3; ++f) {
        std::size_t at = 32 + 32 * f;
        // The limit of 11 leaves room for ten characters and the terminator, which keeps the name
        // clear of the type byte at offset 11.
        std::snprintf(&dbf[at], 11, "%s", fields[f].name);
        dbf[at + 11] = fields[f].type;
        Put32(dbf, at + 12, fields[f].offset);
        dbf[at + 16] = static_cast<char>(fields[f].width);
    }
    dbf[32 + 3 * 32] = 0x0D;
    std::string records = std::string(" ") + "     1" + "first       " + std::string(4, '\0') +
                          std::string(" ") + "     2" + "second      " + std::string(4, '\0');
    // Offset 19 is the first record's NOTE, after 1 + 6 + 12 bytes. Block 8 of 64 bytes begins at
    // 512, where the memo is placed below; the second record keeps block 0 and has no memo.
    Put32(records, 19, 8);
    dbf += records + "\x1A";
    std::string fpt(512 + 64, '\0');
    // The next free block is 9, since the file ends at 576 = 9 * 64. Memo file numbers are stored
    // high byte first, unlike those in the table.
    Put32(fpt, 0, 9, true);
    fpt[7] = 64;
    Put32(fpt, 512, 1, true);
    Put32(fpt, 516, 5, true);
    fpt.replace(520, 5, "hello");
    for (auto [name, data] : {std::pair{"VISUAL.DBF", &dbf}, std::pair{"VISUAL.FPT", &fpt}}) {
        FILE* file = std::fopen((folder + name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(data->data(), 1, data->size(), file);
        std::fclose(file);
    }
}

TEST(VisualTable, ReadsAndWritesItsOwnForm)
{
    std::string folder = TestFolder();
    WriteVisualTable(folder);
    TagList tags = {{"ID_TAG", "ID"}, {"NAME_TAG", "UPPER(NAME)"}};
    std::unique_ptr<Table> table;
    ASSERT_EQ(Table::Open(folder + "VISUAL.DBF", tags, table), kOk);
    // In this order FIRST sorts before SECOND, so Top lands on the record with a memo and Skip on
    // the one without.
    table->SelectTag(table->GetTag("NAME_TAG"));
    ASSERT_EQ(table->Top(), kOk);
    EXPECT_EQ(table->GetField("NAME")->Str(), "first");
    EXPECT_EQ(table->GetField("NOTE")->MemoStr(), "hello");
    ASSERT_EQ(table->Skip(1), kOk);
    EXPECT_EQ(table->GetField("NOTE")->MemoStr(), "");
    ASSERT_EQ(table->GetField("NOTE")->MemoAssign("a longer memo than the block"), kOk);
    table->AppendStart();
    table->GetField("ID")->AssignLong(3);
    table->GetField("NAME")->Assign("third");
    table->GetField("NOTE")->MemoAssign("three");
    ASSERT_EQ(table->Append(), kOk);
    ASSERT_EQ(table->Close(), kOk);

    ASSERT_EQ(Table::Open(folder + "VISUAL.DBF", tags, table), kOk);
    EXPECT_EQ(table->Layout().version, 0x30);
    table->SelectTag(table->GetTag("ID_TAG"));
    ASSERT_EQ(table->SeekDouble(2), kOk);
    EXPECT_EQ(table->GetField("NOTE")->MemoStr(), "a longer memo than the block");
    ASSERT_EQ(table->SeekDouble(3), kOk);
    EXPECT_EQ(table->GetField("NOTE")->MemoStr(), "three");
}

} // namespace

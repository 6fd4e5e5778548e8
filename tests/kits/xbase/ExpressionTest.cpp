/*
 * Checks the expressions that make up index keys and filters, and the byte keys that numbers are
 * turned into. An Expression is first parsed against a list of fields with their offsets, which
 * settles its type and width; it is then evaluated on the raw bytes of a record. The key tests
 * need no record and check only how keys compare.
 */
#include "kits/xbase/Expression.h"
#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"

#include <gtest/gtest.h>

using namespace xbase;

namespace {

struct Record
{
    // Each field carries its offset into data, so the two must be laid out alike.
    std::vector<FieldInfo> fields;
    std::string data;
};

// TITLE C10 "Help!", ARTIST C8 "beatles", NUM N2 " 3", ID N6 blank.
Record Sample()
{
    Record record;
    // Offsets start at 1 because byte 0 is the record's own flag, blank here. Each is the one
    // before plus its width: 1 + 10 = 11, 11 + 8 = 19, 19 + 2 = 21.
    record.fields = {{{"TITLE", 'C', 10, 0}, 1},
                     {{"ARTIST", 'C', 8, 0}, 11},
                     {{"NUM", 'N', 2, 0}, 19},
                     {{"ID", 'N', 6, 0}, 21}};
    record.data = std::string(" ") + "Help!     " + "beatles " + " 3" + "      ";
    return record;
}

TEST(Expression, TextResultsAndWidths)
{
    Record record = Sample();
    struct Case
    {
        const char* text;
        const char* value;
        int width;
    };
    // Text keeps its trailing blanks, so title + artist is 10 + 8 = 18 wide. Names match in either
    // case, a blank number reads as 0, and STR without a width gives 10.
    const Case cases[] = {
        {"TITLE", "Help!     ", 10},
        {"upper(title + artist)", "HELP!     BEATLES ", 18},
        {"UPPER(ARTIST) + STR(NUM,2,0)", "BEATLES  3", 10},
        {"STR(ID,6,0) + STR(NUM,2,0)", "     0 3", 8},
        {"STR(NUM)", "         3", 10},
        {"STR(NUM,5,1)", "  3.0", 5},
        {"'x' + \"y\"", "xy", 2},
        {"(ARTIST)", "beatles ", 8},
    };
    for (const Case& c : cases) {
        Expression expression;
        ASSERT_EQ(expression.Parse(c.text, record.fields), kOk) << c.text;
        EXPECT_EQ(expression.GetType(), Expression::Type::kChar) << c.text;
        EXPECT_EQ(expression.EvalChar(record.data.data()), c.value) << c.text;
        EXPECT_EQ(expression.Width(), c.width) << c.text;
    }
}

TEST(Expression, NumbersAndFilters)
{
    Record record = Sample();
    Expression number;
    ASSERT_EQ(number.Parse("NUM + 10", record.fields), kOk);
    EXPECT_EQ(number.EvalNumber(record.data.data()), 13);
    EXPECT_EQ(number.SimpleField(), -1);

    struct Case
    {
        const char* text;
        bool value;
    };
    // The blank ID counts as 0, and 'beatles' equals the eight-byte field because the trailing
    // blank doesn't matter.
    const Case filters[] = {
        {"NUM = 3", true},
        {"NUM = 4", false},
        {"3 = NUM", true},
        {"ID = 0", true},
        {"NUM <> 3", false},
        {"ARTIST = 'beatles'", true},
        {"NUM = 3 .AND. ID = 1", false},
        {"NUM = 3 .OR. ID = 1", true},
        {".NOT. NUM = 3", false},
    };
    for (const Case& c : filters) {
        Expression filter;
        ASSERT_EQ(filter.Parse(c.text, record.fields), kOk) << c.text;
        EXPECT_EQ(filter.EvalLogical(record.data.data()), c.value) << c.text;
    }
    Expression simple;
    ASSERT_EQ(simple.Parse("PLAYID = 5", {{{"PLAYID", 'N', 6, 0}, 1}}), kOk);
    // Starts at -1 so that the expected index 0 can only come from the call.
    int field = -1;
    double value = 0;
    EXPECT_TRUE(simple.IsFieldEqualsNumber(field, value));
    EXPECT_EQ(field, 0);
    EXPECT_EQ(value, 5);
}

TEST(Expression, BadTextsAreRefused)
{
    Record record = Sample();
    // Besides broken syntax, the list has operands of the wrong type, an unknown field and
    // function, and STR widths of 0 and 300.
    for (const char* text :
         {"", "NOPE", "TITLE +", "UPPER(NUM)", "STR(TITLE)", "TITLE + NUM", "(TITLE",
          "LOWER(TITLE)", "'open", "STR(NUM,0)", "STR(NUM,300)", "TITLE TITLE",
          // One text nested too deep, on two lines.
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
          "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((TITLE"
          "))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))"}) {
        Expression expression;
        EXPECT_EQ(expression.Parse(text, record.fields), kErrExpression) << text;
    }
}

TEST(Key, NumericKeysSortAsBytes)
{
    // Must stay in ascending order, since each value is compared with the next. Plain double bytes
    // would fail here: high byte first, -1 starts with 0xBF and 1 with 0x3F.
    const double values[] = {-1e9, -2.5, -1, 0, 0.5, 1, 2, 10, 999999, 1e12};
    for (std::size_t i = 0; i + 1 < std::size(values); ++i) {
        EXPECT_LT(NumericKey(values[i]), NumericKey(values[i + 1])) << values[i];
        EXPECT_EQ(NumericKeyValue(NumericKey(values[i])), values[i]);
    }
    // The two zeros are equal as numbers but differ in the sign bit, so they must be brought to
    // one key.
    EXPECT_EQ(NumericKey(-0.0), NumericKey(0.0));
    // The shorter key compares as if filled up with blanks (0x20): '!' is 0x21 and sorts above
    // them, 0x01 below.
    EXPECT_EQ(CompareKeys("AB", "AB  "), 0);
    EXPECT_LT(CompareKeys("AB", "AB!"), 0);
    EXPECT_GT(CompareKeys(std::string("AB\x01", 3), "AB"), -2);
    EXPECT_LT(CompareKeys(std::string("AB\x01", 3), "AB"), 0); // below the blank padding
}

} // namespace

#include "common/DynString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(DynString, EmptyStringsShareOneTextUntilAssigned)
{
    CDynString constructed;
    CDynString fromNull(static_cast<const char*>(nullptr));
    CDynString fromEmpty("");
    EXPECT_EQ(constructed.GetText(), kEmptyDynString.GetText());
    EXPECT_EQ(fromNull.GetText(), kEmptyDynString.GetText());
    EXPECT_EQ(fromEmpty.GetText(), kEmptyDynString.GetText());
    EXPECT_FALSE(constructed.OwnsBuffer());

    // Assigning an empty text gives the string a two-byte buffer of its own.
    constructed = "";
    EXPECT_TRUE(constructed.OwnsBuffer());
    EXPECT_EQ(constructed.GetLength(), 0);
    EXPECT_EQ(constructed.GetCapacity(), 1);
    EXPECT_NE(constructed.GetText(), kEmptyDynString.GetText());

    constructed.Empty();
    EXPECT_EQ(constructed.GetText(), kEmptyDynString.GetText());
    EXPECT_EQ(kEmptyDynString.GetText()[0], '\0');
}

TEST(DynString, CopiesAreDeepAndExactlySized)
{
    CDynString original("hello");
    EXPECT_EQ(original.GetCapacity(), 5);
    CDynString copy(original);
    copy += '!';
    EXPECT_STREQ(original.GetText(), "hello");
    EXPECT_STREQ(copy.GetText(), "hello!");
    EXPECT_EQ(copy.GetCapacity(), 6); // grows to the exact size

    const CDynString sum = original + " " + copy;
    EXPECT_STREQ(sum.GetText(), "hello hello!");
    EXPECT_EQ(sum.GetCapacity(), sum.GetLength());
    EXPECT_STREQ(("<" + original).GetText(), "<hello");
    EXPECT_EQ((CDynString() + CDynString()).GetText(), kEmptyDynString.GetText());
    EXPECT_STREQ((original + static_cast<const char*>(nullptr)).GetText(), "hello");
}

TEST(DynString, AssignmentFromItsOwnTextKeepsIt)
{
    CDynString text("abcdef");
    text = text;
    EXPECT_STREQ(text.GetText(), "abcdef");
    text = text.GetText() + 2; // a source inside the string's own buffer
    EXPECT_STREQ(text.GetText(), "cdef");
    CDynString longer("xy");
    longer = "a much longer text than before";
    longer = longer.GetText() + 2;
    EXPECT_STREQ(longer.GetText(), "much longer text than before");
}

TEST(DynString, AppendingAZeroByteCountsIt)
{
    CDynString text("ab");
    text += '\0';
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_STREQ(text.GetText(), "ab");
    text += static_cast<const char*>(nullptr);
    text += CDynString("c");
    EXPECT_EQ(text.GetLength(), 4);
    EXPECT_EQ(text.GetAt(3), 'c');
}

TEST(DynString, Pieces)
{
    const CDynString abc("abc");
    struct Case
    {
        CDynString piece;
        const char* expected;
    } cases[] = {
        {abc.Left(10), "abc"}, {abc.Left(0), ""},      {abc.Left(2), "ab"}, {abc.Right(2), "bc"},
        {abc.Right(9), "abc"}, {abc.Mid(5), ""},       {abc.Mid(3), ""},    {abc.Mid(1), "bc"},
        {abc.Mid(1, 1), "b"},  {abc.Mid(1, 99), "bc"}, {abc.Mid(0, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.piece.GetText(), c.expected);
}

TEST(DynString, Searching)
{
    const CDynString text("a/b/c");
    EXPECT_EQ(text.Find('/'), 1);
    EXPECT_EQ(text.ReverseFind('/'), 3);
    EXPECT_EQ(text.Find('x'), -1);
    EXPECT_EQ(text.Find("b/c"), 2);
    EXPECT_EQ(text.Find("c/"), -1);
}

struct FieldCase
{
    const char* text;
    char separator;
    std::vector<std::string> fields; // 1, 2, ...; one more number gives ""
};

TEST(DynString, NthFieldInTurnAndInAnyOrder)
{
    const FieldCase cases[] = {
        {"a,,b", ',', {"a", "", "b"}},   {",b", ',', {"", "b"}},
        {"a,", ',', {"a", ""}},          {"", ',', {""}},
        {"x;y;z", ';', {"x", "y", "z"}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.text);
        const CDynString text(c.text);
        const unsigned count = static_cast<unsigned>(c.fields.size());
        for (unsigned n = 1; n <= count; ++n)
            EXPECT_EQ(text.NthField(c.separator, n).GetText(), c.fields[n - 1])
                << "in turn, field " << n;
        EXPECT_STREQ(text.NthField(c.separator, count + 1).GetText(), "");
        EXPECT_STREQ(text.NthField(c.separator, count + 2).GetText(), "");
        for (unsigned n = count; n >= 1; --n)
            EXPECT_EQ(text.NthField(c.separator, n).GetText(), c.fields[n - 1])
                << "backwards, field " << n;
        for (unsigned n = 1; n <= count; n += 2)
            EXPECT_EQ(text.NthField(c.separator, n).GetText(), c.fields[n - 1])
                << "skipping, field " << n;
    }
    // Field 0 is served as field 1.
    EXPECT_STREQ(CDynString("p:q").NthField(':', 0).GetText(), "p");
}

TEST(DynString, NthFieldWorksOnTheNewTextAfterAChange)
{
    CDynString text("one two three");
    EXPECT_STREQ(text.NthField(' ', 1).GetText(), "one");
    text = "red green";
    EXPECT_STREQ(text.NthField(' ', 2).GetText(), "green");
    text += " blue";
    EXPECT_STREQ(text.NthField(' ', 3).GetText(), "blue");
    text.MakeLower();
    EXPECT_STREQ(text.NthField(' ', 4).GetText(), "");
    CDynString copy(text); // a copy starts without a cursor
    EXPECT_STREQ(copy.NthField(' ', 2).GetText(), "green");
}

TEST(DynString, ReplaceCases)
{
    struct Case
    {
        const char* text;
        const char* searched;
        const char* replacement;
        bool all;
        bool replaced;
        const char* expected;
    } cases[] = {
        {"a b c", " ", "%20", true, true, "a%20b%20c"},
        {"a b c", " ", "%20", false, true, "a%20b c"},
        {"abc", "x", "y", true, false, "abc"},
        {"abc", nullptr, "y", true, false, "abc"},
        {"abc", "b", nullptr, true, false, "abc"},
        {"abc", "b", "", true, true, "ac"},
        // A replacement holding the searched text ends, each occurrence once.
        {"a.b", ".", "..", true, true, "a..b"},
        {"xx", "x", "xx", true, true, "xxxx"},
        // An empty searched text replaces nothing.
        {"abc", "", "z", true, false, "abc"},
        // Each step would build the searched text up again ("aab" -> "abbaa"
        // -> ...) if the search started over from the front.
        {"aab", "ab", "bbaa", true, true, "abbaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDynString text(c.text);
        EXPECT_EQ(text.Replace(c.searched, c.replacement, c.all), c.replaced);
        EXPECT_STREQ(text.GetText(), c.expected);
    }
}

TEST(DynString, ReplaceTakesTextsFromItself)
{
    CDynString text("ab");
    EXPECT_TRUE(text.Replace(text.GetText() + 1, text.GetText(), true));
    EXPECT_STREQ(text.GetText(), "aab");
}

TEST(DynString, FormatKeepsAtLeast512AndGrowsForLonger)
{
    CDynString text;
    text.Format("%d-%s", 42, "x");
    EXPECT_STREQ(text.GetText(), "42-x");
    EXPECT_GE(text.GetCapacity(), 512);

    const std::string longText(2000, 'q');
    text.Format("[%s]", longText.c_str());
    EXPECT_EQ(text.GetLength(), 2002);
    EXPECT_EQ(std::string(text.GetText()), "[" + longText + "]");

    // An argument that points into the string itself survives the growth.
    CDynString self(std::string(600, 'w').c_str());
    self.Format("%s%s", self.GetText(), self.GetText());
    EXPECT_EQ(std::string(self.GetText()), std::string(1200, 'w'));
}

TEST(DynString, AppendLongAndMakeLower)
{
    CDynString text("n=");
    text.AppendLong(-2147483647L - 1);
    EXPECT_STREQ(text.GetText(), "n=-2147483648");
    CDynString mixed("MiXeD Case 42");
    mixed.MakeLower();
    EXPECT_STREQ(mixed.GetText(), "mixed case 42");
}

TEST(DynString, GetBufferKeepsTheTextAndReleaseSetsTheLength)
{
    CDynString text("abc");
    char* buffer = text.GetBuffer(10);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(text.GetLength(), 3);
    EXPECT_GE(text.GetCapacity(), 10);
    std::memcpy(buffer + 3, "defgh", 6);
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 8);
    text.GetBuffer(0);
    text.ReleaseBuffer(2);
    EXPECT_STREQ(text.GetText(), "ab");
}

TEST(DynString, MovedFromStringIsEmpty)
{
    CDynString source("moving");
    CDynString target(std::move(source));
    EXPECT_STREQ(target.GetText(), "moving");
    // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move): defined here
    EXPECT_EQ(source.GetLength(), 0);
    source = std::move(target);
    EXPECT_STREQ(source.GetText(), "moving");
}

} // namespace

// Runs under the double-byte code page 932, where 0x95 0x5C is one character
// whose second byte is a backslash and 0x83 0x41 one whose second byte is 'A'.
#include "common/Dbcs.h"
#include "common/DynString.h"
#include "common/Packer.h"
#include "common/PathUtil.h"
#include "common/StringMap.h"
#include "common/Unpacker.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned kShiftJisCodePage = 932;
// One double-byte character ending in a backslash, one ending in 'A'.
const char kBackslashTrail[] = "\x95\x5C";
const char kLetterTrail[] = "\x83\x41";

class Dbcs : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), kShiftJisCodePage) << "run with LC_ALL=ja_JP.UTF-8";
        ASSERT_TRUE(IsDbcsEnabled());
    }
};

TEST_F(Dbcs, WalksWholeCharacters)
{
    const std::string text = std::string("a") + kBackslashTrail + "b";
    const char* p = text.c_str();
    EXPECT_TRUE(DbcsIsLeadByte(0x95));
    EXPECT_FALSE(DbcsIsLeadByte('a'));
    EXPECT_EQ(DbcsCharNext(p + 1), p + 3);
    EXPECT_EQ(DbcsCharPrev(p, p + 3), p + 1);
    EXPECT_EQ(DbcsCharNext(p + 4), p + 5); // at the terminator it still moves on
    EXPECT_EQ(DbcsCharPrev(p, p), p - 1);
}

TEST_F(Dbcs, SecondBytesNeverMatchASingleByteSearch)
{
    const CDynString text = CDynString(kBackslashTrail) + "\\" + kLetterTrail + "A";
    EXPECT_EQ(text.Find('\\'), 2);
    EXPECT_EQ(text.Find('A'), 5);
    EXPECT_EQ(text.ReverseFind('\\'), 2);
    EXPECT_EQ(CDynString(kBackslashTrail).Find('\\'), -1);
    EXPECT_EQ(CDynString(kLetterTrail).ReverseFind('A'), -1);
}

TEST_F(Dbcs, SubstringMatchesStartAndEndOnCharacterBoundaries)
{
    const CDynString text = CDynString("x") + kBackslashTrail + "y";
    EXPECT_EQ(text.Find("\x95"), -1); // would end inside the character
    EXPECT_EQ(text.Find("\\y"), -1);  // would start inside it
    EXPECT_EQ(text.Find(kBackslashTrail), 1);
    EXPECT_EQ(text.Find("y"), 3);
    EXPECT_EQ(CDynString().Find(""), -1); // an empty text holds nothing
}

TEST_F(Dbcs, FieldsAndPathsSplitOnlyAtRealSeparators)
{
    const CDynString path = CDynString("C:\\") + kBackslashTrail + "\\" + kBackslashTrail + ".mp3";
    EXPECT_STREQ(path.NthField('\\', 2).GetText(), kBackslashTrail);
    EXPECT_EQ(path.NthField('\\', 3).GetText(), std::string(kBackslashTrail) + ".mp3");

    char fileName[kSplitPathBufferSize];
    char folder[kSplitPathBufferSize];
    SplitPath(path.GetText(), fileName, folder);
    EXPECT_EQ(std::string(fileName), std::string(kBackslashTrail) + ".mp3");
    EXPECT_EQ(std::string(folder), std::string("C:\\") + kBackslashTrail);
}

TEST_F(Dbcs, ReplaceDoesNotBreakCharacters)
{
    CDynString text = CDynString(kLetterTrail) + "A";
    EXPECT_TRUE(text.Replace("A", "-", true));
    EXPECT_EQ(std::string(text.GetText()), std::string(kLetterTrail) + "-");
}

TEST_F(Dbcs, StringMapHashesTheFirstByteOfEachCharacter)
{
    const std::string twoChars = std::string(kBackslashTrail) + "z";
    // The map takes each byte as signed, so a lead byte counts as negative.
    // NOLINTNEXTLINE(bugprone-signed-char-misuse)
    const DWORD lead = static_cast<DWORD>(static_cast<signed char>('\x95'));
    EXPECT_EQ(CStringMap::HashText(twoChars.c_str()), lead * 33 + 'z');
    CStringMap map;
    map[twoChars.c_str()] = "found";
    CDynString value;
    EXPECT_TRUE(map.Lookup(twoChars.c_str(), value));
    EXPECT_STREQ(value.GetText(), "found");
}

TEST_F(Dbcs, PackedStringsAreCutBetweenCharacters)
{
    // 127 double-byte characters and one more byte: 255 bytes would end
    // inside the 128th character.
    std::string text;
    for (int i = 0; i < 128; ++i)
        text += kLetterTrail;
    ComPtr<CPacker> packer = MakePacker();
    EXPECT_EQ(packer->PutString(text.c_str()), 255u);
    ComPtr<CUnpacker> unpacker = MakeUnpacker();
    unpacker->Open(packer->GetData(), packer->GetLength());
    CDynString back;
    EXPECT_EQ(unpacker->GetString(back), 255u);
    EXPECT_EQ(back.GetLength(), 254);
}

TEST_F(Dbcs, CutTextEndsBeforeACharacterThatWouldNotFit)
{
    const std::string text = std::string("a") + kLetterTrail + "b";
    EXPECT_EQ(DbcsCutTo(text, 2), "a"); // would end inside the character
    EXPECT_EQ(DbcsCutTo(text, 3), std::string("a") + kLetterTrail);
    EXPECT_EQ(DbcsCutTo(text, 10), text);
}

} // namespace

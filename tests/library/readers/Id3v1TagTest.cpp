/*
 * Builds 128-byte ID3v1 tags in memory and checks what ParseId3v1Tag makes of them, then checks
 * the genre names by number. MakeTag lays out the fields through Put with a chosen pad character,
 * so one set of texts can be tried both space-padded and zero-padded. Input without a tag must
 * return false and leave the MediaInfo as it was.
 */
#include "library/readers/Id3Genres.h"
#include "library/readers/Id3v1Tag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct TagTexts
{
    std::string title, artist, album, year, comment;
    int genre = 0;
};

// Pads the whole field before copying, so a short text ends in padding, while one of full width
// leaves no room for a pad or terminator. Longer text is cut at the width.
void Put(unsigned char* at, const std::string& text, std::size_t width, char pad)
{
    std::memset(at, pad, width);
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result): fixed-width fields
    std::memcpy(at, text.data(), std::min(text.size(), width));
}

void MakeTag(unsigned char (&tag)[128], const TagTexts& texts, char pad = ' ')
{
    std::memcpy(tag, "TAG", 3);
    Put(tag + 3, texts.title, 30, pad);
    Put(tag + 33, texts.artist, 30, pad);
    Put(tag + 63, texts.album, 30, pad);
    Put(tag + 93, texts.year, 4, pad);
    Put(tag + 97, texts.comment, 30, pad);
    tag[127] = static_cast<unsigned char>(texts.genre);
}

TEST(Id3v1Tag, TextsLoseTheirPaddingButFullOnesStayWhole)
{
    const std::string full(30, 'F');
    for (char pad : {' ', '\0'}) {
        unsigned char tag[128];
        // The album fills its 30 bytes, so the parser has to stop at the field's width; the
        // artist's inner double space must survive the trimming.
        MakeTag(tag, {"Song", "Artist  Name", full, "1999", "note", 17}, pad);
        MediaInfo info = {};
        ASSERT_TRUE(ParseId3v1Tag(tag, info));
        EXPECT_STREQ(info.title, "Song");
        EXPECT_STREQ(info.artist, "Artist  Name");
        EXPECT_EQ(std::string(info.album), full);
        EXPECT_STREQ(info.comment, "note");
        EXPECT_STREQ(info.genre, "Rock");
    }
}

TEST(Id3v1Tag, WithoutTagNothingIsFilled)
{
    unsigned char tag[128] = {'T', 'A', 'X'};
    MediaInfo info = {};
    std::strcpy(info.title, "kept");
    EXPECT_FALSE(ParseId3v1Tag(tag, info));
    EXPECT_STREQ(info.title, "kept");
    EXPECT_FALSE(ReadId3v1Tag("Z:\\no\\such\\file.mp3", info));
}

TEST(Id3Genres, NamesOfTheExtendedList)
{
    struct Case
    {
        int genre;
        const char* name;
    };
    // 147 is the last number with a name; 148, 255 and -1 give an empty string, not null.
    const Case cases[] = {{0, "Blues"},
                          {1, "Classic Rock"},
                          {17, "Rock"},
                          {29, "Jazz Funk"},
                          {40, "Alternative Rock"},
                          {81, "Folk/Rock"},
                          {123, "A Capella"},
                          {140, "Contemporary Christian"},
                          {146, "JPop"},
                          {147, "Synthpop"},
                          {148, ""},
                          {255, ""},
                          {-1, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(GetID3GenreName(c.genre), c.name) << c.genre;
}

} // namespace

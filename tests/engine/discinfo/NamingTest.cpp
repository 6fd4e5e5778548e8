/*
 * Checks the two text functions behind target paths with tables of input and expected output:
 * ExpandNameTemplate, which fills bracketed tokens from a NameTokens, and MakeSafeFileName, which
 * turns any text into a name Windows accepts. Neither test uses a disc or a library.
 */
#include "engine/discinfo/NameTemplate.h"
#include "engine/discinfo/SafeFileName.h"

#include <gtest/gtest.h>

namespace {

NameTokens Tokens()
{
    NameTokens tokens;
    tokens.artist = "Beatles";
    tokens.album = "Help!";
    tokens.trackName = "Help!";
    // Counts from zero; the expanded number counts from one and has two digits, so 0 gives "01".
    tokens.trackIndex = 0;
    tokens.discId = "1b2c3d";
    tokens.date = "12/24/99";
    return tokens;
}

TEST(NameTemplateTest, TokensAreCutFilledInAndMadeFitForAFileName)
{
    struct Case
    {
        const char* nameTemplate;
        const char* expanded;
    };
    // A "+n" keeps the first n characters, so +3 makes "Bea" and +0 nothing. Token names match in
    // any case, and an unknown token vanishes. Double quotes become single ones, a plus becomes an
    // ampersand, and the nine characters after the c become a dash each.
    const Case cases[] = {
        {"[Artist+3] - [TrackName]", "Bea - Help!"},
        {"[TrackNum]_[trackname]", "01_Help!"},
        {"[CDID]_[TrackNum]", "1b2c3d_01"},
        {"Untitled - [Date]", "Untitled - 12-24-99"},
        {"[Nothing]x[ALBUM]", "xHelp!"},
        {"plain", "plain"},
        {"a \"b\" + c?<>*\\/:|#", "a 'b' & c---------"},
        {"[Artist+0]!", "!"},
        {"", ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ExpandNameTemplate(test.nameTemplate, Tokens()), test.expanded)
            << test.nameTemplate;
    NameTokens slash = Tokens();
    // A slash inside a value must not survive, or the track name would split the path into a
    // folder and a file.
    slash.trackName = "A/B";
    EXPECT_EQ(ExpandNameTemplate("[TrackNum]_[TrackName]", slash), "01_A-B");
}

TEST(SafeFileNameTest, NamesFromOutsideBecomeNamesWindowsTakes)
{
    struct Case
    {
        const char* name;
        const char* safe;
    };
    // Device names are caught in any case and with an extension, but not as the mere beginning of
    // a longer word. A name with nothing left after trimming becomes an underscore.
    const Case cases[] = {
        {"Song", "Song"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"Com7", "_Com7"},
        {"Lpt1 ", "_Lpt1"},
        {"Console", "Console"},
        {"Tab\there\x01", "Tab-here-"},
        {"End...  ", "End"},
        {"...", "_"},
        {"", "_"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(MakeSafeFileName(test.name, 100), test.safe) << test.name;
    EXPECT_EQ(MakeSafeFileName(std::string(300, 'x'), 40), std::string(40, 'x'));
    // Cutting to four leaves "abc.", so the trailing dot has to be trimmed after the cut.
    EXPECT_EQ(MakeSafeFileName("abc. def", 4), "abc");
}

} // namespace

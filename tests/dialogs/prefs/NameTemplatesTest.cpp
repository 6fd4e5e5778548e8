/*
 * Checks how the choices in the naming lists become templates for file names and CD titles. Both
 * functions join the chosen parts with " - " and leave out empty ones, so no separator is left at
 * either end.
 */
#include "dialogs/prefs/NameTemplates.h"

#include <gtest/gtest.h>

namespace {

struct FileCase
{
    // List positions: 0 to 3 stand for album, artist, track name and track number, 4 for no part.
    int choices[kFileNameParts];
    const char* expected;
};

TEST(NameTemplates, FileNamePartsAreJoinedWithoutEmptyParts)
{
    const FileCase cases[] = {
        {{0, 1, 4, 4}, "[ALBUM] - [ARTIST]"},
        {{2, 3, 0, 1}, "[TRACKNAME] - [TRACKNUM] - [ALBUM] - [ARTIST]"},
        {{1, 4, 4, 2}, "[ARTIST] - [TRACKNAME]"},
        {{4, 4, 4, 3}, "[TRACKNUM]"},
        {{4, 4, 4, 4}, ""},
        // No selection in a list adds nothing.
        {{-1, 1, 4, 4}, "[ARTIST]"},
    };
    for (const FileCase& test : cases)
        EXPECT_EQ(FileNameTemplateFromChoices(test.choices), test.expected) << test.expected;
}

TEST(NameTemplates, CdTitleStartsWithTheFirstPartThatIsThere)
{
    // Position 3 is the empty entry here, so the second list's "New CD" stands without a separator
    // before it.
    const int noneThenNewCd[kCdNameParts] = {3, 1};
    EXPECT_EQ(CdNameTemplateFromChoices(noneThenNewCd), "New CD");
    const int untitledDate[kCdNameParts] = {0, 2};
    EXPECT_EQ(CdNameTemplateFromChoices(untitledDate), "Untitled - [Date]");
    const int none[kCdNameParts] = {3, 3};
    EXPECT_EQ(CdNameTemplateFromChoices(none), "");
}

} // namespace

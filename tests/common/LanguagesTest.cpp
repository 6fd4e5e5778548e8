#include "common/Languages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TagFor(WORD id)
{
    const char* tag = GetLanguageName(FindLanguageIndexWithFallback(id));
    return tag ? tag : "<none>";
}

TEST(LanguagesTest, FindsTagsWithFallbackToThePrimaryLanguage)
{
    EXPECT_EQ(TagFor(0x0C09), "en-AU");
    EXPECT_EQ(TagFor(0x0409), "en-US");
    EXPECT_EQ(TagFor(0x3409), "en"); // a sublanguage that is not listed
    EXPECT_EQ(TagFor(0x0009), "en");
    EXPECT_EQ(TagFor(0x2409), "en-cn"); // the tags stand as listed
    EXPECT_EQ(TagFor(0x0C0A), "es-mn");
    EXPECT_EQ(TagFor(0x0411), "ja"); // only the primary entry exists
    EXPECT_EQ(TagFor(0x0004), "zh");
    EXPECT_EQ(TagFor(0x007F), "<none>");
    EXPECT_EQ(FindLanguageIndex(0x3409), -1);
}

TEST(LanguagesTest, TableBounds)
{
    EXPECT_EQ(GetLanguageCount(), 104);
    EXPECT_STREQ(GetLanguageName(0), "af");
    EXPECT_STREQ(GetLanguageName(103), "zh");
    EXPECT_EQ(GetLanguageName(104), nullptr);
    EXPECT_EQ(GetLanguageName(-1), nullptr);
    EXPECT_EQ(FindLanguageIndex(0x36), 0);
}

} // namespace

#include "common/Scramble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ScrambleTest, RoundTripsWithTwiceTheLength)
{
    const char* texts[] = {"", "a", "01234567-89ab-cdef-0123-456789abcdef",
                           "\x01\x7f\x80\xff high bytes"};
    for (const char* text : texts) {
        std::unique_ptr<char[]> scrambled = ScrambleString(text);
        ASSERT_TRUE(scrambled);
        EXPECT_EQ(std::strlen(scrambled.get()), 2 * std::strlen(text));
        if (*text) {
            EXPECT_EQ(std::string(scrambled.get()).find(text), std::string::npos);
        }
        std::unique_ptr<char[]> back = UnscrambleString(scrambled.get());
        ASSERT_TRUE(back);
        EXPECT_STREQ(back.get(), text);
    }
}

TEST(ScrambleTest, RejectsWhatItCannotHaveWritten)
{
    EXPECT_FALSE(ScrambleString(nullptr));
    EXPECT_FALSE(UnscrambleString(nullptr));
    EXPECT_FALSE(UnscrambleString("Abc")); // odd length
    EXPECT_FALSE(UnscrambleString("A1"));  // not one of its letters
    EXPECT_FALSE(UnscrambleString("zzzz"));
}

} // namespace

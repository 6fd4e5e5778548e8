#include "common/ByteOrder.h"
#include "common/PathUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

TEST(ByteOrder, Swaps)
{
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412u);
    EXPECT_EQ(SwapBytes16(0xAABB1234), 0xAABB3412u); // the upper half stays
    EXPECT_EQ(SwapBytes32(0x12345678), 0x78563412u);

    DWORD words[2];
    const BYTE bigEndian[8] = {0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x2A};
    std::memcpy(words, bigEndian, sizeof words);
    ConvertBigEndianWords(words, 2);
    EXPECT_EQ(words[0], 0x12345678u);
    EXPECT_EQ(words[1], 42u);
}

TEST(SplitPath, SplitsAtTheLastBackslash)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        const char* folder;
    } cases[] = {
        {"C:\\dir\\file.htm", "file.htm", "C:\\dir"},
        {"file.htm", "", "file.htm"},
        {"C:\\dir\\", "", "C:\\dir"},
        {"\\x", "x", ""},
    };
    for (const Case& c : cases) {
        char fileName[kSplitPathBufferSize];
        char folder[kSplitPathBufferSize];
        SplitPath(c.path, fileName, folder);
        EXPECT_STREQ(fileName, c.fileName) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
    }
}

TEST(SplitPath, CutsOverlongPartsInsideTheBuffers)
{
    const std::string longName(400, 'n');
    const std::string path = std::string(300, 'd') + "\\" + longName;
    char fileName[kSplitPathBufferSize + 1];
    char folder[kSplitPathBufferSize + 1];
    fileName[kSplitPathBufferSize] = folder[kSplitPathBufferSize] = '#';
    SplitPath(path.c_str(), fileName, folder);
    EXPECT_EQ(std::strlen(fileName), kSplitPathBufferSize - 1);
    EXPECT_EQ(std::strlen(folder), kSplitPathBufferSize - 1);
    EXPECT_EQ(fileName[kSplitPathBufferSize], '#');
    EXPECT_EQ(folder[kSplitPathBufferSize], '#');
}

TEST(TimeOfDay, IsTheCurrentTime)
{
    TimeOfDay now{};
    GetTimeOfDay(now);
    const int64_t clock = static_cast<int64_t>(std::time(nullptr));
    EXPECT_LE(std::abs(now.seconds - clock), 2);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(now.microseconds, 1000000);
    EXPECT_EQ(now.microseconds % 1000, 0);
}

} // namespace

#include "pages/list/ListColumn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Case
{
    std::int64_t value;
    const char* shown;
};

TEST(ValueFormat, Times)
{
    const Case cases[] = {
        {0, ""},
        {5300, "0:05.3"},
        {9900, "0:09.9"},
        {10000, "0:10"},
        {65000, "1:05"},
        {3600000, "1:00:00"},
        {3725000, "1:02:05"},
        // Past 2^31 milliseconds (about 596 hours) the hours keep counting.
        {3000000000LL, "833:20:00"},
    };
    for (const Case& c : cases) {
        char text[32] = "x";
        FormatTimeValue(c.value, text, sizeof text);
        EXPECT_EQ(std::string(c.shown), text) << c.value;
    }
}

TEST(ValueFormat, Sizes)
{
    const Case cases[] = {
        {0, ""},
        {999 * 1024 + 511, "999KB"},
        {999 * 1024 + 512, "1,000KB"},
        {10LL * 1024 * 1024, "10,240KB"},
        {20LL * 1024 * 1024, "20MB"},
        // Above 2^31 bytes sizes stay right.
        {3LL * 1024 * 1024 * 1024, "3,072MB"},
    };
    for (const Case& c : cases) {
        char text[32] = "x";
        FormatSizeValue(c.value, text, sizeof text);
        EXPECT_EQ(std::string(c.shown), text) << c.value;
    }
}

TEST(ValueFormat, RecordStatus)
{
    const struct
    {
        int status;
        const char* shown;
    } cases[] = {
        {kStatusNotRecorded, ""},
        {kStatusPending, "Pending"},
        {MakeRecordStatus(kStatusRecorded, 0), "Recorded"},
        {MakeRecordStatus(kStatusRecorded, 1), "Recorded"},
        {MakeRecordStatus(kStatusRecorded, 3), "Recorded (3)"},
        {MakeRecordStatus(kStatusRecording, 50), "50%"},
    };
    for (const auto& c : cases) {
        char text[32] = "x";
        FormatRecordStatus(c.status, text, sizeof text);
        EXPECT_EQ(std::string(c.shown), text) << c.status;
    }
}

TEST(ValueFormat, ColumnsRefuseShortBuffers)
{
    CColumnDesc desc;
    CTimeColumn time(desc);
    CSizeColumn size(desc);
    CStatusColumn status(desc);
    char small[9] = "kept";
    EXPECT_FALSE(time.FormatValue("65000", small, sizeof small));
    EXPECT_STREQ("kept", small);
    char twenty[20];
    EXPECT_TRUE(size.FormatValue("2048", twenty, sizeof twenty));
    EXPECT_STREQ("2KB", twenty);
    char fourteen[14] = "kept";
    EXPECT_FALSE(status.FormatValue("102", fourteen, sizeof fourteen));
    EXPECT_STREQ("kept", fourteen);
}

} // namespace

#include "pages/cd/CDRecordRules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr uint64_t kMB = 1048576;

TEST(CDRecordRules, DiskSpaceTextShowsATenthBelowTenMB)
{
    EXPECT_EQ(DiskSpaceText(kMB * 7 / 2, "C:", 512), "Required: 3.5MB / Available (C:)  512MB");
    EXPECT_EQ(DiskSpaceText(0, "D:", 0), "Required: 0.0MB / Available (D:)  0MB");
    EXPECT_EQ(DiskSpaceText(kMB * 10, "C:", 1), "Required: 10MB / Available (C:)  1MB");
    // Sizes beyond 4 GB stay whole.
    EXPECT_EQ(DiskSpaceText(kMB * 6000, "E:", 70000), "Required: 6000MB / Available (E:)  70000MB");
}

TEST(CDRecordRules, DestinationDriveIsTheLetterOrUNC)
{
    EXPECT_EQ(DestinationDrive("c:\\My Music\\"), "C:");
    EXPECT_EQ(DestinationDrive("\\\\server\\music\\"), "UNC");
    EXPECT_EQ(DestinationDrive(""), "?:");
}

TEST(CDRecordRules, RequiredBytesAreSixtyFourBit)
{
    // 99 tracks of 80 minutes at 320 kbit/s passes 2^32 bytes.
    const uint64_t lengthMs = 99ULL * 80 * 60 * 1000;
    EXPECT_EQ(RequiredBytesFor(lengthMs, 320000), lengthMs / 1000 * 320000 / 8);
    EXPECT_GT(RequiredBytesFor(lengthMs, 320000), 0xFFFFFFFFULL);
    // Whole seconds only, as the length is counted.
    EXPECT_EQ(RequiredBytesFor(1999, 8000), 1000u);
}

TEST(CDRecordRules, JobPercentOfAnEmptyJobIsZero)
{
    EXPECT_EQ(JobPercent(5000, 0), 0);
    EXPECT_EQ(JobPercent(0, 1000), 0);
    EXPECT_EQ(JobPercent(500, 1000), 50);
    EXPECT_EQ(JobPercent(1500, 1000), 100);
    // No overflow on long jobs.
    EXPECT_EQ(JobPercent(0xF0000000u, 0xF0000000u), 100);
}

struct StatusCase
{
    RowStatusInput input;
    int expected;
};

TEST(CDRecordRules, RowStatus)
{
    const int recording50 = MakeRecordingStatus(50);
    const StatusCase cases[] = {
        // Not recorded, idle: not recorded whatever the tick.
        {{0, false, false, true, kStatusPending, false}, kStatusNotRecorded},
        // Recorded twice, idle.
        {{2, false, false, true, kStatusNotRecorded, false}, MakeRecordedStatus(2)},
        // Recorded, and to be recorded again in the running recording.
        {{1, true, true, true, kStatusNotRecorded, false}, kStatusPending},
        // Recorded and skipped in the running recording.
        {{1, true, false, true, kStatusPending, false}, MakeRecordedStatus(1)},
        // Not recorded, recording: ticked is pending, unticked not recorded.
        {{0, true, true, true, kStatusNotRecorded, false}, kStatusPending},
        {{0, true, false, false, kStatusPending, false}, kStatusNotRecorded},
        // Being recorded keeps its percent, unless forced (a failed job).
        {{0, true, true, true, recording50, false}, recording50},
        {{0, true, true, true, recording50, true}, kStatusPending},
    };
    for (const StatusCase& entry : cases)
        EXPECT_EQ(ComputeRowStatus(entry.input), entry.expected)
            << "recordings " << entry.input.recordings << " recording " << entry.input.recording
            << " current " << entry.input.current;
}

TEST(CDRecordRules, TickedRowRecordsUnlessRecordedAndSkipped)
{
    EXPECT_TRUE(RecordsTickedRow(kStatusNotRecorded, kRecordSkip));
    EXPECT_FALSE(RecordsTickedRow(MakeRecordedStatus(1), kRecordSkip));
    EXPECT_TRUE(RecordsTickedRow(MakeRecordedStatus(1), kRecordAdditional));
    EXPECT_TRUE(RecordsTickedRow(MakeRecordedStatus(1), kRecordOverwrite));
}

TEST(CDRecordRules, TheCursorPassesOverDataTracks)
{
    // 'd' is a data track, 'a' an audio track.
    struct Case
    {
        const char* rows;
        int row;
        int expected;
    };
    const Case cases[] = {
        {"aaa", 0, 0},  {"daa", 0, 1},   {"aad", 2, 1},  {"ada", 1, 2},
        {"ddd", 0, -1}, {"aaa", -1, -1}, {"aaa", 3, -1}, {"", 0, -1},
    };
    for (const Case& c : cases) {
        const std::string rows = c.rows;
        const auto isData = [&](int at) { return rows[static_cast<size_t>(at)] == 'd'; };
        EXPECT_EQ(CursorRowFor(c.row, static_cast<int>(rows.size()), isData), c.expected)
            << c.rows << " at " << c.row;
    }
}

} // namespace

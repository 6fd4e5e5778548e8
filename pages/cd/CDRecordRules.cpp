/*
 * Turns plain values into row statuses, percents, byte counts, label text and cursor rows, without
 * touching a window, the engine or the disc. The functions keep no state, so results depend on the
 * arguments alone; CDPageTicks.cpp gathers the inputs and shows the results.
 */
#include "pages/cd/CDRecordRules.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr uint64_t kBytesPerMB = 1048576;
constexpr uint64_t kOneDecimalBelowMB = 10;
constexpr uint64_t kMsPerSecond = 1000;
constexpr uint64_t kBitsPerByte = 8;
constexpr int kFullPercent = 100;

} // namespace

int ComputeRowStatus(const RowStatusInput& row)
{
    // Earlier recordings decide first: the row shows their number, unless the running recording is
    // to take it again.
    if (row.recordings > 0)
        return row.recording && row.toRecord ? kStatusPending : MakeRecordedStatus(row.recordings);
    if (!row.recording)
        return kStatusNotRecorded;
    // Keeps the percent packed into the current status, which a recomputed one would lose.
    if (StatusKind(row.current) == kStatusRecording && !row.force)
        return row.current;
    return row.ticked ? kStatusPending : kStatusNotRecorded;
}

int JobPercent(UINT_PTR doneMs, UINT_PTR lengthMs)
{
    if (lengthMs == 0)
        return 0;
    // Widened before multiplying, so a long job cannot overflow 32 bits. 90000 of 240000 ms gives
    // 37.
    const uint64_t percent = static_cast<uint64_t>(doneMs) * kFullPercent / lengthMs;
    return percent > kFullPercent ? kFullPercent : static_cast<int>(percent);
}

uint64_t RequiredBytesFor(uint64_t lengthMs, uint64_t bitsPerSecond)
{
    // Whole seconds only: 245900 ms at 128000 bits per second counts as 245 s, which makes 3920000
    // bytes.
    return lengthMs / kMsPerSecond * bitsPerSecond / kBitsPerByte;
}

std::string DestinationDrive(const char* destination)
{
    if (!destination || !*destination)
        return "?:";
    if (destination[0] == '\\')
        return "UNC";
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(destination[0])));
    return std::string(1, letter) + ":";
}

std::string DiskSpaceText(uint64_t requiredBytes, const std::string& drive, DWORD freeMB)
{
    const uint64_t mb = requiredBytes / kBytesPerMB;
    char start[64] = {};
    if (mb < kOneDecimalBelowMB) {
        // The tenth is cut off, not rounded: 3920000 bytes gives 37 tenths, shown as 3.7MB.
        const uint64_t tenth = requiredBytes * 10 / kBytesPerMB % 10;
        std::snprintf(start, sizeof start, "Required: %llu.%01lluMB / ",
                      static_cast<unsigned long long>(mb), static_cast<unsigned long long>(tenth));
    } else {
        std::snprintf(start, sizeof start, "Required: %lluMB / ",
                      static_cast<unsigned long long>(mb));
    }
    char text[160] = {};
    std::snprintf(text, sizeof text, "%sAvailable (%s)  %luMB", start, drive.c_str(),
                  static_cast<unsigned long>(freeMB));
    return text;
}

bool RecordsTickedRow(int status, DWORD choice)
{
    return StatusKind(status) == kStatusNotRecorded || choice == kRecordAdditional ||
           choice == kRecordOverwrite;
}

int CursorRowFor(int row, int count, const std::function<bool(int)>& isDataTrack)
{
    if (row < 0 || row >= count)
        return -1;
    // With data only in row 0, row 0 gives 1; with data only in the last of four rows, row 3 gives
    // 2.
    for (int at = row; at < count; ++at) {
        if (!isDataTrack(at))
            return at;
    }
    for (int at = row - 1; at >= 0; --at) {
        if (!isDataTrack(at))
            return at;
    }
    return -1;
}

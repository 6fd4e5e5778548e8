// Small path and time functions.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The size of each output of SplitPath.
inline constexpr size_t kSplitPathBufferSize = MAX_PATH;

// The part after the last backslash becomes the file name, the part before
// it (without the backslash) the folder; without a backslash the whole path
// is the folder and the file name is empty. Both outputs are caller buffers
// of kSplitPathBufferSize bytes; a longer part is cut and always terminated.
// Either output may be null.
void SplitPath(const char* path, char* fileName, char* folder);

// The current time in seconds since 1970 and microseconds (to the millisecond).
struct TimeOfDay
{
    int64_t seconds;
    long microseconds;
};
void GetTimeOfDay(TimeOfDay& time);

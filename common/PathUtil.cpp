#include "common/PathUtil.h"

#include "common/Dbcs.h"

#include <sys/timeb.h>

#include <cstring>

namespace {

// Copies length bytes, cut to what the buffer holds, and terminates.
void CopyPart(char* target, const char* source, size_t length)
{
    if (!target)
        return;
    if (length > kSplitPathBufferSize - 1)
        length = kSplitPathBufferSize - 1;
    std::memcpy(target, source, length);
    target[length] = '\0';
}

constexpr long kMicrosecondsPerMillisecond = 1000;

} // namespace

void SplitPath(const char* path, char* fileName, char* folder)
{
    if (!path)
        path = "";
    // DBCS-aware: in a double-byte code page 0x5C is also the second byte of
    // many characters, which must not split the path.
    const char* slash = DbcsStrRChr(path, '\\');
    if (!slash) {
        CopyPart(folder, path, std::strlen(path));
        CopyPart(fileName, path, 0);
        return;
    }
    CopyPart(folder, path, static_cast<size_t>(slash - path));
    CopyPart(fileName, slash + 1, std::strlen(slash + 1));
}

void GetTimeOfDay(TimeOfDay& time)
{
    __timeb64 now{};
    _ftime64(&now);
    time.seconds = now.time;
    time.microseconds = static_cast<long>(now.millitm) * kMicrosecondsPerMillisecond;
}

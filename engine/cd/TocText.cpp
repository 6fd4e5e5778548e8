// The table-of-contents text (the CD's key in the library and for the look-up)
// and the disc identifier of the Windows CD Player's "cdplayer.ini".
#include "engine/cd/CDAudio.h"

#include <cstdio>
#include <cstring>

namespace {

// The text of 100 tracks stays below this.
constexpr size_t kTocTextLength = 1808;

constexpr BYTE kFlagSecondWord = 0x01;
constexpr BYTE kFlagFirstWord = 0x02;
constexpr BYTE kFlagDataTrack = 0x04;

// The CD Player's identifier adds each audio track's start as one number:
// minutes, seconds and frames as its digits in base 256.
constexpr int kMsfFieldBits = 8;
constexpr DWORD kMsfFieldMask = 0xFF;
// Discs of this many tracks or fewer add their length too.
constexpr DWORD kShortDiscTracks = 3;

DWORD MsfAsNumber(CddaMsf msf)
{
    const DWORD minutes = msf & kMsfFieldMask;
    const DWORD seconds = (msf >> kMsfFieldBits) & kMsfFieldMask;
    const DWORD frames = (msf >> (2 * kMsfFieldBits)) & kMsfFieldMask;
    return (minutes << (2 * kMsfFieldBits)) + (seconds << kMsfFieldBits) + frames;
}

bool CopyOut(const char* text, char* buffer, int length)
{
    const size_t size = std::strlen(text);
    const size_t room = static_cast<size_t>(length - 1);
    const size_t take = size < room ? size : room;
    std::memcpy(buffer, text, take);
    buffer[take] = 0;
    return take == size;
}

} // namespace

bool FormatTocString(const CddaToc& toc, char* buffer, int length)
{
    if (!buffer || length <= 0)
        return false;
    std::memset(buffer, 0, static_cast<size_t>(length));
    const DWORD count = toc.count > kCddaMaxTracks ? 0 : toc.count;
    if (count == 0)
        return false;
    char text[kTocTextLength] = {};
    size_t used =
        static_cast<size_t>(std::snprintf(text, sizeof text, "%02d", static_cast<int>(count)));
    for (DWORD i = 0; i < count && used < sizeof text; ++i) {
        const CddaTocEntry& entry = toc.entries[i];
        BYTE flags = 0;
        if (entry.copyPermitted != 0)
            flags |= kFlagSecondWord;
        if (entry.preEmphasis != 0)
            flags |= kFlagFirstWord;
        if (entry.type == kCddaTrackData)
            flags |= kFlagDataTrack;
        used += static_cast<size_t>(std::snprintf(text + used, sizeof text - used, "%08lx%08lx%02x",
                                                  static_cast<unsigned long>(entry.start),
                                                  static_cast<unsigned long>(entry.length), flags));
    }
    return CopyOut(text, buffer, length);
}

bool FormatDiscId(const CddaToc& toc, LONG (*msfToFrame)(CddaMsf), char* buffer, int length)
{
    if (!buffer || length <= 0)
        return false;
    std::memset(buffer, 0, static_cast<size_t>(length));
    const DWORD count = toc.count > kCddaMaxTracks ? 0 : toc.count;
    DWORD sum = 0;
    if (count >= 1 && msfToFrame) {
        for (DWORD i = 0; i < count; ++i) {
            const CddaTocEntry& entry = toc.entries[i];
            if (entry.type != kCddaTrackAudio)
                continue;
            const CddaMsf msf = entry.start;
            sum += MsfAsNumber(msf);
        }
        if (count <= kShortDiscTracks) {
            const CddaTocEntry& last = toc.entries[count - 1];
            sum += static_cast<DWORD>(msfToFrame(last.start) + msfToFrame(last.length) + 1);
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(sum));
    return CopyOut(text, buffer, length);
}

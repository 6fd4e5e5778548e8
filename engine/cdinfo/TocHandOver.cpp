/*
 * Reads the fixed-width text by position, turns packed times into frames at 75 a second and splits
 * those again into minutes, seconds and frames for the engine. Counting in frames lets a start and
 * a length be added without carrying by hand.
 */
#include "engine/cdinfo/TocHandOver.h"

#include <cctype>

namespace {

constexpr size_t kCountDigits = 2;
constexpr size_t kEntryChars = 18;
constexpr size_t kWordDigits = 8;
constexpr LONG kFramesPerSecond = 75;
constexpr LONG kFramesPerMinute = 60 * kFramesPerSecond;
constexpr LONG kMaxTracks = 99;
constexpr LONG kSecondsPerMinute = 60;
// A packed MSF holds minutes, seconds and frames in its low three bytes.
constexpr int kMsfFieldBits = 8;
constexpr DWORD kMsfFieldMask = 0xff;

// The hex word at position, read up to its first non-hex character.
DWORD HexWord(const std::string& text, size_t position)
{
    DWORD value = 0;
    for (size_t i = position; i < position + kWordDigits && i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(ch))
            break;
        value = value * 16 +
                static_cast<DWORD>(std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
    }
    return value;
}

// For example, 0x00200200 holds 0 minutes, 2 seconds and 32 frames, which gives 2 * 75 + 32 = 182.
LONG FramesOfPackedMsf(DWORD msf)
{
    const LONG minutes = static_cast<LONG>(msf & kMsfFieldMask);
    const LONG seconds = static_cast<LONG>((msf >> kMsfFieldBits) & kMsfFieldMask);
    const LONG frames = static_cast<LONG>((msf >> (2 * kMsfFieldBits)) & kMsfFieldMask);
    return minutes * kFramesPerMinute + seconds * kFramesPerSecond + frames;
}

LONG Minutes(LONG frames)
{
    return frames / kFramesPerMinute;
}
LONG Seconds(LONG frames)
{
    return frames / kFramesPerSecond % kSecondsPerMinute;
}
LONG Frames(LONG frames)
{
    return frames % kFramesPerSecond;
}

} // namespace

void HandOverToc(const std::string& toc, ICDInfoEngine& engine)
{
    if (toc.size() < kCountDigits || !std::isdigit(static_cast<unsigned char>(toc[0])) ||
        !std::isdigit(static_cast<unsigned char>(toc[1])))
        return;
    const LONG count = (toc[0] - '0') * 10 + (toc[1] - '0');
    engine.SetTrackCount(count);
    // The division drops a cut-off last entry. Two tracks need 2 + 2 * 18 = 38 characters; with 37
    // this gives 1, and the function ends after the count.
    const size_t entries = (toc.size() - kCountDigits) / kEntryChars;
    if (count < 1 || count > kMaxTracks || entries < static_cast<size_t>(count))
        return;
    LONG lastStart = 0;
    for (LONG i = 0; i < count; ++i) {
        lastStart = FramesOfPackedMsf(HexWord(toc, kCountDigits + kEntryChars * i));
        engine.SetTrackStart(i + 1, Minutes(lastStart), Seconds(lastStart), Frames(lastStart));
    }
    // The length follows the 8 digits of the start; for two tracks it is read at 2 + 8 + 18 = 28.
    const LONG lastLength =
        FramesOfPackedMsf(HexWord(toc, kCountDigits + kWordDigits + kEntryChars * (count - 1)));
    // With a last start of 182 and a length of 4500 this is 4683, handed over as 1 minute, 2
    // seconds and 33 frames.
    const LONG leadOut = lastStart + lastLength + 1;
    engine.SetLeadOut(Minutes(leadOut), Seconds(leadOut), Frames(leadOut));
}

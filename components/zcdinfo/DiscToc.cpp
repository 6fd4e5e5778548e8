/*
 * Checks a table of contents and derives the disc id and the query arguments from it, by integer
 * arithmetic on frames.
 */
#include "components/zcdinfo/DiscToc.h"

#include <cstdio>

namespace {

int DigitSum(LONG value)
{
    int sum = 0;
    for (; value > 0; value /= 10)
        sum += value % 10;
    return sum;
}

} // namespace

bool IsCompleteToc(const DiscToc& toc)
{
    if (toc.trackCount < 1 || toc.trackCount > kMaxTracks)
        return false;
    // Starting at -1 also rejects a first track that still has its "not handed over" value.
    LONG previous = -1;
    for (int i = 0; i < toc.trackCount; ++i) {
        if (toc.startFrames[i] <= previous)
            return false;
        previous = toc.startFrames[i];
    }
    return toc.leadOutFrame > previous;
}

uint32_t CddbDiscId(const DiscToc& toc)
{
    uint32_t digits = 0;
    for (int i = 0; i < toc.trackCount; ++i)
        digits += DigitSum(toc.startFrames[i] / kFramesPerSecond);
    // Each position is cut to whole seconds before subtracting: start 149 and lead-out 15000 give
    // 200 - 1 = 199, while the frame difference would give 198.
    const uint32_t seconds =
        toc.leadOutFrame / kFramesPerSecond - toc.startFrames[0] / kFramesPerSecond;
    // A digit sum of 11, 198 seconds and 2 tracks give 0b00c602.
    return (digits % 0xff) << 24 | seconds << 8 | static_cast<uint32_t>(toc.trackCount);
}

std::string CddbQueryArguments(const DiscToc& toc)
{
    char word[16];
    std::snprintf(word, sizeof word, "%08x %d", CddbDiscId(toc), toc.trackCount);
    std::string arguments = word;
    for (int i = 0; i < toc.trackCount; ++i)
        arguments += " " + std::to_string(toc.startFrames[i]);
    arguments += " " + std::to_string(toc.leadOutFrame / kFramesPerSecond);
    return arguments;
}

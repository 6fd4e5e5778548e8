// The disc as the program hands it over, and what the CDDB protocol makes of
// it: the disc id and the arguments of a query.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMaxTracks = 99;
inline constexpr LONG kFramesPerSecond = 75;
inline constexpr LONG kFramesPerMinute = 60 * kFramesPerSecond;

struct DiscToc
{
    int trackCount = 0;
    // Absolute frame of each track's start (0:02:00 is frame 150); -1 when
    // not handed over.
    std::array<LONG, kMaxTracks> startFrames;
    LONG leadOutFrame = -1; // the first frame after the last track
    DiscToc() { startFrames.fill(-1); }
};

inline LONG FramesFromMsf(LONG minutes, LONG seconds, LONG frames)
{
    return minutes * kFramesPerMinute + seconds * kFramesPerSecond + frames;
}

// Every track handed over, starts rising, the lead-out behind the last one.
bool IsCompleteToc(const DiscToc& toc);

// The standard CDDB disc id of a complete table of contents.
uint32_t CddbDiscId(const DiscToc& toc);

// "<id> <count> <offset>... <seconds>": what follows "cddb query".
std::string CddbQueryArguments(const DiscToc& toc);

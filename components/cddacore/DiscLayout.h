// The tracks of a disc as a drive reports them, in sector addresses.
#pragma once

#include "sdk/CdAudio.h"

#include <vector>

namespace cdda {

struct DiscTrack
{
    int number = 0;  // 1 to 99
    LONG start = 0;  // sector address of index 1
    LONG length = 0; // sectors up to the next track's start, or the lead-out
    bool audio = true;
    bool preEmphasis = false;
    bool copyPermitted = false;
};

struct DiscLayout
{
    std::vector<DiscTrack> tracks;
    LONG leadOut = 0; // sector address after the last track
};

// Fills each track's length from the starts and the lead-out. False when the
// starts do not increase or the lead-out is not after the last one.
bool ComputeTrackLengths(DiscLayout& layout);

// The layout as the contract's table of contents.
void FillToc(const DiscLayout& layout, CddaToc& toc);

} // namespace cdda

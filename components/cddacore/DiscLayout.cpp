#include "components/cddacore/DiscLayout.h"

#include "components/cddacore/Msf.h"

#include <cstring>

namespace cdda {

bool ComputeTrackLengths(DiscLayout& layout)
{
    for (size_t i = 0; i < layout.tracks.size(); ++i) {
        const LONG end = i + 1 < layout.tracks.size() ? layout.tracks[i + 1].start : layout.leadOut;
        if (end <= layout.tracks[i].start || layout.tracks[i].start < 0)
            return false;
        layout.tracks[i].length = end - layout.tracks[i].start;
    }
    return true;
}

void FillToc(const DiscLayout& layout, CddaToc& toc)
{
    std::memset(&toc, 0, sizeof toc);
    const size_t count = std::min<size_t>(layout.tracks.size(), kCddaMaxTracks);
    toc.count = static_cast<DWORD>(count);
    for (size_t i = 0; i < count; ++i) {
        const DiscTrack& track = layout.tracks[i];
        CddaTocEntry& entry = toc.entries[i];
        entry.address = static_cast<DWORD>(track.start);
        entry.start = AddressToMsf(track.start);
        entry.length = FrameToMsf(track.length);
        entry.type = track.audio ? kCddaTrackAudio : kCddaTrackData;
        entry.preEmphasis = track.preEmphasis ? -1 : 0;
        entry.copyPermitted = track.copyPermitted ? 1 : 0;
    }
    // The entry after the last track is the lead-out; the caller may rewrite it.
    toc.entries[count].address = static_cast<DWORD>(layout.leadOut);
    toc.entries[count].start = AddressToMsf(layout.leadOut);
}

} // namespace cdda

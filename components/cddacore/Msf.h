// Conversions between MSF values, frame numbers and sector addresses.
#pragma once

#include "sdk/CdAudio.h"

namespace cdda {

constexpr LONG kFramesPerMinute = 60 * kCddaFramesPerSecond;

inline LONG MsfToFrame(CddaMsf msf)
{
    const LONG minutes = static_cast<LONG>(msf & 0xFF);
    const LONG seconds = static_cast<LONG>((msf >> 8) & 0xFF);
    const LONG frames = static_cast<LONG>((msf >> 16) & 0xFF);
    return minutes * kFramesPerMinute + seconds * kCddaFramesPerSecond + frames;
}

// Negative frames become 00:00:00; minutes beyond 255 cannot be stored and
// are capped (no disc is that long).
inline CddaMsf FrameToMsf(LONG frame)
{
    if (frame < 0)
        frame = 0;
    LONG minutes = frame / kFramesPerMinute;
    if (minutes > 255)
        minutes = 255;
    const LONG seconds = frame / kCddaFramesPerSecond % 60;
    const LONG frames = frame % kCddaFramesPerSecond;
    return static_cast<CddaMsf>(minutes | (seconds << 8) | (frames << 16));
}

// Absolute MSF of a sector address.
inline CddaMsf AddressToMsf(LONG address)
{
    return FrameToMsf(address + kCddaLeadInFrames);
}
inline LONG MsfToAddress(CddaMsf msf)
{
    return MsfToFrame(msf) - kCddaLeadInFrames;
}

} // namespace cdda

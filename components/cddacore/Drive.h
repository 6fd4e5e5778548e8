// One drive of the component: a real CD-ROM drive or a disc image.
#pragma once

#include "components/cddacore/DiscLayout.h"

#include <string>

namespace cdda {

class IDrive
{
public:
    virtual ~IDrive() = default;

    virtual std::string GetName() const = 0;
    virtual char GetLetter() const = 0;

    // Open and Close bracket every other call but the name and the letter.
    virtual LONG Open() = 0;
    virtual void Close() = 0;

    // kCddaOk when a disc is in and readable.
    virtual LONG CheckReady() = 0;
    virtual LONG ReadLayout(DiscLayout& layout) = 0;
    // count raw frames of 2352 bytes from the sector address start. Frames
    // outside the disc are an error.
    virtual LONG ReadFrames(LONG start, LONG count, BYTE* buffer) = 0;
    virtual LONG MoveTray(bool load) = 0;
    virtual LONG LockTray(bool lock) = 0;
};

} // namespace cdda

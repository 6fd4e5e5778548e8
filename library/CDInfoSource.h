// A look-up result for one disc, as the CD-information client gives it.
#pragma once

#include "common/DynString.h"

class ICDInfoSource
{
public:
    virtual ~ICDInfoSource() = default;
    virtual CDynString GetDiscTitle() = 0;
    virtual CDynString GetDiscArtist() = 0;
    virtual CDynString GetDiscGenre() = 0;
    virtual int GetTrackCount() = 0;
    // Track numbers count from 1.
    virtual CDynString GetTrackName(int number) = 0;
};

// What a finished look-up means for the CD it was for.
#pragma once

#include "sdk/CdInfo.h"

// True when the CD is to stay pending, so that a later pass asks again: the
// look-up failed for want of a connection, the server asked us to come back
// later, or it was stopped before it could say anything about the disc.
// After any other outcome the CD is settled: named, unknown to the server,
// or not to be asked about again.
inline constexpr bool LookupLeavesCdPending(HRESULT result)
{
    return IsCdInfoConnectionFailure(result) || result == kCdInfoTooManyRequests ||
           result == E_ABORT;
}

// Handing a table-of-contents text over to the look-up engine.
#pragma once

#include "sdk/CdInfo.h"

#include <string>

// The text is "%02d" of the track count, then for each track "%08x%08x%02x"
// of its start, its length (packed MSF: minutes in the lowest byte, then
// seconds, then frames) and its flags. The engine gets the count, each
// track's start and the lead-out (one frame late, see sdk/CdInfo.h). Of a
// text that holds fewer tracks than it claims only the count goes over,
// which the engine takes for an incomplete table.
void HandOverToc(const std::string& toc, ICDInfoEngine& engine);

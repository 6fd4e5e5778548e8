// The file names of recorded tracks: the naming template expanded with a
// track's values, made safe to stand as one name in a path.
#pragma once

#include "common/DynString.h"
#include "library/ILibraryHost.h"

#include <string>

// "[Artist] - [TrackName]" with the tokens ARTIST, ALBUM, TRACKNAME,
// TrackNum, CDID and DATE (names without regard to case; "[Name+n]" cuts the
// value to n characters; an unknown token gives nothing).
std::string ExpandNameTemplate(const char* nameTemplate, const TrackNaming& naming);

// The text as one file name: control characters and the characters that a
// name cannot hold become '_', trailing dots and blanks go, a device name
// (CON, NUL, COM1 ...) gets a leading '_', and it is cut to maxLength.
std::string MakeSafeFileName(const std::string& name, size_t maxLength);

// The disc identifier of a table-of-contents text, as "cdplayer.ini" keys it.
std::string DiscIdOfToc(const char* toc);

// folder + name + "(counter)" (from 1) + extension, within the length that
// the library's FILE field holds.
inline constexpr size_t kMaxTrackPath = 240;
std::string BuildTrackPath(const std::string& folder, const char* nameTemplate,
                           const TrackNaming& naming, int counter);

// The names of the maker's versioned DLLs: stem + "32" + version digits.
#pragma once

#include <cstddef>

// "%s3260.dll" ("vlrs" gives "vlrs3260.dll"). The buffer is cleared first;
// when *size is below the stem length plus 32 nothing is written and *size
// becomes 0; otherwise *size becomes the name's length, which is returned.
size_t MakeVersionedDllName(const char* stem, char* buffer, size_t* size);

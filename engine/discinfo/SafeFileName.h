// Making a name from a server or the user into a file name that Windows
// takes as it stands.
#pragma once

#include <string>

// The name with control characters replaced by '-', trailing dots and
// blanks removed, a device name (CON, NUL, COM1 ... also with an extension)
// given a '_' in front, and cut (not inside a double-byte character) to at
// most maxLength bytes. An empty result becomes "_".
std::string MakeSafeFileName(const std::string& name, size_t maxLength);

// Whether the name's stem (before its first dot) is a device name.
bool IsDeviceName(const std::string& name);

// What an archive entry's name may become on the disk: a path below the
// destination that cannot leave it, whatever the archive says.
#pragma once

#include <string>

// The entry's name as a relative Windows path ("a\b.txt"), or false when it
// is absolute, names a drive or a stream, climbs with "..", or uses a name
// that Windows would take for a device or change on its own. utf8 says the
// archive marked the name as UTF-8; otherwise it is in code page 437.
// folderEntry is set for a name that ends with a separator.
bool MakeRelativePath(const std::string& name, bool utf8, std::wstring& relative,
                      bool& folderEntry);

// The last part of a relative path.
std::wstring LeafName(const std::wstring& relative);

// '*' and '?' against a file name, without regard to case; "*.*" takes every
// name, also one without a dot, as it always has on Windows.
bool MatchesPattern(const std::wstring& name, const std::wstring& pattern);

// Whether path lies inside folder (both full, folder ending in a backslash)
// once Windows has made each of them whole.
bool IsInsideFolder(const std::wstring& path, const std::wstring& folder);

// Copying a DiscRelay title's file into the user's folder without losing
// anything: another title's copy or an unrelated file already at the target
// is never overwritten.
#pragma once

#include <string>

// The path under which source now lies in the target folder: an existing
// file of the same contents, or a new copy under the first free name of
// "<base>.xu", "<base> (2).xu" ... Empty when the copy failed.
std::string CopyTitleFile(const std::string& source, const std::string& targetFolder,
                          const std::string& baseName);

// Whether two files hold the same bytes.
bool SameFileContents(const std::string& a, const std::string& b);
// Whether two paths name one file.
bool IsSameFile(const std::string& a, const std::string& b);

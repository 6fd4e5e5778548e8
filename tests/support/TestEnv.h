#pragma once

#include <string>

namespace testsupport {

// A fresh folder of the running test executable's own (Windows path, with a
// trailing backslash); scripts/lib/wine-test empties it before each run.
std::string ScratchDir();

// A new empty subfolder of ScratchDir() for one test.
std::string MakeScratchSubdir(const std::string& name);

// Deletes a folder (with a trailing backslash) and everything in it, names
// that the ANSI code page cannot spell included.
void RemoveFolderTree(const std::string& folder);

// Windows path of the built dist/ folder, with a trailing backslash.
std::string DistDir();

// Windows path of the source tree, with a trailing backslash.
std::string SourceDir();

} // namespace testsupport

// Paths as the import handles them: every file enters the library by its
// full path, which must fit TRACKS.FILE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The longest path TRACKS.FILE holds.
inline constexpr std::size_t kMaxTrackPath = 240;

// The full path of path (relative paths against the current folder, "/" as
// "\"); false when it is empty, names a device, or its full path does not
// fit the library.
bool MakeFullPath(const char* path, std::string& full);

// The part after the last backslash (or slash).
std::string FileNameOf(const std::string& path);
// The same without its extension.
std::string FileTitleOf(const std::string& path);
// The extension with its dot ("" when the name has none).
std::string ExtensionOf(const std::string& path);
// The drive and folder with their trailing backslash ("" for a bare name).
std::string FolderOf(const std::string& path);
bool HasExtension(const std::string& path, const char* extension);
// Whether the text holds one of the (single-byte) characters.
bool ContainsAnyOf(const std::string& text, const char* characters);

bool PathExists(const std::string& path);
bool IsFolderPath(const std::string& path);
// The file's size in bytes, -1 when it cannot be read.
std::int64_t FileSizeOf(const std::string& path);

// At most maximum bytes of text, never cutting a double-byte character.
std::string CutText(const std::string& text, std::size_t maximum);

// The table of file-type handlers, built once and kept for the whole run.
#pragma once

#include <cstddef>

class CFileTypeHandler;
class CPackageFileHandler;

inline constexpr std::size_t kFileTypeHandlerCount = 8;

// The handlers in their order of look-up.
CFileTypeHandler* GetFileTypeHandler(std::size_t index);
// The first handler whose extension the path has; the maker's media
// format's handler (the second) for any other path.
CFileTypeHandler* FindFileTypeHandler(const char* path);
// The ".vqp" handler, whose package sink the download manager calls.
CPackageFileHandler& GetVqpPackageHandler();

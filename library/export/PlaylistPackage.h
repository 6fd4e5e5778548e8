// A playlist as a ".vqp" package: a CRLF text of nested tags that names the
// playlist and describes each of its tracks by its file.
#pragma once

#include <windows.h>

#include <string>

class CMusicDatabase;

// path, with ".vqp" added unless it ends so (ignoring case).
std::string PackagePathFor(const char* path);

// The package text of a playlist, dated now; false when there is none.
bool BuildPlaylistPackage(CMusicDatabase& db, int playlistId, const SYSTEMTIME& now,
                          std::string& text);

// Writes the package of a playlist to path (see PackagePathFor). S_OK,
// E_FAIL when the playlist does not exist (nothing is written), or the
// error of a file that could not be written, which leaves an older one whole.
HRESULT ExportPlaylistPackage(CMusicDatabase& db, int playlistId, const char* path);

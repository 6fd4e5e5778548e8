// The column sets of the library's track lists: the Library page's lists of
// tracks, entries, playlists and grouping values, and the Add Tracks list,
// which shows the track columns without the cursor column. Also the filling
// of a track row's cells from the TRACKS table. UI thread only.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CMusicDatabase;
class CTrackList;

inline constexpr int kTrackColumnCount = 11; // with the cursor column
inline constexpr int kTrackColumnCursor = 0;
inline constexpr int kTrackColumnName = 1;
inline constexpr int kTrackColumnArtist = 2;
inline constexpr int kTrackColumnLength = 6;
inline constexpr int kPlaylistColumnName = 0;

// The pictures the columns draw with; none is owned by the list.
struct LibraryColumnImages
{
    HIMAGELIST nodes = nullptr;  // the library pictures, for the name column
    HIMAGELIST cursor = nullptr; // the cursor cells
    HBITMAP cursorHeader = nullptr;
};

// Replaces the list's columns with those of the list kind (none for kind 0).
// withCursor false leaves the cursor column out, as the Add Tracks list does.
bool BuildLibraryColumns(CTrackList& list, int kind, const LibraryColumnImages& images,
                         bool withCursor);
// The TRACKS field a column of a track list shows, -1 for none. The column
// counts as in a list with the cursor column.
int TrackColumnField(int column);
// Writes the track's fields into the row's cells from firstColumn on (the
// column numbers of a list with the cursor column when withCursor); a cell is
// rewritten only when its text changed. onlyField: the one field to re-read,
// -1 for all.
void FillTrackCells(CMusicDatabase& database, CTrackList& list, int row, int trackId,
                    int firstColumn, bool withCursor, int onlyField = -1);
// The widths preference of the list kind, null for a list without columns.
const char* ColumnWidthsPreference(int kind);
// The cursor column's header picture, loaded once for the program's life.
HBITMAP CursorHeaderPicture();

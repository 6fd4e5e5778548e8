/*
 * Keeps one constant table of columns for each family of library lists and builds the lists from
 * them. BuildLibraryColumns picks the table by list kind and makes a header and a column object
 * from each entry. FillTrackCells and TrackColumnField read the same track table, which ties a
 * column's place to its TRACKS field. Places in that table count the cursor column, so in a list
 * without it every column sits one lower, and FillTrackCells makes up the difference.
 */
#include "pages/library/LibraryColumns.h"

#include "pages/list/LibraryNode.h"
#include "pages/list/ListColumn.h"
#include "pages/list/TrackList.h"

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/VLGui.h"
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"
#include "resources/art/ArtIds.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Selects the column class that MakeColumn creates.
enum class ColumnClass { kCursor, kIconText, kText, kTime, kFormat, kBitrate, kSize };

struct ColumnSpec
{
    const char* caption;
    int width;
    ColumnClass kind;
    bool numeric;
    bool editable;
    int alignment;
    int field; // the TRACKS field that fills the column and that an edit writes
};

// The order is the column numbering that the kTrackColumn constants in the header rely on, so a
// column moved here must be moved there too. The cursor must stay first, because
// BuildLibraryColumns leaves it out by starting one entry later.
constexpr ColumnSpec kTrackColumns[kTrackColumnCount] = {
    {"Cursor", 20, ColumnClass::kCursor, false, false, kColumnAlignCenter, TRACKS_ID},
    {"Track Name", 177, ColumnClass::kIconText, false, true, kColumnAlignLeft, TRACKS_TITLE},
    {"Artist", 114, ColumnClass::kText, false, true, kColumnAlignCenter, TRACKS_ARTIST},
    {"Album", 120, ColumnClass::kText, false, true, kColumnAlignCenter, TRACKS_ALBUMTITLE},
    {"Genre", 60, ColumnClass::kText, false, true, kColumnAlignCenter, TRACKS_GENRE},
    {"CD Track #", 75, ColumnClass::kText, true, false, kColumnAlignCenter, TRACKS_TRACKNUM},
    {"Length", 70, ColumnClass::kTime, true, false, kColumnAlignCenter, TRACKS_LENGTH},
    {"Format", 80, ColumnClass::kFormat, false, false, kColumnAlignCenter, TRACKS_EXTENSION},
    {"Quality", 50, ColumnClass::kBitrate, true, false, kColumnAlignCenter, TRACKS_BITRATE},
    {"File Size", 70, ColumnClass::kSize, true, false, kColumnAlignCenter, TRACKS_FILESIZE},
    {"File Name", 307, ColumnClass::kText, false, false, kColumnAlignLeft, TRACKS_FILE},
};

// A field of -1 marks a column that has no TRACKS field behind it.
constexpr ColumnSpec kPlaylistColumns[] = {
    {"Playlist Name", 119, ColumnClass::kIconText, false, true, kColumnAlignLeft, -1},
    {"Tracks", 57, ColumnClass::kText, false, false, kColumnAlignCenter, -1},
    {"Length", 60, ColumnClass::kTime, true, false, kColumnAlignCenter, -1},
};

constexpr ColumnSpec kValueColumns[] = {
    {"Grouping Name", 119, ColumnClass::kIconText, false, false, kColumnAlignLeft, -1},
    {"Tracks", 57, ColumnClass::kText, true, false, kColumnAlignCenter, -1},
    {"Length", 60, ColumnClass::kTime, true, false, kColumnAlignCenter, -1},
    {"Size", 73, ColumnClass::kSize, true, false, kColumnAlignCenter, -1},
};

constexpr int kFieldLength = 512;
constexpr int kNumberText = 32;

// Copies the entry's flags into a descriptor and lets the kind pick the class. Only the cursor
// column turns off resizing, sorting and selecting; the others keep the defaults of CColumnDesc
// for these. Images are passed on as bare handles, so their owner must keep them alive as long as
// the columns draw with them.
std::unique_ptr<CListColumn> MakeColumn(const ColumnSpec& def, CTrackList& list,
                                        const LibraryColumnImages& images)
{
    CColumnDesc desc;
    desc.list = &list;
    desc.numeric = def.numeric;
    desc.editable = def.editable;
    desc.alignment = def.alignment;
    switch (def.kind) {
    case ColumnClass::kCursor:
        desc.resizable = false;
        desc.sortable = false;
        desc.selects = false;
        desc.backColor = GetSysColor(COLOR_BTNSHADOW);
        desc.images = images.cursor;
        desc.headerBitmap = images.cursorHeader;
        return std::make_unique<CCursorColumn>(desc);
    case ColumnClass::kIconText:
        desc.images = images.nodes;
        return std::make_unique<CIconTextColumn>(desc);
    case ColumnClass::kText:
        return std::make_unique<CTextColumn>(desc);
    case ColumnClass::kTime:
        return std::make_unique<CTimeColumn>(desc);
    case ColumnClass::kFormat:
        return std::make_unique<CFormatColumn>(desc);
    case ColumnClass::kBitrate:
        return std::make_unique<CBitrateColumn>(desc);
    case ColumnClass::kSize:
        return std::make_unique<CSizeColumn>(desc);
    }
    return nullptr;
}

struct ColumnSet
{
    const ColumnSpec* columnDefs;
    int count;
};

// The four kinds that list tracks share one table. An unknown kind gets an empty set, which the
// caller's loop passes over without an error.
ColumnSet ColumnsOf(int kind)
{
    switch (kind) {
    case LIST_PLAYLISTS:
        return {kPlaylistColumns, static_cast<int>(std::size(kPlaylistColumns))};
    case LIST_VALUES:
        return {kValueColumns, static_cast<int>(std::size(kValueColumns))};
    case LIST_CD_TRACKS:
    case LIST_ENTRIES:
    case LIST_VALUE_TRACKS:
    case LIST_ALL_TRACKS:
        return {kTrackColumns, kTrackColumnCount};
    default:
        return {nullptr, 0};
    }
}

} // namespace

bool BuildLibraryColumns(CTrackList& list, int kind, const LibraryColumnImages& images,
                         bool withCursor)
{
    // Clearing comes before the kind is looked up, so a kind without columns leaves an empty list
    // and still counts as success.
    list.DeleteAllRows();
    list.DeleteAllColumns();
    ColumnSet set = ColumnsOf(kind);
    // Compared before the pointer is moved on below; afterwards it would no longer equal the
    // table's start.
    const bool tracks = set.columnDefs == kTrackColumns;
    // Starting at "Track Name" with 10 entries instead of 11 puts the name in list column 0.
    // Playlist and value lists have no cursor column, so withCursor means nothing to them.
    if (tracks && !withCursor) {
        ++set.columnDefs;
        --set.count;
    }
    for (int at = 0; at < set.count; ++at) {
        const ColumnSpec& def = set.columnDefs[at];
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.fmt = LVCFMT_CENTER;
        column.cx = def.width;
        column.pszText = const_cast<char*>(def.caption);
        // The list takes over the column object through the released pointer. On failure the
        // columns inserted so far stay in the list.
        if (!list.InsertColumn(at, column, MakeColumn(def, list, images).release()))
            return false;
    }
    return true;
}

// Column 2 gives TRACKS_ARTIST. The cursor column gives TRACKS_ID, not -1, so a result of 0 or
// more does not by itself mean that the cell shows text of the track.
int TrackColumnField(int column)
{
    if (column < 0 || column >= kTrackColumnCount)
        return -1;
    return kTrackColumns[column].field;
}

void FillTrackCells(CMusicDatabase& database, CTrackList& list, int row, int trackId,
                    int firstColumn, bool withCursor, int onlyField)
{
    // Turns a list column into a table index: without the cursor column, list column 0 is entry 1,
    // the track name.
    const int offset = withCursor ? 0 : 1;
    const int count = list.GetColumnCount();
    // One seek for the whole row: the fields are read from the current record,
    // which the held lock keeps there.
    CDatabaseGuard guard;
    const bool found = database.SeekTrack(trackId);
    for (int column = firstColumn; column < count; ++column) {
        const int columnIndex = column + offset;
        // The cursor cell is never written here, as it holds no track data; columns beyond the
        // table are passed over too.
        if (columnIndex <= kTrackColumnCursor || columnIndex >= kTrackColumnCount)
            continue;
        const int field = kTrackColumns[columnIndex].field;
        if (onlyField >= 0 && field != onlyField)
            continue;
        // Zeroed for each column, so a read that writes nothing leaves an empty cell and not the
        // previous column's text.
        char text[kFieldLength + 1] = {};
        // The file name is asked for by track id, as is every field when the seek failed; the
        // others come from the record that the seek made current.
        if (field == TRACKS_FILE || !found)
            database.GetTrackField(field, trackId, text, sizeof text);
        else
            database.GetCurrentField(kTracks, field, text, sizeof text);
        const char* shown = text;
        // Number fields come right-aligned; the cells hold bare digits.
        if (kTrackColumns[columnIndex].numeric)
            while (*shown == ' ')
                ++shown;
        // Declared outside the if because shown may point into it until the cell is written.
        char number[kNumberText] = {};
        // Stored from 0; the lists count CD tracks from 1.
        if (field == TRACKS_TRACKNUM && *shown) {
            // A stored 0 shows as "1" and 11 as "12". An empty field does not get here and stays
            // blank, where atoll would have turned it into "1".
            std::snprintf(number, sizeof number, "%lld", std::atoll(shown) + 1);
            shown = number;
        }
        list.SetCellTextIfChanged(row, column, shown);
    }
}

// All lists of tracks share one name, so they also share one set of widths.
const char* ColumnWidthsPreference(int kind)
{
    switch (kind) {
    case LIST_PLAYLISTS:
        return "GroupsColWidths";
    case LIST_VALUES:
        return "QueriesColWidths";
    case LIST_CD_TRACKS:
    case LIST_ENTRIES:
    case LIST_VALUE_TRACKS:
    case LIST_ALL_TRACKS:
        return "TracksColWidths";
    default:
        return nullptr;
    }
}

HBITMAP CursorHeaderPicture()
{
    // A failed load is kept as null as well and is not tried again.
    static UniqueBitmap picture(
        static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDB_HEADER_CURSOR),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return picture.get();
}

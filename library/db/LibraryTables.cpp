/*
 * Describes the schema of each library table in a function of its own: the file name, the columns,
 * the index tags, and the two name lists that tie field and tag constants to them. TableDefinition
 * builds all the definitions on its first call and afterwards hands out references into that one
 * static array. The array follows the LibraryTable enum, while kOpenOrder and kTableFiles keep
 * orders of their own, so a new table has to be entered in each of them.
 */
#include "library/db/LibraryTables.h"

namespace {

using xbase::FieldDef;
using xbase::FieldList;

FieldDef C(const char* name, int width)
{
    return FieldDef{name, 'C', width, 0};
}

FieldDef N(const char* name, int width)
{
    return FieldDef{name, 'N', width, 0};
}

// An xBase date is stored as eight characters, YYYYMMDD, so callers have no width to choose.
FieldDef D(const char* name)
{
    return FieldDef{name, 'D', 8, 0};
}

// The record holds only a ten-character block reference; the text itself lies in the table's FPT
// file.
FieldDef M(const char* name)
{
    return FieldDef{name, 'M', 10, 0};
}

constexpr int kText = 80;
constexpr int kPath = 240;
// Six digits hold ids up to 999999. The CD_TAG expressions spell the same width out as
// STR(CDID,6,0), so a wider id means changing those too.
constexpr int kId = 6;
constexpr int kStamp = 14;
constexpr int kToc = 1802;

// Appends at the end of the list, so the place of the call decides where the block falls among the
// columns. With dates, the four D columns come before the texts and numbers; only TRAKINFO asks
// for them.
void AddReserved(FieldList& fields, bool withDates = false)
{
    if (withDates) {
        for (const char* name : {"TIME1", "TIME2", "TIME3", "TIME4"})
            fields.push_back(D(name));
    }
    for (const char* name : {"STR1", "STR2", "STR3", "STR4"})
        fields.push_back(C(name, kText));
    for (const char* name : {"NUM1", "NUM2", "NUM3", "NUM4"})
        fields.push_back(N(name, kId));
}

LibraryTableDefinition Tracks()
{
    LibraryTableDefinition definition;
    definition.file = "TRACKS.DBF";
    definition.fields = {N("ID", kId),         N("CDID", kId),         N("TRACKNUM", 2),
                         C("TITLE", kText),    C("ALBUMTITLE", kText), C("ARTIST", kText),
                         C("FILE", kPath),     C("GENRE", 20),         N("LASTPLAYED", kStamp),
                         N("CREATED", kStamp), N("SENTUP", 1),         N("NORMALIZE", 5),
                         C("COPYRIGHT", kText)};
    AddReserved(definition.fields);
    for (FieldDef field : {N("LENGTH", 7), C("EXTENSION", 8), C("BITRATE", 8), C("CHANNELS", 2),
                           N("FILESIZE", 10), N("CDDBPNDG", 1), M("NOTES"), M("LYRICS"), M("MEMO1"),
                           M("MEMO2"), M("CUSTOM1"), M("CUSTOM2"), M("CUSTOM3")})
        definition.fields.push_back(field);
    // STR pads numbers to a fixed width, which makes joined keys sort by number: CD 12 track 3
    // ends in "12 3" and comes before track 10, "1210", because a space sorts below a digit. Tags
    // built with UPPER ignore case, so a key sought in them has to be upper-cased and padded in
    // the same way. FILE_TAG indexes the path as stored.
    definition.tags = {
        {"ID_TAG", "ID"},
        {"CD_TAG", "STR(CDID,6,0) + STR(TRACKNUM,2,0)"},
        {"TRACKNUM_TAG", "STR(TRACKNUM,2,0) + TITLE"},
        {"TITLE_TAG", "UPPER(TITLE + ARTIST)"},
        {"ALBUMTITLE_TAG", "UPPER(ALBUMTITLE) + STR(TRACKNUM,2,0)"},
        {"ARTIST_TAG", "UPPER(ARTIST + ALBUMTITLE) + STR(TRACKNUM,2,0)"},
        {"GENRE_TAG", "UPPER(GENRE + ARTIST + ALBUMTITLE) + STR(TRACKNUM,2,0)"},
        {"GENREALBUM_TAG", "UPPER(GENRE + ALBUMTITLE) + STR(TRACKNUM,2,0)"},
        {"ARTISTGENRE_TAG", "UPPER(ARTIST + GENRE + ALBUMTITLE) + STR(TRACKNUM,2,0)"},
        {"LASTPLAYED_TAG", "LASTPLAYED"},
        {"CDDBPENDING_TAG", "CDDBPNDG"},
        {"FILE_TAG", "FILE"},
        {"LENGTH_TAG", "LENGTH"},
        {"FILESIZE_TAG", "FILESIZE"},
        {"EXTENSION_TAG", "UPPER(EXTENSION)"},
        {"BITRATE_TAG", "BITRATE"},
    };
    // Follows the field-index constants, not the columns: FILE is the seventh column but has index
    // 9 here. The nullptr holds index 14 for a constant without a field; without it FILESIZE would
    // slip from 15 to 14 and every later constant would name the wrong field.
    definition.boundFields = {"ID",       "CDID",      "TRACKNUM", "TITLE",      "ALBUMTITLE",
                              "ARTIST",   "GENRE",     "CREATED",  "LASTPLAYED", "FILE",
                              "LENGTH",   "EXTENSION", "BITRATE",  "CHANNELS",   nullptr,
                              "FILESIZE", "CDDBPNDG",  "NOTES",    "LYRICS",     "CUSTOM1",
                              "CUSTOM2",  "CUSTOM3"};
    // This order also differs from the tag list above: TITLE_TAG is defined fourth but has index 2
    // here.
    definition.boundTags = {
        "ID_TAG",          "CD_TAG",         "TITLE_TAG",       "ALBUMTITLE_TAG",
        "TRACKNUM_TAG",    "ARTIST_TAG",     "GENRE_TAG",       "LASTPLAYED_TAG",
        "CDDBPENDING_TAG", "LENGTH_TAG",     "FILESIZE_TAG",    "EXTENSION_TAG",
        "BITRATE_TAG",     "GENREALBUM_TAG", "ARTISTGENRE_TAG", "FILE_TAG"};
    definition.hasMemo = true;
    return definition;
}

LibraryTableDefinition Playlist()
{
    LibraryTableDefinition definition;
    definition.file = "PLAYLIST.DBF";
    definition.fields = {N("ID", kId),         C("NAME", kText),       N("CDDBPNDG", 1),
                         N("GROUP", kId),      C("GENRE", kText),      C("ARTIST", kText),
                         N("CREATED", kStamp), N("LASTPLAYED", kStamp)};
    AddReserved(definition.fields);
    for (const char* memo : {"NOTES", "CUSTOM1", "CUSTOM2", "CUSTOM3", "MEMO1", "MEMO2"})
        definition.fields.push_back(M(memo));
    // No UPPER here, so keys keep the case of the stored text. NAME is padded to 80 characters, so
    // the artist starts at character 81 of each key and only decides between equal names.
    definition.tags = {{"ID_TAG", "ID"},
                       {"NAME_TAG", "NAME + ARTIST"},
                       {"GENRE_TAG", "GENRE + ARTIST"},
                       {"ARTIST_TAG", "ARTIST + GENRE"},
                       {"GROUP_TAG", "GROUP"}};
    definition.boundFields = {"ID",      "NAME",       "CDDBPNDG", "GROUP",   "GENRE",   "ARTIST",
                              "CREATED", "LASTPLAYED", "NOTES",    "CUSTOM1", "CUSTOM2", "CUSTOM3"};
    definition.boundTags = {"ID_TAG", "NAME_TAG", "ARTIST_TAG", "GENRE_TAG", "GROUP_TAG"};
    definition.hasMemo = true;
    return definition;
}

// ORDER is 6 digits wide so that a playlist keeps its order past entry 99.
LibraryTableDefinition Playtrax()
{
    LibraryTableDefinition definition;
    definition.file = "PLAYTRAX.DBF";
    // CopyEntries copies exactly these four columns by name when it widens an old table, so a
    // column added here would stay blank there unless that list grows too.
    definition.fields = {N("ID", kId), N("TRACKID", kId), N("PLAYID", kId), N("ORDER", kId)};
    // ORDER_TAG runs across all playlists and LIST_TAG knows only the playlist, so neither alone
    // gives one playlist's entries in sequence.
    definition.tags = {{"ID_TAG", "ID"}, {"LIST_TAG", "PLAYID"}, {"ORDER_TAG", "ORDER"}};
    definition.boundFields = {"ID", "TRACKID", "PLAYID", "ORDER"};
    definition.boundTags = {"ID_TAG", "LIST_TAG", "ORDER_TAG"};
    definition.hasMemo = false;
    return definition;
}

LibraryTableDefinition Playgrps()
{
    LibraryTableDefinition definition;
    definition.file = "PLAYGRPS.DBF";
    definition.fields = {N("ID", kId), C("NAME", kText), N("PARENT", kId)};
    AddReserved(definition.fields);
    definition.tags = {{"ID_TAG", "ID"}, {"NAME_TAG", "NAME"}, {"PARENT_TAG", "PARENT"}};
    definition.boundFields = {"ID", "NAME", "PARENT"};
    definition.boundTags = {"ID_TAG", "NAME_TAG", "PARENT_TAG"};
    definition.hasMemo = false;
    return definition;
}

LibraryTableDefinition Cd()
{
    LibraryTableDefinition definition;
    definition.file = "CD.DBF";
    // CDID is a long text here, unlike the six-digit number of the same name in TRACKS, CDTRAX and
    // TRAKINFO. COVERART is missing from boundFields, so no field constant reaches it.
    definition.fields = {N("ID", kId),        C("CDID", kToc),   C("ARTIST", kText),
                         C("TITLE", kText),   C("GENRE", kText), N("CDDBPNDG", 1),
                         C("COVERART", kPath)};
    AddReserved(definition.fields);
    definition.tags = {{"ID_TAG", "ID"},
                       {"ALBUMTITLE_TAG", "TITLE"},
                       {"ARTIST_TAG", "ARTIST + TITLE"},
                       {"GENRE_TAG", "GENRE + ARTIST + TITLE"},
                       {"GENREALBUM_TAG", "GENRE + TITLE"},
                       {"ARTISTGENRE_TAG", "ARTIST + GENRE + TITLE"}};
    definition.boundFields = {"ID", "CDID", "TITLE", "ARTIST", "GENRE", "CDDBPNDG"};
    definition.boundTags = {"ID_TAG",     "GENRE_TAG",       "GENREALBUM_TAG",
                            "ARTIST_TAG", "ARTISTGENRE_TAG", "ALBUMTITLE_TAG"};
    definition.hasMemo = false;
    return definition;
}

LibraryTableDefinition Cdtrax()
{
    LibraryTableDefinition definition;
    definition.file = "CDTRAX.DBF";
    definition.fields = {N("ID", kId), N("CDID", kId), N("NUM", 2), C("TITLE", kText),
                         C("ARTIST", kText)};
    AddReserved(definition.fields);
    definition.fields.push_back(N("CDDBPNDG", 1));
    definition.tags = {{"ID_TAG", "ID"}, {"CDID_TAG", "CDID"}};
    definition.boundFields = {"ID", "CDID", "TITLE", "NUM"};
    definition.boundTags = {"ID_TAG", "CDID_TAG"};
    definition.hasMemo = false;
    return definition;
}

LibraryTableDefinition Trakinfo()
{
    LibraryTableDefinition definition;
    definition.file = "TRAKINFO.DBF";
    definition.fields = {N("ID", kId),    N("TRACKID", kId), N("CDID", kId), N("CDTRACKNUM", 2),
                         D("TIMEPLAYED"), N("ENDED", 1),     N("SENTUP", 1)};
    AddReserved(definition.fields, true);
    // CD_TAG builds its key as in TRACKS, with CDTRACKNUM in the place of TRACKNUM.
    definition.tags = {{"ID_TAG", "ID"},
                       {"TRACKID_TAG", "TRACKID"},
                       {"CD_TAG", "STR(CDID,6,0) + STR(CDTRACKNUM,2,0)"}};
    definition.boundFields = {"ID",         "TRACKID", "CDID",  "CDTRACKNUM",
                              "TIMEPLAYED", "ENDED",   "SENTUP"};
    definition.boundTags = {"ID_TAG", "CD_TAG", "TRACKID_TAG"};
    definition.hasMemo = false;
    return definition;
}

} // namespace

// The index is not checked, so table has to be below kTableCount. The returned reference stays
// valid until the program's static objects are destroyed.
const LibraryTableDefinition& TableDefinition(LibraryTable table)
{
    // Must stay in enum order: kPlaygrps is 2 and kPlaytrax is 3, so Playgrps() comes first.
    // Swapping them would still compile and give each table the other's schema.
    static const LibraryTableDefinition definitions[kTableCount] = {
        Tracks(), Playlist(), Playgrps(), Playtrax(), Cd(), Cdtrax(), Trakinfo()};
    return definitions[table];
}

// PLAYTRAX comes before PLAYGRPS here, the reverse of the enum, so a position in this array is not
// a LibraryTable value.
const LibraryTable kOpenOrder[kTableCount] = {kTracks, kPlaylist, kPlaytrax, kPlaygrps,
                                              kCd,     kCdtrax,   kTrakinfo};

// Seven DBF and seven CDX files, plus an FPT for each of the two tables with memo columns, make
// 16.
const char* const kTableFiles[16] = {
    "TRACKS.CDX",   "TRACKS.DBF",   "TRACKS.FPT",   "PLAYLIST.CDX", "PLAYLIST.DBF", "PLAYLIST.FPT",
    "PLAYTRAX.CDX", "PLAYTRAX.DBF", "PLAYGRPS.CDX", "PLAYGRPS.DBF", "CD.DBF",       "CD.CDX",
    "CDTRAX.DBF",   "CDTRAX.CDX",   "TRAKINFO.DBF", "TRAKINFO.CDX"};

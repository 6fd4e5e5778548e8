/*
 * Checks how a library list is built from its kind, how track cells are filled from the database,
 * and which name is proposed for a new playlist. The fixture puts a bare list in a parent window
 * beside the scratch database. Tests of columns call BuildLibraryColumns first and then read the
 * list or its header back.
 */
#include "tests/pages/library/Fixture.h"

#include "pages/library/LibraryColumns.h"
#include "pages/library/LibraryPage.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"

#include <cstring>

namespace {

using librarytest::LibraryTest;

class Columns : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(m_parent.Create(nullptr, 0, 0, 600, 300, WS_OVERLAPPEDWINDOW, "Parent"));
        ASSERT_TRUE(
            m_list.Create(200, &m_parent, 0, 0, 580, 280, WS_VISIBLE, kTrackListViewStyleSortable));
    }
    // The list window is destroyed first, while the database is still open.
    void TearDown() override
    {
        m_list.Destroy();
        LibraryTest::TearDown();
    }

    CVLWindow m_parent;
    CTrackList m_list;
};

// One list goes through all kinds in turn, so the counts also show that each build replaces the
// columns of the one before. LIST_NONE succeeds too, with no columns and no preference name.
TEST_F(Columns, EachListKindGetsItsOwnSetAndWidthsPreference)
{
    const struct
    {
        int kind;
        int columns;
        const char* first;
        const char* preference;
    } cases[] = {
        {LIST_PLAYLISTS, 3, "Playlist Name", "GroupsColWidths"},
        {LIST_VALUES, 4, "Grouping Name", "QueriesColWidths"},
        {LIST_ENTRIES, 11, "Cursor", "TracksColWidths"},
        {LIST_VALUE_TRACKS, 11, "Cursor", "TracksColWidths"},
        {LIST_ALL_TRACKS, 11, "Cursor", "TracksColWidths"},
        {LIST_NONE, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(BuildLibraryColumns(m_list, c.kind, LibraryColumnImages(), true));
        EXPECT_EQ(c.columns, m_list.GetColumnCount()) << "kind " << c.kind;
        if (c.preference)
            EXPECT_STREQ(c.preference, ColumnWidthsPreference(c.kind));
        else
            EXPECT_EQ(nullptr, ColumnWidthsPreference(c.kind));
        if (c.first) {
            // A fresh buffer in each round, so a failed read gives an empty caption and not the
            // one before.
            char caption[64] = {};
            LVCOLUMNA column = {};
            column.mask = LVCF_TEXT;
            column.pszText = caption;
            column.cchTextMax = sizeof caption;
            m_list.SendMsg(LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
            EXPECT_STREQ(c.first, caption);
        }
    }
    // Without the cursor column the track set starts at "Track Name".
    ASSERT_TRUE(BuildLibraryColumns(m_list, LIST_ALL_TRACKS, LibraryColumnImages(), false));
    EXPECT_EQ(10, m_list.GetColumnCount());
    EXPECT_EQ(177, m_list.GetColumnWidth(0));
}

// Cell 0 belongs to the cursor, so the title is in cell 1. The track number is stored as 4 and
// shown as 5, while the length cell keeps the plain stored number.
TEST_F(Columns, TrackCellsComeFromTheirFieldsAndCountCDTracksFromOne)
{
    const int id = AddTrack("Title", "Artist", 61000);
    m_db->SetTrackNumber(TRACKS_TRACKNUM, id, 4);
    m_db->SetTrackField(TRACKS_FILE, id, "C:\\music\\a.mp3");
    ASSERT_TRUE(BuildLibraryColumns(m_list, LIST_ALL_TRACKS, LibraryColumnImages(), true));
    m_list.AddRow(0, 1, "0");
    FillTrackCells(*m_db, m_list, 0, id, 1, true);
    EXPECT_STREQ("Title", m_list.GetCellTextPtr(0, 1));
    EXPECT_STREQ("Artist", m_list.GetCellTextPtr(0, 2));
    EXPECT_STREQ("5", m_list.GetCellTextPtr(0, 5));
    EXPECT_STREQ("61000", m_list.GetCellTextPtr(0, 6));
    EXPECT_STREQ("C:\\music\\a.mp3", m_list.GetCellTextPtr(0, 10));
    // Only the changed field is read again.
    m_db->SetTrackField(TRACKS_TITLE, id, "Renamed");
    m_db->SetTrackField(TRACKS_ARTIST, id, "Other");
    // Both fields have changed in the database, but only the artist is named here. Cell 1 still
    // shows the old title, which proves that it was not read again.
    FillTrackCells(*m_db, m_list, 0, id, 1, true, TRACKS_ARTIST);
    EXPECT_STREQ("Title", m_list.GetCellTextPtr(0, 1));
    EXPECT_STREQ("Other", m_list.GetCellTextPtr(0, 2));
    EXPECT_EQ(TRACKS_TITLE, TrackColumnField(1));
    // The eleven columns run from 0 to 10, so 11 has no field.
    EXPECT_EQ(-1, TrackColumnField(11));
}

TEST_F(Columns, NewPlaylistNameSkipsTakenNamesInAnyCase)
{
    // A new library may already hold one "New Playlist": rename any away.
    int id = -1;
    // Each round renames the playlist it found, so that one no longer matches and the loop comes
    // to an end.
    while (m_db->FindPlaylistInGroup(-1, "New Playlist", &id))
        m_db->SetPlaylistField(PLAYLIST_NAME, id, "Kept");
    EXPECT_EQ("New Playlist", CLibraryPage::ProposePlaylistName(*m_db));
    // Together these take the plain name and number 2 in other letter case, so the first free name
    // is number 3.
    m_db->AddPlaylist("new playlist", false);
    m_db->AddPlaylist("NEW PLAYLIST(2)", false);
    EXPECT_EQ("New Playlist(3)", CLibraryPage::ProposePlaylistName(*m_db));
    // A name taken inside a group does not count.
    const int grouped = m_db->AddPlaylist("New Playlist(3)", false);
    // Moved into group 5, the playlist no longer blocks its name at the top level.
    m_db->SetPlaylistNumber(PLAYLIST_GROUP, grouped, 5);
    EXPECT_EQ("New Playlist(3)", CLibraryPage::ProposePlaylistName(*m_db));
}

} // namespace

TEST_F(Columns, CursorHeaderShowsItsPictureInsteadOfTheCaption)
{
    LibraryColumnImages images;
    images.cursorHeader = CursorHeaderPicture();
    ASSERT_NE(nullptr, images.cursorHeader);
    ASSERT_TRUE(BuildLibraryColumns(m_list, LIST_ALL_TRACKS, images, true));
    m_list.SetColumnWidth(0, 20);
    // The header is a control of its own inside the list view, and the picture and text flags are
    // read from its items.
    HWND header = reinterpret_cast<HWND>(m_list.SendMsg(LVM_GETHEADER));
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    ASSERT_TRUE(Header_GetItem(header, 0, &item));
    EXPECT_TRUE(item.fmt & HDF_BITMAP);
    // With the text flag still set, the header would draw the caption beside the picture.
    EXPECT_FALSE(item.fmt & HDF_STRING);
    EXPECT_NE(nullptr, item.hbm);
}

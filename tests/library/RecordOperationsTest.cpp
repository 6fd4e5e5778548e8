/*
 * Exercises the track, playlist, entry and CD records of the library database and the notices its
 * changes post. The tests work on m_db from the fixture. Notices() hands over what was posted
 * since it was last read, so a test reads it once before the step it checks, to leave only that
 * step's notices. Entry order is read by setting an entry query and walking it, and some tests
 * call Reopen() to see that the result holds after it.
 */
#include "tests/library/LibraryFixture.h"

using namespace librarytest;

namespace {

class Records : public LibraryTest
{
protected:
    std::string Field(int field, int id)
    {
        // The starting text is a marker: when GetTrackField leaves the buffer alone, the caller
        // gets "untouched" instead of an empty string.
        char text[2000] = "untouched";
        m_db->GetTrackField(field, id, text, sizeof text);
        return text;
    }
    // Returns the stored order numbers in the sequence of the walk. The query is state of m_db
    // that the First and Next calls follow, so the query set here replaces the one of an earlier
    // helper call.
    std::vector<int> EntryOrders(int playlist)
    {
        std::vector<int> orders;
        m_db->SetEntryQuery(("PLAYID = " + std::to_string(playlist)).c_str());
        int entry = -1;
        for (bool at = m_db->FirstPlaylistEntry(&entry); at; at = m_db->NextPlaylistEntry(&entry)) {
            char order[16];
            m_db->GetPlaylistEntryField(PLAYTRAX_ORDER, entry, order, sizeof order);
            orders.push_back(std::atoi(order));
        }
        return orders;
    }
    // Walks like EntryOrders but gives the entry ids, so an index into the result is a place in
    // the playlist.
    std::vector<int> EntryIds(int playlist)
    {
        std::vector<int> ids;
        m_db->SetEntryQuery(("PLAYID = " + std::to_string(playlist)).c_str());
        int entry = -1;
        for (bool at = m_db->FirstPlaylistEntry(&entry); at; at = m_db->NextPlaylistEntry(&entry))
            ids.push_back(entry);
        return ids;
    }
};

TEST_F(Records, UniquePlaylistNamesPerGroup)
{
    struct Case
    {
        int group;
        const char* expected;
    };
    // The first run already made "New Playlist" in no group.
    const Case cases[] = {{5, "New Playlist"},
                          {5, "New Playlist(2)"},
                          {5, "New Playlist(3)"},
                          {7, "New Playlist"},
                          {-1, "New Playlist(2)"}};
    // The rows depend on each other, since the playlists made stay in the library. Names count up
    // within one group only: group 5 reaches (3), group 7 starts again without a number, and no
    // group (-1) goes on from its existing playlist to (2).
    for (const Case& c : cases) {
        int id = m_db->CreateUniquePlaylist(c.group, nullptr);
        char name[100];
        ASSERT_TRUE(m_db->GetPlaylistField(PLAYLIST_NAME, id, name, sizeof name));
        EXPECT_STREQ(name, c.expected) << c.group;
    }
}

TEST_F(Records, EntriesInsertMoveAndStayInOrderPastNinetyNine)
{
    int track = m_db->AddTrack();
    int list = m_db->AddPlaylist("list", false);
    for (int i = 0; i < 4; ++i)
        m_db->AddTrackToPlaylist(list, track, i, false);
    EXPECT_EQ(EntryOrders(list), (std::vector<int>{0, 1, 2, 3}));
    // Inserting at 2 moves the later entries up by one, so the orders stay 0 to 4 without a gap or
    // a duplicate and the new entry sits at index 2.
    int inserted = m_db->AddTrackToPlaylist(list, track, 2, false);
    EXPECT_EQ(EntryOrders(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(EntryIds(list)[2], inserted);

    // Past entry 99 the order still holds, and an entry added at the end is
    // last even after moves gave other entries high orders.
    int other = m_db->AddPlaylist("other", false);
    // An order of -1 appends. With 120 entries the orders gain a third digit, where plain text
    // comparison would put "100" before "99".
    for (int i = 0; i < 120; ++i)
        m_db->AddTrackToPlaylist(other, track, -1, false);
    std::vector<int> ids = EntryIds(other);
    ASSERT_EQ(ids.size(), 120u);
    int moved = ids[0];
    // Reads away the notices of the inserts, so that the next comparison sees only those of the
    // move.
    Notices();
    ASSERT_TRUE(m_db->MovePlaylistEntry(moved, list));
    // The two field notices come before the move notice. Its LPARAM packs the new playlist into
    // the high word and the old one into the low word: moving from playlist 3 to playlist 2 would
    // give 0x20003.
    EXPECT_EQ(Notices(), (std::vector<Notice>{
                             {WM_LIBRARY_ENTRY_CHANGED, WPARAM(moved), PLAYTRAX_ORDER},
                             {WM_LIBRARY_ENTRY_CHANGED, WPARAM(moved), PLAYTRAX_PLAYID},
                             {WM_LIBRARY_ENTRY_MOVED, WPARAM(moved), LPARAM(list) << 16 | other}}));
    int appended = m_db->AddTrackToPlaylist(list, track, -1, true);
    EXPECT_EQ(EntryIds(list).back(), appended);
    ids = EntryIds(other);
    // Entry ids rise as entries are added, so sorting the 119 remaining ids gives the order in
    // which they were appended.
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ids, sorted); // appended entries keep their order past 99
    Reopen();
    EXPECT_EQ(EntryIds(other), sorted);
}

TEST_F(Records, BatchPostsOneNoticeAndNumbersTheirOwn)
{
    int id = m_db->AddTrack();
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_LIBRARY_TRACK_ADDED, WPARAM(id), 0}}));
    // Inside the batch the ten text changes post nothing of their own; EndTrackUpdate posts one
    // notice for them with -1 in place of the field. SetTrackNumber still posts at once, so its
    // notice comes first.
    m_db->BeginTrackUpdate();
    for (int i = 0; i < 10; ++i)
        m_db->SetTrackField(TRACKS_TITLE, id, ("title " + std::to_string(i)).c_str());
    m_db->SetTrackNumber(TRACKS_TRACKNUM, id, 4);
    m_db->EndTrackUpdate();
    EXPECT_EQ(Notices(),
              (std::vector<Notice>{{WM_LIBRARY_TRACK_CHANGED, WPARAM(id), TRACKS_TRACKNUM},
                                   {WM_LIBRARY_TRACK_CHANGED, WPARAM(id), -1}}));
    EXPECT_EQ(Field(TRACKS_TITLE, id), "title 9");
    // The number comes back padded on the left to two characters.
    EXPECT_EQ(Field(TRACKS_TRACKNUM, id), " 4");
}

TEST_F(Records, DeletingManyTracksPostsOnce)
{
    std::vector<unsigned char> flags;
    // Ids start at 1, so file number i belongs to track i + 1: file 43 is track 44, which stays,
    // and file 3 is track 4, which goes.
    for (int i = 0; i < 45; ++i)
        AddTrack(*m_db, ("t" + std::to_string(i)).c_str(), "", "", "",
                 ("C:\\m\\" + std::to_string(i)).c_str());
    // The flags are indexed by track id, so the array needs the id bound, one past the highest id,
    // and not the track count. Slot 0 stays clear.
    flags.assign(m_db->GetTrackIdBound(), 0);
    for (int id = 1; id <= 40; ++id)
        flags[id] = 1;
    Notices();
    ASSERT_TRUE(m_db->DeleteTracks(static_cast<int>(flags.size()), flags.data(), false));
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_LIBRARY_TRACKS_DELETED, 0, 0}}));
    EXPECT_EQ(m_db->GetTrackCount(), 5);
    int found = -1;
    EXPECT_FALSE(m_db->FindTrackByFile("C:\\m\\3", &found));
    EXPECT_TRUE(m_db->FindTrackByFile("c:\\M\\43", &found)); // ignoring case
    EXPECT_EQ(found, 44);
    Reopen();
    EXPECT_EQ(m_db->GetTrackCount(), 5);
}

TEST_F(Records, FieldRulesAndSixtyFourBitTotals)
{
    int id = AddTrack(*m_db, "song", "artist");
    // LENGTH too large for its 7 digits is stored as the largest value.
    ASSERT_TRUE(m_db->SetTrackNumber(TRACKS_LENGTH, id, 123456789));
    EXPECT_EQ(Field(TRACKS_LENGTH, id), "9999999");
    // Text follows the same rule as numbers: eight digits become the largest value, not the first
    // seven digits.
    ASSERT_TRUE(m_db->SetTrackField(TRACKS_LENGTH, id, "88888888"));
    EXPECT_EQ(Field(TRACKS_LENGTH, id), "9999999");
    // A path too long for FILE is refused, not cut.
    EXPECT_TRUE(m_db->SetTrackField(TRACKS_FILE, id, "C:\\short.mp3"));
    // The path has 243 characters. The refusal must leave the earlier path in place.
    EXPECT_FALSE(m_db->SetTrackField(TRACKS_FILE, id,
                                     (std::string("C:\\") + std::string(240, 'x')).c_str()));
    EXPECT_EQ(Field(TRACKS_FILE, id), "C:\\short.mp3");
    // Totals over files of 3 GB each.
    int second = m_db->AddTrack();
    // One size is already above 2147483647, and the sum of 6000000000 does not fit in 32 unsigned
    // bits either.
    m_db->SetTrackNumber(TRACKS_FILESIZE, id, 3000000000LL);
    m_db->SetTrackNumber(TRACKS_FILESIZE, second, 3000000000LL);
    std::int64_t bytes = 0, milliseconds = 0, count = 0;
    m_db->GetLibraryTotals(&bytes, &milliseconds, &count);
    EXPECT_EQ(bytes, 6000000000LL);
    EXPECT_EQ(milliseconds, 9999999);
    EXPECT_EQ(count, 2);
    // Memos, texts cut to the caller's buffer, and an unknown id.
    ASSERT_TRUE(m_db->SetTrackField(TRACKS_LYRICS, id, std::string(3000, 'l').c_str()));
    EXPECT_EQ(Field(TRACKS_LYRICS, id).size(), 1999u);
    // Four bytes hold three characters and the terminator, so "song" becomes "son", and the call
    // still succeeds.
    char small[4] = "abc";
    EXPECT_TRUE(m_db->GetTrackField(TRACKS_TITLE, id, small, sizeof small));
    EXPECT_STREQ(small, "son");
    EXPECT_FALSE(m_db->GetTrackField(TRACKS_TITLE, 999, small, sizeof small));
    EXPECT_FALSE(m_db->SetTrackField(TRACKS_TITLE, 999, "x"));
    EXPECT_EQ(Field(TRACKS_NONE, id), "");
}

TEST_F(Records, TracksKnowTheirCd)
{
    const char* toc = "0200000000000012340100001234000056780";
    int cd = m_db->AddCD(toc);
    int id = m_db->AddTrack();
    EXPECT_EQ(Field(TRACKS_CDID, id), "untouched"); // no CD yet: buffer untouched
    ASSERT_TRUE(m_db->SetTrackField(TRACKS_CDID, id, toc));
    EXPECT_EQ(m_db->GetTrackCD(id), cd);
    EXPECT_EQ(Field(TRACKS_CDID, id), toc);
    m_db->SetTrackNumber(TRACKS_TRACKNUM, id, 3);
    m_db->SetTrackField(TRACKS_TITLE, id, "Help!");
    int first = -1;
    EXPECT_EQ(m_db->CountTracksForCDTrack(toc, 3, &first), 1);
    EXPECT_EQ(first, id);
    int found = -1;
    // The title is compared without regard to case, but the track number must agree: 3 finds the
    // track, 2 does not.
    EXPECT_TRUE(m_db->FindTrackByCDAndTitle(toc, 3, "HELP!", &found));
    EXPECT_EQ(found, id);
    EXPECT_FALSE(m_db->FindTrackByCDAndTitle(toc, 2, "Help!", &found));
    int ids[kCdTrackSlots], counts[kCdTrackSlots];
    // Both arrays are indexed by track number and need kCdTrackSlots elements. A number without a
    // track gets the id -1.
    ASSERT_TRUE(m_db->GetTracksOfCD(cd, ids, counts));
    EXPECT_EQ(ids[3], id);
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(ids[2], -1);
    EXPECT_TRUE(m_db->FindCDByTOC(toc, &found));
    EXPECT_EQ(found, cd);
    EXPECT_TRUE(m_db->FindCDByTOC(std::string(toc).substr(0, 10).c_str(),
                                  &found)); // the shorter text agrees
    EXPECT_FALSE(m_db->FindCDByTOC("02", &found));
}

TEST_F(Records, FindPlaylistByNameMatchesTheWholeName)
{
    int ballads = m_db->AddPlaylist("Rock Ballads", false);
    int found = -1;
    // "Rock" only begins the one name present, so the search has to fail until a playlist with
    // exactly that name exists.
    EXPECT_FALSE(m_db->FindPlaylistByName("Rock", &found));
    int rock = m_db->AddPlaylist("Rock", false);
    EXPECT_TRUE(m_db->FindPlaylistByName("Rock", &found));
    EXPECT_EQ(found, rock);
    EXPECT_TRUE(m_db->FindPlaylistByName("Rock Ballads", &found));
    EXPECT_EQ(found, ballads);
}

TEST_F(Records, LookUpsByPathPastTheCacheUseTheFileOrder)
{
    int id = AddTrack(*m_db, "a", "", "", "", "C:\\Music\\A.mp3");
    // Writing TRACKS_ID renumbers the track. The id bound then becomes 100001 although the library
    // holds a single track.
    ASSERT_TRUE(m_db->SetTrackNumber(TRACKS_ID, id, 100000));
    Reopen();
    EXPECT_EQ(m_db->GetTrackIdBound(), 100001);
    int found = -1;
    EXPECT_TRUE(m_db->FindTrackByFile("C:\\Music\\A.mp3", &found));
    EXPECT_EQ(found, 100000);
    EXPECT_FALSE(m_db->FindTrackByFile("c:\\music\\a.mp3", &found)); // an exact match now
    char path[260];
    EXPECT_TRUE(m_db->GetTrackField(TRACKS_FILE, 100000, path, sizeof path));
    EXPECT_STREQ(path, "C:\\Music\\A.mp3");
}

TEST_F(Records, DeletingPlaylistsAndEntries)
{
    int track = m_db->AddTrack();
    int list = m_db->AddPlaylist("doomed", false);
    // The same track may be in a playlist twice. Totals count entries, not tracks: 2 times 1000 ms
    // is 2000.
    int a = m_db->AddTrackToPlaylist(list, track, -1, false);
    int b = m_db->AddTrackToPlaylist(list, track, -1, false);
    EXPECT_TRUE(m_db->IsTrackInPlaylist(track, list));
    std::int64_t ms = 0, count = 0;
    m_db->SetTrackNumber(TRACKS_LENGTH, track, 1000);
    m_db->GetPlaylistTotals(list, &ms, &count);
    EXPECT_EQ(ms, 2000);
    EXPECT_EQ(count, 2);
    Notices();
    ASSERT_TRUE(m_db->DeletePlaylist(list));
    // The playlist's notice comes first, then one for each entry deleted with it, in playlist
    // order.
    EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_LIBRARY_PLAYLIST_DELETED, WPARAM(list), 0},
                                              {WM_LIBRARY_ENTRY_DELETED, WPARAM(a), 0},
                                              {WM_LIBRARY_ENTRY_DELETED, WPARAM(b), 0}}));
    EXPECT_FALSE(m_db->SeekPlaylistEntry(a));
    // A second delete fails and posts nothing.
    EXPECT_FALSE(m_db->DeletePlaylist(list));
    EXPECT_TRUE(Notices().empty());
}

} // namespace

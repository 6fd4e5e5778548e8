/*
 * Drives a real add-tracks window over a scratch library of three tracks and one playlist. SetUp
 * fills the database, each test calls Open to create the window in a parent, and EntryTracks reads
 * the playlist back to show what was added. Posted messages run only while a test pumps them, so
 * checks on drawn rows, sorting and closing come after a pump.
 */
#include "tests/pages/library/Fixture.h"

#include "pages/addtracks/AddTracksWindow.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"

#include <string>
#include <vector>

namespace {

using librarytest::LibraryTest;

class AddTracks : public LibraryTest
{
protected:
    // The base class runs first because it creates m_db. The lengths are picked so that number
    // order and text order differ.
    void SetUp() override
    {
        LibraryTest::SetUp();
        m_first = AddTrack("One", "zed", 90000);
        m_second = AddTrack("Two", "Abba", 5000);
        m_third = AddTrack("Three", "mike", 600000);
        m_db->SetTrackNumber(TRACKS_TRACKNUM, m_first, 0);
        m_playlist = m_db->AddPlaylist("Mine", false);
    }

    // The database and the target playlist are set before the window is created. A failed ASSERT
    // leaves only Open, not the test that called it.
    void Open()
    {
        ASSERT_TRUE(m_parent.Create(nullptr, 0, 0, 600, 400, WS_OVERLAPPEDWINDOW, "Frame"));
        m_window.SetDatabase(m_db.get());
        m_window.SetTargetPlaylist(m_playlist);
        ASSERT_TRUE(m_window.Create(&m_parent, 0, 0, 426, 264));
        m_window.EnableLayout(true);
        m_window.Show(SW_SHOW);
        Pump();
    }

    // Returns the track ids of the target playlist in the order the database hands out its
    // entries, duplicates included. If the query fails or finds no entry, the result is empty.
    std::vector<int> EntryTracks()
    {
        std::vector<int> tracks;
        char filter[32];
        std::snprintf(filter, sizeof filter, "PLAYID = %d", m_playlist);
        int entry = -1;
        for (bool ok = m_db->SetEntryQuery(filter) && m_db->FirstPlaylistEntry(&entry); ok;
             ok = m_db->NextPlaylistEntry(&entry)) {
            char text[16] = {};
            m_db->GetPlaylistEntryField(PLAYTRAX_TRACKID, entry, text, sizeof text);
            tracks.push_back(std::atoi(text));
        }
        return tracks;
    }

    int m_first = -1;
    int m_second = -1;
    int m_third = -1;
    int m_playlist = -1;
    // Members are destroyed in reverse order, so the child window goes before its parent.
    CVLWindow m_parent;
    CAddTracksWindow m_window;
};

TEST_F(AddTracks, ListsEveryTrackAndFillsRowsOnDemand)
{
    Open();
    CTrackList& list = *m_window.GetList();
    ASSERT_EQ(3, list.GetItemCount());
    EXPECT_EQ(10, list.GetColumnCount());
    Pump(100); // drawn: the rows are filled
    EXPECT_STREQ("One", list.GetCellTextPtr(0, 0));
    EXPECT_STREQ("zed", list.GetCellTextPtr(0, 1));
    // Stored from 0, shown from 1.
    EXPECT_STREQ("1", list.GetCellTextPtr(0, 4));
    EXPECT_TRUE(list.GetRowNode(0)->IsRowFilled());
    // The list fills the window above the buttons.
    const CVLxRect placed = list.GetRectInParent();
    EXPECT_EQ(5, placed.left);
    EXPECT_EQ(5, placed.top);
    EXPECT_EQ(m_window.GetClientArea().right - 5, placed.right);
}

TEST_F(AddTracks, AddingTwiceAppendsTwiceAndNeedsATarget)
{
    Open();
    CTrackList& list = *m_window.GetList();
    list.SelectRow(0, false, false, true);
    list.SelectRow(2, false, true, true);
    m_window.AddSelectedTracks();
    m_window.AddSelectedTracks();
    // Rows 0 and 2 are added by both calls: a track already in the playlist is appended again, not
    // skipped.
    EXPECT_EQ((std::vector<int>{m_first, m_third, m_first, m_third}), EntryTracks());

    // With 0 as the target the call adds nothing, so the count stays at four.
    m_window.SetTargetPlaylist(0);
    m_window.AddSelectedTracks();
    EXPECT_EQ(4u, EntryTracks().size());
}

TEST_F(AddTracks, SortsLengthNumericallyAndArtistWithoutCase)
{
    Open();
    CTrackList& list = *m_window.GetList();
    // The notification a list view sends to its parent when a column header is clicked, sent here
    // by hand.
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = list.GetWindowHandle();
    click.hdr.idFrom = list.GetControlId();
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = 5; // "Length"
    m_window.SendMsg(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    Pump();
    // By number 5000 < 90000 < 600000; compared as text, 600000 would come before 90000.
    EXPECT_EQ(m_second, list.GetRowNode(0)->GetId());
    EXPECT_EQ(m_first, list.GetRowNode(1)->GetId());
    EXPECT_EQ(m_third, list.GetRowNode(2)->GetId());

    click.iSubItem = 1; // "Artist"
    m_window.SendMsg(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    Pump();
    EXPECT_STREQ("Abba", list.GetCellTextPtr(0, 1));
    EXPECT_STREQ("mike", list.GetCellTextPtr(1, 1));
    EXPECT_STREQ("zed", list.GetCellTextPtr(2, 1));
}

TEST_F(AddTracks, CloseEndsTheOwnersLoopAndAddsNothing)
{
    Open();
    m_window.SetOwnerThread(GetCurrentThreadId());
    CTrackList& list = *m_window.GetList();
    // A row is selected so that a close which also added tracks would leave an entry behind.
    list.SelectRow(1, false, false, true);
    SendMessageA(GetDlgItem(m_window.GetWindowHandle(), 1504), BM_CLICK, 0, 0);
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
        MSG message;
        while (!ended && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message posted to a thread has no window, and DispatchMessage would drop it, so it
            // is caught here. A WM_CLOSE for a window is dispatched as usual.
            if (!message.hwnd && message.message == WM_CLOSE)
                ended = true;
            else
                DispatchMessageA(&message);
        }
        Sleep(10);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(EntryTracks().empty());
}

} // namespace

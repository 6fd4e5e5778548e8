// The track list's edit target and drop actions against a real library.
#include "pages/list/ClipboardBlock.h"
#include "pages/list/EditClipboard.h"
#include "pages/list/NodeDropActions.h"
#include "pages/list/TrackListEditTarget.h"

#include "tests/pages/list/ListFixture.h"

#include "app/ClipboardFormats.h"
#include "library/LibraryNotices.h"

#include <ole2.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace listtest {
namespace {

// Counts the library's notices by message.
class NoticeCounter
{
public:
    // The window procedure is static and has no object to write to, so the counts live in a static
    // map that each new counter clears. Counters must therefore follow one another: a second one
    // made while the first is in use would wipe the first one's counts.
    explicit NoticeCounter(CMusicDatabase& db)
    {
        // A function-local static runs the registration once per process.
        // ManyDeletedTracksPostOneNotice makes two counters, and registering the same class name a
        // second time would fail.
        static const bool registered = [] {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = Proc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "EditTargetNotices";
            return RegisterClassA(&windowClass) != 0;
        }();
        EXPECT_TRUE(registered);
        // A message-only window can be sent and posted messages without ever appearing on screen
        // or taking the focus from a list under test.
        m_window = CreateWindowExA(0, "EditTargetNotices", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        s_counts.clear();
        db.SetNotifyWindow(m_window);
    }
    ~NoticeCounter() { DestroyWindow(m_window); }
    // Dispatches what is waiting in the queue for about 100 ms before it reads the map, since a
    // posted notice is counted when Proc gets it and not when it is posted. A message that never
    // came reads as 0, because the map's operator[] inserts a zero.
    int Count(UINT message)
    {
        ListWindow::Pump(100);
        return s_counts[message];
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // This compares message numbers, so it relies on the other library notices lying between
        // these two constants. Ordinary window messages such as WM_NCCREATE go uncounted.
        if (message >= WM_LIBRARY_TRACK_ADDED && message <= WM_LIBRARY_TRACKS_DELETED)
            ++s_counts[message];
        return DefWindowProcA(window, message, wParam, lParam);
    }
    static inline std::map<UINT, int> s_counts;
    HWND m_window = nullptr;
};

// Adds to the library fixture what tests of playlists on a list need: filling a list's rows from a
// playlist, and reading entries and groups back from the library to compare with the result.
class EditTargetTest : public NodeTest
{
protected:
    // The question is static and outlives a test. CuttingPlaylistsAsksFirst installs a lambda that
    // holds references to its own locals, so it has to be taken out again before another test
    // could call it.
    void TearDown() override
    {
        CTrackListEditTarget::SetQuestion(nullptr);
        NodeTest::TearDown();
    }

    // The entries of the playlist as rows of the list, the list showing it.
    void ShowPlaylist(ListWindow& window, int playlist)
    {
        CTrackList& list = window.List();
        list.DeleteAllRows();
        auto node = CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, "", nullptr, 0);
        list.SetShownNode(node.get());
        int row = 0;
        for (auto child = node->NextChild(nullptr); child;) {
            // The following node is fetched while this one is still owned here, because NextChild
            // finds its place from the previous node and the row is given that node two lines
            // below.
            auto next = node->NextChild(child.get());
            list.AddRow(row, 3, "0", "entry", "0");
            // release() ends the ownership here, so from now on the row's node belongs to the
            // list. The row index moves on only after both calls have used it.
            list.SetRowNode(row++, child.release());
            child = std::move(next);
        }
    }

    // The tracks of a playlist in its entries' order.
    std::vector<int> PlaylistTracks(int playlist)
    {
        // The entries are read through a freshly made node and not from the rows of a window, so
        // the result shows what the library holds even when a list still shows the state before a
        // change.
        std::vector<int> tracks;
        auto node = CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, "", nullptr, 0);
        for (auto child = node->NextChild(nullptr); child; child = node->NextChild(child.get()))
            tracks.push_back(child->GetKeys().track);
        return tracks;
    }

    // An empty or blank field counts as no group and gives -1. For "7" strspn finds 0 blanks in 1
    // character, so atoi gives 7; for two blanks it finds 2 of 2, and the result is -1. A stored
    // "-1" gives the same value through atoi.
    int GroupOf(int playlist)
    {
        char text[16] = {};
        m_db->GetPlaylistField(PLAYLIST_GROUP, playlist, text, sizeof text);
        return *text && std::strspn(text, " ") < std::strlen(text) ? std::atoi(text) : -1;
    }

    const ClipboardFormats& Formats() { return GetClipboardFormats(); }
};

TEST_F(EditTargetTest, MaskAndFormatFollowTheListKind)
{
    ListWindow window(LIST_ALL_TRACKS, 3);
    CTrackList& list = window.List();
    CTrackListEditTarget& target = list.GetEditTarget();
    UINT format = 0;
    // Nothing is selected yet, and without a selection there is no command to offer.
    EXPECT_EQ(0u, target.GetCommandMask());
    list.SetRowSelected(1, true);
    EXPECT_EQ(kEditCopy | kEditDelete, target.GetCommandMask());
    EXPECT_TRUE(target.GetPreferredFormat(&format));
    EXPECT_EQ(Formats().track, format);

    // Nothing but the kind changes from here on, so the differing answers come from the kind
    // alone.
    list.SetKind(LIST_PLAYLISTS);
    EXPECT_FALSE(target.GetPreferredFormat(&format));
    EXPECT_EQ(0u, target.GetCommandMask());

    list.SetKind(LIST_CD_TRACKS);
    EXPECT_FALSE(target.GetPreferredFormat(&format));
    EXPECT_EQ(0u, target.GetCommandMask());
}

// Two values of the last level give one block of all their tracks, value
// after value.
TEST_F(EditTargetTest, CopyingGroupingValuesGathersTheirTracks)
{
    // The artist values come in the order Alpha, Beta, Gamma, so they fill rows 0, 1 and 2. Gamma
    // stays unselected, and its track must not turn up in the block.
    const int a1 = AddTrack("A1", "Alpha");
    const int b1 = AddTrack("B1", "Beta");
    const int a2 = AddTrack("A2", "Alpha");
    AddTrack("C1", "Gamma");
    auto library =
        CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0);
    // Under the default mask the first child of the library is the artist grouping, whose children
    // are the values put into the rows.
    auto artist = library->NextChild(nullptr);
    ListWindow window(LIST_VALUES);
    CTrackList& list = window.List();
    int row = 0;
    for (auto value = artist->NextChild(nullptr); value;) {
        auto next = artist->NextChild(value.get());
        list.AddRow(row, 3, "0", value->GetName(), "0");
        list.SetRowNode(row++, value.release());
        value = std::move(next);
    }
    ASSERT_EQ(3, list.GetItemCount());
    list.SetRowSelected(0, true);
    list.SetRowSelected(1, true);

    UINT format = 0;
    ASSERT_TRUE(list.GetEditTarget().GetPreferredFormat(&format));
    ASSERT_EQ(Formats().track, format);
    // A successful Copy returns the clipboard format it used, so the result is compared with the
    // preferred format and not with a plain true.
    ASSERT_EQ(static_cast<int>(format), list.GetEditTarget().Copy(window.Parent()));
    ASSERT_TRUE(OpenClipboard(window.Parent()));
    std::vector<int> ids;
    // The handle belongs to the clipboard and may be used only while the clipboard is open, so the
    // ids are read out before CloseClipboard.
    EXPECT_TRUE(ReadIdBlock(GetClipboardData(format), ids));
    CloseClipboard();
    // Only Alpha's two ids are sorted, as their order within the value is not part of the test.
    // Beta's id is left where it is and has to be third, which proves that the tracks come value
    // after value.
    std::sort(ids.begin(), ids.begin() + 2);
    EXPECT_EQ((std::vector<int>{std::min(a1, a2), std::max(a1, a2), b1}), ids);
}

// Pasted tracks follow the row aimed at, whatever ORDER values the entries
// had; above the first row they come first. Tracks gone meanwhile are skipped.
TEST_F(EditTargetTest, PastedTracksLandAfterTheRowAimedAt)
{
    const int one = AddTrack("One", "x");
    const int two = AddTrack("Two", "x");
    const int three = AddTrack("Three", "x");
    const int gone = AddTrack("Gone", "x");
    // The track is deleted while its id is kept, so the paste below is given an id that no longer
    // names a track.
    m_db->DeleteTrack(gone);
    const int playlist = AddPlaylist("Mix", -1);
    m_db->AddTrackToPlaylist(playlist, one, 10, false);
    m_db->AddTrackToPlaylist(playlist, two, 20, false);
    ListWindow window(LIST_ENTRIES);
    ShowPlaylist(window, playlist);
    CTrackListEditTarget& target = window.List().GetEditTarget();

    const int afterFirst[] = {three, gone};
    // Row 0 holds One, so Three lands between One and Two. The deleted id is passed over and the
    // call still succeeds.
    ASSERT_TRUE(target.PasteTrackIds(2, afterFirst, 0));
    EXPECT_EQ((std::vector<int>{one, three, two}), PlaylistTracks(playlist));

    // The rows are rebuilt from the library, so that the next row number is counted on the
    // playlist as it is after the first paste.
    ShowPlaylist(window, playlist);
    // Row -1 stands for the place above the first row. Two is in the playlist already and gets a
    // second entry, so duplicates are not merged.
    ASSERT_TRUE(target.PasteTrackIds(1, &two, -1));
    EXPECT_EQ((std::vector<int>{two, one, three, two}), PlaylistTracks(playlist));

    // Only a list of entries that knows its playlist takes tracks.
    window.List().SetShownNode(nullptr);
    EXPECT_FALSE(target.PasteTrackIds(1, &one, 0));
}

TEST_F(EditTargetTest, PastingEntriesElsewhereMakesNewEntries)
{
    const int one = AddTrack("One", "x");
    const int two = AddTrack("Two", "x");
    const int source = AddPlaylist("Source", -1);
    const int target = AddPlaylist("Target", -1);
    // With -1 as the order the entries follow one another as they are added; the source is
    // expected to read One, Two at the end.
    m_db->AddTrackToPlaylist(source, one, -1, false);
    m_db->AddTrackToPlaylist(source, two, -1, false);
    m_db->AddTrackToPlaylist(target, two, -1, false);

    ListWindow from(LIST_ENTRIES);
    ShowPlaylist(from, source);
    from.List().SetRowSelected(0, true);
    from.List().SetRowSelected(1, true);
    ASSERT_NE(0, from.List().GetEditTarget().Copy(from.Parent()));

    ListWindow to(LIST_ENTRIES);
    ShowPlaylist(to, target);
    // The selected row is where the paste goes in: the pasted One and Two follow the entry in row
    // 0.
    to.List().SetRowSelected(0, true);
    EXPECT_TRUE(to.List().GetEditTarget().HasPasteData());
    // Cut, copy and delete come from the selected entry, and paste from the entries that the other
    // list has just put on the clipboard.
    EXPECT_EQ(kEditCut | kEditCopy | kEditDelete | kEditPaste,
              to.List().GetEditTarget().GetCommandMask());
    EXPECT_EQ(static_cast<int>(Formats().playlistEntry),
              to.List().GetEditTarget().Paste(to.Parent(), nullptr));
    EXPECT_EQ((std::vector<int>{two, one, two}), PlaylistTracks(target));
    // The source still has both entries, so pasting after a copy adds entries to the target and
    // moves none.
    EXPECT_EQ((std::vector<int>{one, two}), PlaylistTracks(source));
}

TEST_F(EditTargetTest, MovedEntriesGoAfterTheRowInBlockOrder)
{
    const int playlist = AddPlaylist("Mix", -1);
    std::vector<int> tracks;
    // Row n holds track Tn at first, so the expected lists below can be read as row numbers of
    // this starting order.
    for (int at = 0; at < 5; ++at) {
        tracks.push_back(AddTrack(("T" + std::to_string(at)).c_str(), "x"));
        m_db->AddTrackToPlaylist(playlist, tracks.back(), -1, false);
    }
    ListWindow window(LIST_ENTRIES);
    ShowPlaylist(window, playlist);
    CTrackList& list = window.List();
    // Row 3 is deliberately named before row 1. The moved entries must keep this order of the
    // block, not the order of their rows: above the first row that gives 3, 1, 0, 2, 4.
    std::vector<LibraryEntryKeys> moving = {list.GetRowNode(3)->GetKeys(),
                                            list.GetRowNode(1)->GetKeys()};
    UniqueGlobal block(BuildEntryBlock(moving));
    ASSERT_TRUE(list.GetEditTarget().MoveEntries(block.get(), Formats().playlistEntry, -1));
    EXPECT_EQ((std::vector<int>{tracks[3], tracks[1], tracks[0], tracks[2], tracks[4]}),
              PlaylistTracks(playlist));

    ShowPlaylist(window, playlist);
    // After the first move row 0 holds T3, so its keys are taken from the rebuilt rows. Moving it
    // below row 4 turns 3, 1, 0, 2, 4 into 1, 0, 2, 4, 3.
    moving = {list.GetRowNode(0)->GetKeys()};
    block.reset(BuildEntryBlock(moving));
    ASSERT_TRUE(list.GetEditTarget().MoveEntries(block.get(), Formats().playlistEntry, 4));
    EXPECT_EQ((std::vector<int>{tracks[1], tracks[0], tracks[2], tracks[4], tracks[3]}),
              PlaylistTracks(playlist));
}

TEST_F(EditTargetTest, ManyDeletedTracksPostOneNotice)
{
    // The expected counts follow from kBulkDeleteNotice. Below it there is one
    // WM_LIBRARY_TRACK_DELETED for each track; from it upwards there are none of those and a
    // single WM_LIBRARY_TRACKS_DELETED.
    for (const int count : {5, 40}) {
        ListWindow window(LIST_ALL_TRACKS);
        CTrackList& list = window.List();
        for (int at = 0; at < count; ++at) {
            const int id = AddTrack("t", "x");
            list.AddRow(at, 3, "0", "t", "0");
            list.SetRowNode(
                at, CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "t", nullptr, 0).release());
            list.SetRowSelected(at, true);
        }
        // The counter is made after the tracks were added and just before they are deleted, so
        // that it watches the deletion alone.
        NoticeCounter notices(*m_db);
        EXPECT_EQ(1, list.GetEditTarget().Delete());
        // An empty library shows that the whole selection went, and it lets the second round start
        // from zero.
        EXPECT_EQ(0, m_db->GetTrackCount());
        EXPECT_EQ(count < kBulkDeleteNotice ? count : 0, notices.Count(WM_LIBRARY_TRACK_DELETED));
        EXPECT_EQ(count < kBulkDeleteNotice ? 0 : 1, notices.Count(WM_LIBRARY_TRACKS_DELETED));
    }
}

// Nothing pastes playlists, so cutting them asks as deleting does.
TEST_F(EditTargetTest, CuttingPlaylistsAsksFirst)
{
    const int playlist = AddPlaylist("Keep", -1);
    ListWindow window(LIST_PLAYLISTS);
    CTrackList& list = window.List();
    list.AddRow(0, 3, "0", "Keep", "0");
    list.SetRowNode(
        0, CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, "Keep", nullptr, 0)
               .release());
    list.SetRowSelected(0, true);
    // Paste is missing from the mask even though a playlist is selected and could be cut.
    EXPECT_EQ(kEditCut | kEditCopy | kEditDelete, list.GetEditTarget().GetCommandMask());
    std::string asked;
    bool answer = false;
    // This answers in place of a message box. It captures by reference, so changing answer later
    // changes the reply without installing the question again.
    CTrackListEditTarget::SetQuestion([&](HWND, const char* text, const char* title) {
        asked = std::string(title) + ": " + text;
        return answer;
    });
    // A refused question makes Cut return 0 and leaves the playlist alone; the second Cut,
    // answered with yes, returns the format and removes it.
    EXPECT_EQ(0, list.GetEditTarget().Cut(window.Parent()));
    EXPECT_EQ("Confirm Playlist Delete: Are you sure you want to delete the playlist \"Keep\"?",
              asked);
    EXPECT_TRUE(m_db->PlaylistExists(playlist));
    answer = true;
    EXPECT_EQ(static_cast<int>(Formats().playlist), list.GetEditTarget().Cut(window.Parent()));
    EXPECT_FALSE(m_db->PlaylistExists(playlist));
}

TEST_F(EditTargetTest, DroppingOnPlaylistsClearsTheGroup)
{
    const int playlist = AddPlaylist("Moved", 7);
    ASSERT_EQ(7, GroupOf(playlist));
    auto playlists = CLibraryNode::Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists,
                                        kPlaylistsName, nullptr, 0);
    // One block serves both the move and the later copy, as neither call takes it over:
    // UniqueGlobal stays the owner throughout.
    UniqueGlobal block(BuildIdBlock(1, &playlist));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE),
              NodeDropEffect(Formats().playlist, *playlists, false));
    ASSERT_TRUE(MoveOnNode(block.get(), Formats().playlist, *playlists));
    EXPECT_EQ(-1, GroupOf(playlist));

    // With Ctrl the playlist is copied, entries and all, into the target.
    const int track = AddTrack("One", "x");
    // The entry is added only after the move, so that the copy has something to carry over.
    m_db->AddTrackToPlaylist(playlist, track, -1, false);
    ASSERT_TRUE(AddOnNode(block.get(), Formats().playlist, *playlists, nullptr));
    int copy = -1;
    // The original keeps the name "Moved", so the copy is found under the same name with a number
    // added.
    ASSERT_TRUE(m_db->FindPlaylistByName("Moved(2)", &copy));
    EXPECT_EQ(std::vector<int>{track}, PlaylistTracks(copy));
    EXPECT_EQ(std::vector<int>{track}, PlaylistTracks(playlist));
}

// A real mouse drags the first entry of a playlist to below the third.
TEST_F(EditTargetTest, DraggingEntriesReordersThePlaylist)
{
    const int playlist = AddPlaylist("Mix", -1);
    std::vector<int> tracks;
    for (int at = 0; at < 4; ++at) {
        tracks.push_back(AddTrack(("T" + std::to_string(at)).c_str(), "x"));
        m_db->AddTrackToPlaylist(playlist, tracks.back(), -1, false);
    }
    ListWindow window(LIST_ENTRIES);
    ShowPlaylist(window, playlist);
    CTrackList& list = window.List();
    list.SetRowSelected(0, true);
    // Pending messages are handled first, because the screen positions of the rows are read next
    // and real mouse input is aimed at them.
    ListWindow::Pump(200);
    // Gives a screen point in a row: one pixel below its upper edge, or its middle. For a row from
    // 40 to 56 that is 41 or 48.
    auto rowPoint = [&](int row, bool top) {
        RECT rect = {};
        // LVM_GETITEMRECT takes the wanted part of the item in the left field and then overwrites
        // it with the rectangle.
        rect.left = LVIR_BOUNDS;
        SendMessageA(list.GetWindowHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        POINT point = {100, top ? rect.top + 1 : (rect.top + rect.bottom) / 2};
        ClientToScreen(list.GetWindowHandle(), &point);
        return point;
    };
    // A drop at the upper edge of row 3 falls between rows 2 and 3, so T0 ends up behind T2 and
    // before T3.
    DragWithMouse(rowPoint(0, false), rowPoint(3, true));
    EXPECT_EQ((std::vector<int>{tracks[1], tracks[2], tracks[0], tracks[3]}),
              PlaylistTracks(playlist));
    EXPECT_FALSE(list.IsDragging());
}

// The header shows the sort direction, and its pictures on the face colour.
TEST_F(EditTargetTest, HeaderShowsTheSortAndPlainPictures)
{
    ListWindow window(LIST_ALL_TRACKS, 3);
    CTrackList& list = window.List();
    HWND header = list.GetHeaderWindow();
    // Keeps just the two arrow bits of the column's format, so 0 means that the column shows no
    // direction.
    auto format = [&](int column) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(header, column, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    // Sorting by the same column again turns the direction round, while another column starts
    // upwards and takes the arrow from the old one. Emptying the list removes the arrow as well.
    list.SortByColumn(1);
    EXPECT_EQ(HDF_SORTUP, format(1));
    list.SortByColumn(1);
    EXPECT_EQ(HDF_SORTDOWN, format(1));
    list.SortByColumn(2);
    EXPECT_EQ(0, format(1));
    EXPECT_EQ(HDF_SORTUP, format(2));
    list.DeleteAllRows();
    EXPECT_EQ(0, format(2));

    // A picture keyed by its corner colour shows the face colour there.
    UniqueBitmap picture(CreateBitmap(4, 4, 1, 32, nullptr));
    {
        // The inner block deselects the bitmap and frees the context before the column uses the
        // picture, since a bitmap can be selected into only one device context at a time.
        UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
        HGDIOBJ old = SelectObject(dc.get(), picture.get());
        RECT all = {0, 0, 4, 4};
        UniqueBrush key(CreateSolidBrush(RGB(255, 0, 255)));
        FillRect(dc.get(), &all, key.get());
        // One pixel differs from the corner colour. It has to keep its green below, while the
        // corner turns into the face colour.
        SetPixelV(dc.get(), 2, 2, RGB(0, 128, 0));
        SelectObject(dc.get(), old);
    }
    CColumnDesc desc;
    desc.list = &list;
    desc.headerBitmap = picture.get();
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 20;
    ASSERT_TRUE(list.InsertColumn(3, column, new CTextColumn(desc)));
    HDITEMA item = {};
    item.mask = HDI_BITMAP;
    ASSERT_TRUE(Header_GetItem(header, 3, &item));
    // The header must hold another bitmap than the one passed in, so the colours are changed in a
    // separate picture.
    ASSERT_NE(picture.get(), item.hbm);
    UniqueCreatedDC dc(CreateCompatibleDC(nullptr));
    HGDIOBJ old = SelectObject(dc.get(), item.hbm);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetPixel(dc.get(), 0, 0));
    EXPECT_EQ(RGB(0, 128, 0), GetPixel(dc.get(), 2, 2));
    SelectObject(dc.get(), old);
}

// The receiver of a dragged playlist gets real package files, in the
// folder of temporary recordings whatever the playlists are called.
TEST_F(EditTargetTest, DraggedPlaylistsBecomeFilesInTheTemporaryFolder)
{
    const std::string folder = testsupport::MakeScratchSubdir("drag");
    SetPlaylistDragFolder(folder.c_str());
    const int track = AddTrack("One", "x");
    // Both playlists have the same name, and it contains steps to parent folders. Used as it
    // stands it would lead out of the drag folder, and the second file would collide with the
    // first.
    const int first = AddPlaylist("..\\..\\Escape", -1);
    const int second = AddPlaylist("..\\..\\Escape", 3);
    m_db->AddTrackToPlaylist(first, track, -1, false);
    ListWindow window(LIST_PLAYLISTS);
    CTrackList& list = window.List();
    for (int id : {first, second}) {
        const int row = list.GetItemCount();
        list.AddRow(row, 3, "0", "p", "0");
        list.SetRowNode(
            row,
            CLibraryNode::Make(NODE_PLAYLIST, id, kNodeImagePlaylist, "p", nullptr, 0).release());
        list.SetRowSelected(row, true);
    }
    HGLOBAL raw = nullptr;
    ASSERT_EQ(S_OK, list.GetEditTarget().RenderFormat(&raw, CF_HDROP));
    // The caller owns the rendered block, so it is wrapped at once and freed even if an assertion
    // below ends the test.
    UniqueGlobal block(raw);
    auto drop = static_cast<HDROP>(block.get());
    // The index 0xFFFFFFFF asks DragQueryFile for the number of files instead of a name.
    ASSERT_EQ(2u, DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0));
    std::set<std::string> paths;
    for (UINT at = 0; at < 2; ++at) {
        char path[MAX_PATH] = {};
        DragQueryFileA(drop, at, path, sizeof path);
        paths.insert(path);
        // rfind from position 0 can match only at the very start, so a result of 0 means that the
        // path begins with the folder.
        EXPECT_EQ(0u, std::string(path).rfind(folder, 0)) << path;
        // No backslash may follow the folder's own text, so the file lies directly in it. This
        // counts on the folder string ending in its separator.
        EXPECT_EQ(std::string::npos, std::string(path).find('\\', folder.size())) << path;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path)) << path;
    }
    // The set drops equal paths, so a size of 2 proves that the two playlists of one name got two
    // files.
    EXPECT_EQ(2u, paths.size());
    // The folder is a setting outside the fixture that TearDown does not restore, so it is reset
    // here.
    SetPlaylistDragFolder(nullptr);
}

} // namespace
} // namespace listtest

// The Library page's steps on a library of 5,000 and of 50,000 tracks, in a
// real window: opening the library with the totals of "Master Library",
// showing All Tracks, expanding Artist (its values, then the tree's item),
// sorting the tracks by artist (which
// fills every row), pressing Play (every row queued for playing, from the
// cursor row), selecting all rows and deleting a tenth of the tracks.
//
//   librarypage_bench.exe <scratch folder>
// Output lines: "STEP <tracks> <name> <seconds>".
#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "engine/core/Engine.h"
#include "kits/toolkit/VLGui.h"
#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"
#include "library/grouping/GroupingDef.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {5000, 50000};
// 7 and 997 share no factor, so (n * 7) % 997 in Build reaches each artist once before repeating
// any. Both library sizes exceed 997, so each artist has tracks.
constexpr int kArtists = 997;
constexpr int kAlbumsPerArtist = 3;
constexpr int kArtistColumn = 2;
constexpr int kTenth = 10;
constexpr UINT kListId = 1;
constexpr UINT kTreeId = 2;
constexpr DWORD kTreeViewStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
constexpr LONG kAppendItem = -1;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Handles the messages waiting for this thread and returns once none is left, without blocking.
// Called ahead of Step, it brings posted work and painting into the measured time.
void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Errors and debug messages are dropped here, and preferences come back as the defaults passed in.
class BenchHost : public ILibraryHost
{
public:
    explicit BenchHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT) override {}
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// The list's parent fills rows as the page does.
class FillingParent : public CVLWindow
{
public:
    // Neither object is owned. Until Measure has set both pointers, fill requests go to the base
    // class like other events.
    CMusicDatabase* database = nullptr;
    CTrackList* list = nullptr;

protected:
    bool OnEvent(CVLEvent& event) override
    {
        if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_TRACKLIST_FILL_ROW &&
            list && database) {
            // The message carries the row number in wParam and the row's node in lParam. The node
            // is marked as filled once its cells are written.
            auto* node = reinterpret_cast<CLibraryNode*>(event.GetLParam());
            if (node) {
                FillTrackCells(*database, *list, static_cast<int>(event.GetWParam()), node->GetId(),
                               1, true);
                node->SetRowFilled(true);
            }
            return true;
        }
        return CVLWindow::OnEvent(event);
    }
};

void Build(CMusicDatabase& db, int tracks)
{
    db.BeginTrackUpdate();
    for (int n = 0; n < tracks; ++n) {
        const int id = db.AddTrack();
        char text[64];
        // The unsigned product wraps at 32 bits: n = 1 gives 9e3779b1 and n = 2 gives 3c6ef362. As
        // the multiplier is odd, no two tracks share a title, and title order differs from the
        // order of adding.
        std::snprintf(text, sizeof text, "Song %08x", static_cast<unsigned>(n) * 2654435761u);
        db.SetTrackField(TRACKS_TITLE, id, text);
        const int artist = (n * 7) % kArtists;
        std::snprintf(text, sizeof text, "Artist %d", artist);
        db.SetTrackField(TRACKS_ARTIST, id, text);
        // Keeps each album with one artist: n = 143 gives artist 1001 % 997 = 4 and album 4 * 3 +
        // 2 = 14, and albums 12 to 14 occur only with artist 4.
        std::snprintf(text, sizeof text, "Album %d",
                      artist * kAlbumsPerArtist + n % kAlbumsPerArtist);
        db.SetTrackField(TRACKS_ALBUMTITLE, id, text);
        db.SetTrackField(TRACKS_GENRE, id, n % 2 ? "Rock" : "Pop");
        db.SetTrackNumber(TRACKS_LENGTH, id, (n * 7919LL) % 600000);
        // The LL suffix matters: at n = 49999 the product is 5236345271, more than 32 bits can
        // hold.
        db.SetTrackNumber(TRACKS_FILESIZE, id, (n * 104729LL) % 9000000);
    }
    db.EndTrackUpdate();
}

void Step(int tracks, const char* name, Clock::time_point start)
{
    // The clock is read inside this call, so the call has to follow directly on the work it
    // reports. The flush keeps finished steps visible if a later one does not end.
    std::printf("STEP %d %s %.4f\n", tracks, name, Since(start));
    std::fflush(stdout);
}

void Measure(CEngine& engine, const std::string& root, int tracks)
{
    const std::string folder = root + std::to_string(tracks) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    BenchHost host(folder);
    {
        // One instance builds and closes the library and another opens it for the timed steps, so
        // "open" starts from the files.
        CMusicDatabase db;
        db.SetHost(&host);
        if (!db.Open())
            return;
        Build(db, tracks);
        db.Close();
    }

    CMusicDatabase db;
    db.SetHost(&host);
    // The pointer is set for the node class as a whole, before the first node is made, and is
    // cleared at the end before db goes away.
    CLibraryNode::SetDatabase(&db);
    FillingParent parent;
    parent.Create(nullptr, 0, 0, 800, 600, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Bench");
    CTrackList list;
    list.Create(kListId, &parent, 200, 0, 580, 560, WS_VISIBLE, kTrackListViewStyleSortable);
    CLibraryTree tree;
    tree.Create(kTreeId, &parent, 0, 0, 200, 560, WS_VISIBLE, kTreeViewStyle, nullptr);
    list.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    parent.database = &db;
    parent.list = &list;

    Clock::time_point start = Clock::now();
    db.Open();
    auto library =
        CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0);
    std::vector<std::unique_ptr<CLibraryNode>> groupings;
    // NextChild needs the current child to find the one after it, so next is fetched before child
    // is moved into the vector.
    for (auto child = library->NextChild(nullptr); child;) {
        auto next = library->NextChild(child.get());
        groupings.push_back(std::move(child));
        child = std::move(next);
    }
    Step(tracks, "open", start);

    start = Clock::now();
    BuildLibraryColumns(list, LIST_ALL_TRACKS, LibraryColumnImages(), true);
    list.SetKind(LIST_ALL_TRACKS);
    std::vector<std::unique_ptr<CLibraryNode>> rows;
    db.SetTrackOrder(TRACKS_ID_TAG);
    int id = -1;
    for (bool more = db.FirstTrack(&id); more; more = db.NextTrack(&id)) {
        auto node = CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "", nullptr, 0);
        // Rows go in marked as unfilled; FillingParent writes their cells when the list asks for
        // them.
        node->SetRowFilled(false);
        rows.push_back(std::move(node));
    }
    list.AppendNodeRows(rows);
    Pump();
    Step(tracks, "all_tracks", start);

    start = Clock::now();
    int values = 0;
    if (!groupings.empty()) {
        // The Artist grouping is picked by position, as the first child, and not by name; the
        // tree's item below is found the same way. Another order of groupings would measure
        // something else under the same step name.
        CLibraryNode& artist = *groupings.front();
        for (auto child = artist.NextChild(nullptr); child; child = artist.NextChild(child.get()))
            ++values;
    }
    Step(tracks, "expand_artist", start);

    // The tree shows Master Library open, as the page restores it; then the
    // user opens Artist.
    tree.InsertNode(
        CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0),
        nullptr, false);
    CLibraryNode* top = tree.GetFirstTopNode();
    if (top)
        tree.ExpandNode(top);
    // Finishes what is left from opening Master Library, so that it stays outside the tree_artist
    // time.
    Pump();
    start = Clock::now();
    if (CLibraryNode* artist = tree.GetRelatedNode(top, TVGN_CHILD))
        tree.ExpandNode(artist);
    Pump();
    Step(tracks, "tree_artist", start);

    start = Clock::now();
    list.SortByColumn(kArtistColumn);
    Pump();
    Step(tracks, "sort", start);

    start = Clock::now();
    // As the page's Play: the whole list goes into the play queue, which
    // then starts at the cursor row (the playing itself is left out).
    list.SetCursorRow(0, false);
    engine.StopPlayback();
    engine.ClearPlayQueue();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CLibraryNode* node = list.GetRowNode(row);
        // A row without a node still adds an item, with id -1. Queue positions therefore equal row
        // numbers, which selecting the item by the cursor row depends on.
        engine.AddFileItem("", node ? node->GetId() : -1, &list, kAppendItem);
    }
    engine.SelectPlayItem(list.GetCursorRow(false), false);
    Pump();
    Step(tracks, "play", start);
    // The items were added with a pointer to list, which ends with this function while the engine
    // lives on.
    engine.ClearPlayQueue();

    start = Clock::now();
    // As the page's Select All: the flags in the nodes, one repaint.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (CLibraryNode* node = list.GetRowNode(row))
            node->SetRowFlags(node->GetRowFlags() | ROW_SELECTED);
    list.Invalidate(false);
    Pump();
    Step(tracks, "select_all", start);

    start = Clock::now();
    const int bound = db.GetTrackIdBound();
    // Indexed by track id and not by row; bound + 1 entries leave room for the id bound itself.
    std::vector<unsigned char> flags(static_cast<size_t>(bound + 1), 0);
    // Marks rows 0, 10, 20 and so on in the sorted list, which is 500 of 5,000 tracks.
    for (int row = 0; row < list.GetItemCount(); row += kTenth)
        if (const CLibraryNode* node = list.GetRowNode(row))
            flags[static_cast<size_t>(node->GetId())] = 1;
    db.DeleteTracks(static_cast<int>(flags.size()), flags.data(), false);
    // start is not reset after this, so delete_tenth includes this time: 0.2 here and 0.5 there
    // mean 0.3 for refilling the list.
    Step(tracks, "delete_records", start);
    // A bulk deletion posts one notice, on which the page fills its list
    // again and gives the rows that are left their selection back.
    const CTrackList::NodeFlags kept = list.GetSelectedNodeFlags();
    // The flags must be read before this line removes the rows, and they can be given back only
    // after the new nodes are in the list.
    list.DeleteAllRows();
    db.SetTrackOrder(TRACKS_ID_TAG);
    for (bool more = db.FirstTrack(&id); more; more = db.NextTrack(&id)) {
        auto node = CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "", nullptr, 0);
        node->SetRowFilled(false);
        rows.push_back(std::move(node));
    }
    list.AppendNodeRows(rows);
    list.RestoreNodeFlags(kept);
    Pump();
    Step(tracks, "delete_tenth", start);
    std::printf("VALUES %d %d\n", tracks, values);

    list.Destroy();
    tree.DeleteAllItems();
    tree.Destroy();
    parent.Destroy();
    CLibraryNode::SetDatabase(nullptr);
    db.Close();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: librarypage_bench <scratch folder>\n");
        return 2;
    }
    if (!VLGuiInitialize(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "the toolkit does not start\n");
        return 1;
    }
    std::string root = argv[1];
    if (!root.empty() && root.back() != '\\')
        root += '\\';
    {
        // The inner block ends the engine before the toolkit shuts down. One engine serves both
        // sizes, so Measure has to leave its queue empty.
        CEngine engine;
        for (int tracks : kSizes)
            Measure(engine, root, tracks);
    }
    VLGuiTerminate();
    return 0;
}

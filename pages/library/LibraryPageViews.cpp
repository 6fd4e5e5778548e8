// Which list the Library page shows for the selected tree node, its columns
// and their saved widths, and the filling of its rows.
#include "pages/library/LibraryPage.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Picks the list for the selected tree node, sets up its columns and fills its rows.
// OnTreeSelChanged leads the way: it checks the node, chooses a list by the node's list kind and
// lets Refill run SetupColumns and FillList, which both work on m_trackList and m_shownNode. Rows
// of tracks are added without their texts, which FillRow supplies later. One list holds all
// tracks, one holds playlist entries, and two more take turns so that a playing list can stay
// intact while the user browses.
constexpr char kInvalidTitle[] = "Invalid Item";
constexpr char kInvalidText[] = "The item \"%s\" is no longer valid because the contents of the "
                                "master library have changed.";
constexpr int kWidthsLength = 300;
constexpr DWORD kWidthMask = 0xFFFF;
constexpr int kNumberText = 32;

} // namespace

bool CLibraryPage::IsTrackKind(int kind) const
{
    return kind == LIST_CD_TRACKS || kind == LIST_ENTRIES || kind == LIST_VALUE_TRACKS ||
           kind == LIST_ALL_TRACKS;
}

// Only groupings below level 1 are checked, and such a node is valid as long as it still yields a
// child. Everything else passes, a null node included.
bool CLibraryPage::IsNodeValid(CLibraryNode* node)
{
    if (!node || node->GetKind() != NODE_GROUPING || node->GetLevel() <= 1)
        return true;
    return node->NextChild(nullptr) != nullptr;
}

void CLibraryPage::ShowInvalidItem(CLibraryNode* node)
{
    char name[kNodeNameLength + 1] = {};
    node->GetDisplayName(name, sizeof name);
    // The size of the format counts its terminator, so adding the longest name leaves enough room
    // for the whole message.
    char text[sizeof kInvalidText + kNodeNameLength] = {};
    std::snprintf(text, sizeof text, kInvalidText, name);
    MessageBoxA(GetWindowHandle(), text, kInvalidTitle, MB_OK | MB_ICONWARNING);
}

// Hides the other lists but does not show the chosen one; that is left to the caller or to Refill.
void CLibraryPage::ShowOnly(CTrackList* shown)
{
    for (auto& list : m_lists)
        if (list.get() != shown)
            list->Show(SW_HIDE);
    m_trackList = shown;
}

void CLibraryPage::Refill(CTrackList& list)
{
    // The list stays hidden while its columns and rows are replaced, so the intermediate steps are
    // not drawn. m_trackList must be set before the two calls that work on it.
    list.Show(SW_HIDE);
    m_trackList = &list;
    SetupColumns();
    FillList();
    list.Show(SW_SHOW);
}

void CLibraryPage::OnTreeSelChanged()
{
    // During Refresh the selection may move several times, and only the final one should fill a
    // list.
    if (m_refreshing || !m_tree)
        return;
    CLibraryNode* node = m_tree->GetNode();
    if (!node)
        return;
    if (!IsNodeValid(node)) {
        ShowInvalidItem(node);
        Refresh();
        // Refresh may have removed the old node, so the selection is read again before going on.
        node = m_tree->GetNode();
        if (!node)
            return;
    }
    m_shownNode = node;
    // No list keeps an old cursor; PlaceCursorAfterSelect decides below where the new one goes.
    for (auto& list : m_lists)
        list->SetCursorRow(-1, false);
    const int kind = node->GetListKind();

    SendMessageA(m_tree->GetWindowHandle(), WM_SETREDRAW, FALSE, 0);
    if (kind == LIST_ENTRIES) {
        CTrackList* entries = ListOf(kEntriesList);
        ShowOnly(entries);
        Refill(*entries);
    } else if (kind == LIST_ALL_TRACKS) {
        CTrackList* all = ListOf(kAllTracksList);
        ShowOnly(all);
        // This list keeps its rows between visits and is filled only after something has cleared
        // the flag, as Refresh does.
        if (m_allTracksFresh) {
            all->Show(SW_SHOW);
        } else {
            Refill(*all);
            m_allTracksFresh = true;
        }
    } else {
        // m_pairIndex names the list of the pair that may be overwritten. With index 0 that is the
        // first of the two and the second is held; with index 1 it is the reverse.
        CTrackList* free = m_lists[kPairFirst + m_pairIndex].get();
        CTrackList* held = m_lists[kPairFirst + (1 - m_pairIndex)].get();
        // The node being played already has its rows in the held list, so that list is shown as it
        // is, without a refill.
        if ((State() & kPlayerPlayingMask) && IsPlayingList(node)) {
            ShowOnly(held);
            held->Show(SW_SHOW);
        } else {
            ShowOnly(free);
            Refill(*free);
        }
    }
    SendMessageA(m_tree->GetWindowHandle(), WM_SETREDRAW, TRUE, 0);
    m_tree->Invalidate(true);

    PlaceCursorAfterSelect(node);
    m_addTracks.Show(kind == LIST_ENTRIES ? SW_SHOW : SW_HIDE);
    ApplyState();
    if (m_frame && m_frame->GetEditTarget() != &m_tree->GetEditTarget() && m_tree->HasFocus())
        m_tree->RegisterEditTarget();
}

// With nothing playing the cursor goes to the first row, and in the playing list it goes to the
// current row of the queue. While some other list plays there is no cursor, and the display keeps
// the playing track.
void CLibraryPage::PlaceCursorAfterSelect(CLibraryNode* node)
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    if (!(State() & kPlayerPlayingMask)) {
        if (list->GetItemCount() > 0)
            list->SetCursorRow(0, false);
        UpdateNowPlaying();
    } else if (!IsOtherPagePlaying() && IsPlayingList(node)) {
        list->SetCursorRow(CurrentQueueRow(), false);
        UpdateNowPlaying();
    } else {
        list->SetCursorRow(-1, false);
    }
}

void CLibraryPage::SetupColumns()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    const int kind = m_shownNode ? m_shownNode->GetListKind() : LIST_NONE;
    // The kind has to be set before the widths are loaded, because the name of their preference
    // depends on it.
    list->SetKind(kind);
    LibraryColumnImages images;
    images.nodes = m_frame ? m_frame->GetSmallImageList() : nullptr;
    images.cursor = GetRowImages();
    images.cursorHeader = CursorHeaderPicture();
    BuildLibraryColumns(*list, kind, images, true);
    list->SetCursorRow(-1, false);
    LoadColumnWidths();
}

void CLibraryPage::SaveColumnWidths()
{
    if (!m_trackList)
        return;
    const char* name = ColumnWidthsPreference(m_trackList->GetKind());
    if (!name)
        return;
    std::string value;
    for (int column = 0; column < m_trackList->GetColumnCount(); ++column) {
        char width[kNumberText];
        // Widths are written in column order with a blank after each, such as "120 80 60 ".
        std::snprintf(width, sizeof width, "%d ", m_trackList->GetColumnWidth(column));
        value += width;
    }
    CApp::SetUserPrefString(name, value.c_str());
}

void CLibraryPage::LoadColumnWidths()
{
    if (!m_trackList)
        return;
    const char* name = ColumnWidthsPreference(m_trackList->GetKind());
    if (!name)
        return;
    char value[kWidthsLength + 1] = {};
    if (!CApp::GetUserPrefString(name, "", value, sizeof value))
        return;
    const int count = m_trackList->GetColumnCount();
    char* cursor = value;
    for (int column = 0; column < count; ++column) {
        char* end = nullptr;
        const long width = std::strtol(cursor, &end, 10);
        // When fewer widths are saved than there are columns, the remaining columns keep the width
        // they were built with.
        if (end == cursor)
            break;
        // Only the low 16 bits count: a saved 65656 gives 120, because 65656 - 65536 = 120.
        m_trackList->SetColumnWidth(column,
                                    static_cast<int>(static_cast<DWORD>(width) & kWidthMask));
        cursor = end;
    }
}

// Rebuilds the rows of m_trackList from m_shownNode: the child nodes are collected first, then
// added as rows, and the cursor and focus are placed last. Without a shown node the list ends up
// empty.
void CLibraryPage::FillList()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    const int kind = m_shownNode ? m_shownNode->GetListKind() : LIST_NONE;
    list->SetKind(kind);
    // The list's edit target and drop target put pasted and dropped tracks
    // into the playlist that this node is.
    list->SetShownNode(m_shownNode);
    list->DeleteAllRows();
    if (!m_shownNode)
        return;

    std::vector<std::unique_ptr<CLibraryNode>> rows;
    if (kind == LIST_ALL_TRACKS) {
        m_database->SetTrackOrder(TRACKS_ID_TAG);
        m_database->SetEntryQuery("");
        int id = -1;
        for (bool more = m_database->FirstTrack(&id); more; more = m_database->NextTrack(&id))
            rows.push_back(CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "", nullptr, 0));
    } else {
        for (auto child = m_shownNode->NextChild(nullptr); child;) {
            // The next child is found from the present one, so this must happen before that one is
            // moved into rows.
            auto next = m_shownNode->NextChild(child.get());
            rows.push_back(std::move(child));
            child = std::move(next);
        }
    }
    // Rows of tracks go in at once, without their texts; the others one by one.
    std::vector<std::unique_ptr<CLibraryNode>> tracks;
    for (auto& node : rows) {
        const int nodeKind = node->GetKind();
        if (nodeKind == NODE_TRACK || nodeKind == NODE_ENTRY) {
            node->SetImage(nodeKind == NODE_TRACK ? kNodeImageTrack : kNodeImageEntry);
            node->SetRowFilled(false);
            // Tracks are set aside here and appended after the loop, so they follow rows of other
            // kinds.
            tracks.push_back(std::move(node));
        } else {
            AddNodeRow(node.release());
        }
    }
    if (!tracks.empty())
        list->AppendNodeRows(tracks);

    if (IsTrackKind(kind)) {
        // A playing list gets its cursor back on the queue's current row. If this page plays a
        // different list, the first row is marked here, and PlaceCursorAfterSelect clears it again
        // after a change of selection.
        if ((State() & kPlayerPlayingMask) && IsPlayingList(m_shownNode))
            list->SetCursorRow(CurrentQueueRow(), false);
        else if (!IsOtherPagePlaying() && list->GetItemCount() > 0)
            list->SetCursorRow(0, false);
        UpdateNowPlaying();
    }
    if (list->GetItemCount() > 0) {
        list->SetFocusRow(0);
        // The keyboard focus moves to the list only if it was already the target of the Edit
        // commands, so filling it does not take the focus from the tree.
        if (m_frame && m_frame->GetEditTarget() == &list->GetEditTarget())
            list->SetFocus();
    }
}

// Takes over the node: it goes to the list with its row, or is deleted here when there is no list.
void CLibraryPage::AddNodeRow(CLibraryNode* node)
{
    CTrackList* list = m_trackList;
    if (!list || !node) {
        delete node;
        return;
    }
    const int kind = node->GetKind();
    if (kind == NODE_TRACK || kind == NODE_ENTRY) {
        list->InsertNodeRow(-1, node);
        return;
    }
    char name[kNodeNameLength + 1] = {};
    node->GetDisplayName(name, sizeof name);
    char count[kNumberText] = {};
    char length[kNumberText] = {};
    char size[kNumberText] = {};
    std::snprintf(count, sizeof count, "%lld", static_cast<long long>(node->GetTrackCount()));
    std::snprintf(length, sizeof length, "%lld", static_cast<long long>(node->GetTotalLength()));
    std::snprintf(size, sizeof size, "%lld", static_cast<long long>(node->GetTotalSize()));
    const int row = list->GetItemCount();
    // The number after the row tells AddRow how many texts follow, so the two must change
    // together.
    if (kind == NODE_PLAYLIST)
        list->AddRow(row, 3, name, count, length);
    else if (kind == NODE_GROUPING)
        list->AddRow(row, 4, name, count, length, size);
    else if (kind == NODE_GROUP)
        list->AddRow(row, 4, name, "", "", "");
    else
        list->AddRow(row, 1, name);
    // The image is read while the node is still held here, before SetRowNode hands it to the list.
    const int image = node->GetImage();
    list->SetRowNode(row, node);
    list->SetRowImage(row, image);
}

void CLibraryPage::InsertNodeRow(int index, CLibraryNode* node, CTrackList* list)
{
    if (!node)
        return;
    // A row that a list moves comes back to that list, whichever is shown.
    CTrackList* target = list ? list : m_trackList;
    if (!target) {
        delete node;
        return;
    }
    const int count = target->GetItemCount();
    // A negative index or one beyond the end means append: with 5 rows, both -1 and 9 become 5.
    const int row = (index < 0 || index > count) ? count : index;
    target->SetCellText(row, 0, "0");
    // The texts belong to the row and not to the node, so they have to be read again for the new
    // row.
    node->SetRowFilled(false);
    target->SetRowNode(row, node);
    target->RecomputeCursor();
}

void CLibraryPage::FillRow(int row, CLibraryNode* node, CTrackList* list, int firstColumn)
{
    if (!node || !list)
        return;
    // An entry's track is found in its keys, while for a track node the id itself names the track.
    const int track = node->GetKind() == NODE_ENTRY ? node->GetKeys().track : node->GetId();
    FillTrackCells(*m_database, *list, row, track, firstColumn, true);
    node->SetRowFilled(true);
}

// Returns -1 for a row without a node and for rows that are not tracks, such as groupings.
int CLibraryPage::RowTrackId(CTrackList& list, int row) const
{
    const CLibraryNode* node = list.GetRowNode(row);
    if (!node)
        return -1;
    if (node->GetKind() == NODE_ENTRY)
        return node->GetKeys().track;
    return node->GetKind() == NODE_TRACK ? node->GetId() : -1;
}

void CLibraryPage::RefillKeepingSelection()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    // FillList deletes all rows, so the selection and the presence of a cursor must be noted
    // before it runs.
    const CTrackList::NodeFlags kept = list->GetSelectedNodeFlags();
    const bool hadCursor = list->GetCursorRow(false) >= 0;
    FillList();
    list->RestoreNodeFlags(kept);
    // A list that had a cursor does not lose it through the refill: if none was set, the first row
    // gets it.
    if (hadCursor && list->GetCursorRow(false) < 0)
        list->SetCursorRow(0, false);
}

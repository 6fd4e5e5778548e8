// The library's change notices as the Library page follows them: tracks
// added, changed and deleted, playlists added and deleted, and the entries
// of playlists added, moved and deleted.
#include "pages/library/LibraryPage.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/PlayerState.h"

#include "engine/core/Engine.h"
#include "library/LibraryNotices.h"
#include "library/db/MusicDatabase.h"
#include "library/grouping/GroupingDef.h"

#include <cstdlib>

namespace {

// Keeps the tree, the rows and the engine's play queue in step with changes in the library
// database. OnLibraryNotice unpacks a message and passes it to a handler, which looks up the
// details in m_database, since the notices carry little more than ids. Rows are added to and
// removed from the shown list, m_trackList, while m_allTracksFresh records that the all-tracks
// list has gone stale out of view. If the list or playlist concerned is also the one playing, what
// is added goes into the queue too. SelectPlaylist and OnEntryMoved reuse the handlers for added
// playlists and entries.
constexpr int kFieldLength = 512;
constexpr int kNumberText = 32;
constexpr LONG kAppend = -1;
constexpr LPARAM kLowWord = 0xFFFF;
constexpr int kHighShift = 16;

// Gives -1 when the field cannot be read. Text that is empty or no number reads as 0, since atoi
// reports no errors.
int ReadNumber(CMusicDatabase& database, int field, int entry)
{
    char text[kNumberText] = {};
    if (!database.GetPlaylistEntryField(field, entry, text, sizeof text))
        return -1;
    return std::atoi(text);
}

} // namespace

bool CLibraryPage::OnLibraryNotice(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(wParam);
    switch (message) {
    case WM_LIBRARY_TRACK_ADDED:
        OnTrackAdded(id);
        return true;
    case WM_LIBRARY_TRACK_DELETED:
        MarkAllTracksStale();
        RemoveTrackRows(id);
        return true;
    case WM_LIBRARY_TRACK_CHANGED:
        MarkAllTracksStale();
        OnTrackChanged(id, static_cast<int>(lParam));
        return true;
    case WM_LIBRARY_TRACKS_DELETED:
        MarkAllTracksStale();
        RefillKeepingSelection();
        return true;
    case WM_LIBRARY_PLAYLIST_ADDED:
        OnPlaylistAdded(id);
        return true;
    case WM_LIBRARY_PLAYLIST_DELETED:
        // The playlists root is looked up after Refresh, not before, and opened so that the
        // remaining playlists show.
        Refresh();
        if (CLibraryNode* playlists = GetPlaylistsRoot())
            m_tree->ExpandNode(playlists);
        return true;
    case WM_LIBRARY_ENTRY_ADDED:
        OnEntryAdded(id);
        return true;
    case WM_LIBRARY_ENTRY_DELETED:
        RemoveEntryRows(id);
        return true;
    case WM_LIBRARY_ENTRY_MOVED:
        // lParam packs two playlist ids of 16 bits each: 0x00050003 is a move from playlist 3 to
        // playlist 5. Both ids must therefore stay within 65535.
        OnEntryMoved(id, static_cast<int>(lParam & kLowWord),
                     static_cast<int>((lParam >> kHighShift) & kLowWord));
        return true;
    default:
        return false;
    }
}

void CLibraryPage::MarkAllTracksStale()
{
    // The shown list is left out because the handler that runs next corrects its rows or refills
    // it.
    if (m_trackList != ListOf(kAllTracksList))
        m_allTracksFresh = false;
}

void CLibraryPage::RemoveTrackRows(int track)
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    // From the bottom up, so that a deletion shifts only rows already visited. Going down, with
    // matches in rows 3 and 4, deleting row 3 would slide the other into its place and the loop
    // would step over it. It does not stop at the first match, since a playlist can hold a track
    // more than once.
    for (int row = list->GetItemCount() - 1; row >= 0; --row) {
        if (IsTrackKind(list->GetKind()) && RowTrackId(*list, row) == track)
            list->DeleteRow(row, true);
    }
}

// Matches the entry's own id and not its track, so other entries of the same track keep their
// rows.
void CLibraryPage::RemoveEntryRows(int entry)
{
    CTrackList* list = m_trackList;
    if (!list || list->GetKind() != LIST_ENTRIES)
        return;
    for (int row = list->GetItemCount() - 1; row >= 0; --row) {
        const CLibraryNode* node = list->GetRowNode(row);
        if (node && node->GetKind() == NODE_ENTRY && node->GetId() == entry)
            list->DeleteRow(row, true);
    }
}

void CLibraryPage::OnTrackAdded(int track)
{
    // The tree: the track joins its value under every expanded grouping.
    if (CLibraryNode* library = GetLibraryRoot(); library && m_tree->IsNodeExpanded(library)) {
        for (CLibraryNode* grouping = m_tree->GetRelatedNode(library, TVGN_CHILD); grouping;
             grouping = m_tree->GetRelatedNode(grouping, TVGN_NEXT)) {
            if (grouping->GetKind() != NODE_GROUPING || grouping->IsAllTracks() ||
                !m_tree->IsNodeExpanded(grouping))
                continue;
            const int kind = grouping->GetSubId();
            char value[kFieldLength + 1] = {};
            // Level 0 is the value that the grouping's direct children stand for; deeper levels
            // are not touched here.
            GetGroupingValue(*m_database, track, 0, kind, value, sizeof value);
            const CGroupingDef* def = GetGroupingDef(kind);
            bool found = false;
            for (CLibraryNode* child = m_tree->GetRelatedNode(grouping, TVGN_CHILD); child;
                 child = m_tree->GetRelatedNode(child, TVGN_NEXT)) {
                // Case is ignored, so a track with "rock" joins an existing "Rock" instead of
                // adding a second node.
                if (lstrcmpiA(child->GetName(), value) == 0) {
                    found = true;
                    break;
                }
            }
            if (!found && def) {
                // The new node takes the id of the track that brought the value in. Its sub id is
                // the grouping's kind, which AddTrackToList reads back when this node is the shown
                // one.
                auto node =
                    CLibraryNode::Make(NODE_GROUPING, track, def->images[0], value, grouping, 0);
                node->SetSubId(kind);
                m_tree->InsertNode(std::move(node), grouping, true);
            }
        }
    }
    CTrackList* list = m_trackList;
    if (!list)
        return;
    const bool wasEmpty = list->GetItemCount() == 0;
    // The cursor of an empty list is cleared first and set to row 0 only if a row really came,
    // since AddTrackToList may decide against adding one.
    if (wasEmpty)
        list->SetCursorRow(-1, false);
    // A track that already has a row in the all-tracks list is left alone, because AddTrackToList
    // would move that row to the end.
    if (!(list->GetKind() == LIST_ALL_TRACKS && ListFindTrackRow(track) >= 0))
        AddTrackToList(track);
    if (wasEmpty && list->GetItemCount() > 0)
        list->SetCursorRow(0, false);
}

// What happens depends on the shown list's kind: the all-tracks list appends the track or moves
// its row to the end, a list of values is refilled, and a grouping's track list takes it only if
// its values match the shown node's path. Playlist entries come through OnEntryAdded instead. If
// the shown list is playing, an appended or moved row is repeated in the play queue, because Play
// and PlayItem use row numbers as queue indices.
void CLibraryPage::AddTrackToList(int track)
{
    CTrackList* list = m_trackList;
    if (!list || !m_shownNode)
        return;
    const bool plays = (State() & kPlayerPlayingMask) && IsPlayingList(m_shownNode);
    const int kind = list->GetKind();
    auto appendRow = [&](std::unique_ptr<CLibraryNode> node) {
        // release() gives the node up here; from now on it belongs to the row.
        InsertNodeRow(-1, node.release(), list);
        if (plays && m_engine)
            m_engine->AddFileItem("", track, nullptr, kAppend);
    };
    if (kind == LIST_ALL_TRACKS) {
        const int row = ListFindTrackRow(track);
        if (row >= 0) {
            if (plays && m_engine)
                m_engine->GetPlayQueue().RemoveItem(row);
            // The node is taken out of its row before the row is deleted, so that it survives to
            // be appended again. With ten rows, row 3 becomes row 9, and its queue item goes from
            // index 3 to 9 likewise.
            CLibraryNode* node = list->DetachRowNode(row);
            list->DeleteRow(row, true);
            appendRow(std::unique_ptr<CLibraryNode>(node));
        } else {
            bool isCurrent = false;
            if (m_engine && !IsOtherPagePlaying()) {
                PlayItemInfo info;
                CPlayQueue& queue = m_engine->GetPlayQueue();
                isCurrent =
                    queue.GetItemInfoAt(queue.GetCurrentIndex(), &info) && info.trackId == track;
            }
            // A track that is already the queue's current item, with no other page playing, gets
            // no row here.
            if (!isCurrent)
                appendRow(CLibraryNode::Make(NODE_TRACK, track, kNodeImageTrack, "", nullptr, 0));
        }
    } else if (kind == LIST_VALUES) {
        RefillKeepingSelection();
    } else if (kind != LIST_ENTRIES && m_shownNode->GetSubId() >= 0 &&
               m_shownNode->GetSubId() < kGroupingCount) {
        GroupingPath path = {};
        GetGroupingNodePath(m_shownNode, path);
        const int grouping = m_shownNode->GetSubId();
        bool matches = true;
        // Compares from the innermost value outwards. A node at level 3 checks path[1] and then
        // path[0]; a node at level 1 has nothing to check, so the track is added.
        for (int level = m_shownNode->GetLevel() - 2; level >= 0 && matches; --level) {
            char value[kFieldLength + 1] = {};
            GetGroupingValue(*m_database, track, level, grouping, value, sizeof value);
            matches = lstrcmpiA(value, path[level]) == 0;
        }
        if (matches)
            appendRow(CLibraryNode::Make(NODE_TRACK, track, kNodeImageTrack, "", nullptr, 0));
    }
    // Every grouping may now have values to show.
    if (CLibraryNode* library = GetLibraryRoot()) {
        for (CLibraryNode* child = m_tree->GetRelatedNode(library, TVGN_CHILD); child;
             child = m_tree->GetRelatedNode(child, TVGN_NEXT))
            if (!child->IsAllTracks())
                m_tree->SetHasChildren(child, true);
    }
}

// Goes through hidden lists too, since each keeps its own rows. Rows not yet filled are passed
// over, and the search runs to the end because a track may sit in several rows.
void CLibraryPage::OnTrackChanged(int track, int field)
{
    for (auto& owned : m_lists) {
        CTrackList& list = *owned;
        if (!IsTrackKind(list.GetKind()))
            continue;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            CLibraryNode* node = list.GetRowNode(row);
            if (!node || !node->IsRowFilled() || RowTrackId(list, row) != track)
                continue;
            FillTrackCells(*m_database, list, row, track, 1, true, field);
        }
    }
}

// Finds or creates the playlist's tree node. Null means that the playlist is not in the database,
// that the root or the playlist's group is not in the tree, or that the insert failed.
// SelectPlaylist relies on this for playlists already in the tree as well as for new ones.
CLibraryNode* CLibraryPage::OnPlaylistAdded(int playlist)
{
    CLibraryNode* root = GetPlaylistsRoot();
    if (!root || !m_database->SeekPlaylist(playlist))
        return nullptr;
    char text[kNumberText] = {};
    m_database->GetPlaylistField(PLAYLIST_GROUP, playlist, text, sizeof text);
    const int group = text[0] ? std::atoi(text) : kNodeNoId;
    char name[kNodeNameLength + 1] = {};
    m_database->GetPlaylistField(PLAYLIST_NAME, playlist, name, sizeof name);

    CLibraryNode* parent = root;
    // Only a group id above 0 puts the playlist inside a group; with 0 it goes straight under the
    // playlists root.
    if (group > 0) {
        // Opened before the search, as a group can be found only once its node is in the tree.
        m_tree->ExpandNode(root);
        parent = nullptr;
        for (CLibraryNode* child = m_tree->GetRelatedNode(root, TVGN_CHILD); child;
             child = m_tree->GetRelatedNode(child, TVGN_NEXT))
            if (child->GetKind() == NODE_GROUP && child->GetId() == group)
                parent = child;
        if (!parent)
            return nullptr;
        // The children mark comes first, since a tree view does not expand an item that has none.
        m_tree->SetHasChildren(parent, true);
        if (!m_tree->IsNodeExpanded(parent))
            m_tree->ExpandNode(parent);
        if (m_shownNode == parent)
            RefillKeepingSelection();
    } else if (!m_tree->IsNodeExpanded(root)) {
        m_tree->SetHasChildren(root, true);
        m_tree->ExpandNode(root);
    }
    // The playlist may be in the tree by now; returning its node keeps a second one from being
    // added.
    for (CLibraryNode* child = m_tree->GetRelatedNode(parent, TVGN_CHILD); child;
         child = m_tree->GetRelatedNode(child, TVGN_NEXT))
        if (child->GetKind() == NODE_PLAYLIST && child->GetId() == playlist)
            return child;
    auto node = CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, name, parent, 0);
    // Taken before the move empties node, and used only once InsertNode has succeeded.
    CLibraryNode* inserted = node.get();
    if (!m_tree->InsertNode(std::move(node), parent, true))
        return nullptr;
    if (m_shownNode == parent && m_trackList && m_trackList->GetKind() == LIST_PLAYLISTS)
        RefillKeepingSelection();
    return inserted;
}

bool CLibraryPage::SelectPlaylist(int playlistId)
{
    CLibraryNode* node = OnPlaylistAdded(playlistId);
    if (!node)
        return false;
    m_tree->SelectNode(node, true);
    return true;
}

// Queues nothing when the entry's track cannot be read. The queue item is given this page only if
// withOwner is set, which OnEntryAdded does when the playlist is also the one selected in the
// tree.
void CLibraryPage::QueueEntryFile(int entry, bool withOwner)
{
    if (!m_engine)
        return;
    const int track = ReadNumber(*m_database, PLAYTRAX_TRACKID, entry);
    if (track < 0)
        return;
    char file[kFieldLength + 1] = {};
    m_database->GetTrackField(TRACKS_FILE, track, file, sizeof file);
    m_engine->AddFileItem(file, track, withOwner ? this : nullptr, kAppend);
}

void CLibraryPage::OnEntryAdded(int entry)
{
    const int playlist = ReadNumber(*m_database, PLAYTRAX_PLAYID, entry);
    CLibraryNode* selected = m_tree ? m_tree->GetNode() : nullptr;
    CTrackList* list = m_trackList;
    if (selected && selected->GetKind() == NODE_PLAYLIST && selected->GetId() == playlist && list &&
        list->GetKind() == LIST_ENTRIES) {
        const int order = ReadNumber(*m_database, PLAYTRAX_ORDER, entry);
        const int track = ReadNumber(*m_database, PLAYTRAX_TRACKID, entry);
        int at = -1;
        // Adding an entry renumbers the ones after it, so the rows' kept keys
        // may be old: their entries' orders are read again.
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const CLibraryNode* node = list->GetRowNode(row);
            // Remembers the last row whose order is not above the new one, and the new row goes
            // below it. With orders 1, 2 and 4 and a new 3, at ends as 1 and the row goes in at 2.
            // If no row qualifies, at stays -1 and the new row becomes the first.
            if (node && node->GetKind() == NODE_ENTRY && node->GetId() != entry &&
                ReadNumber(*m_database, PLAYTRAX_ORDER, node->GetId()) <= order)
                at = row;
        }
        auto node = CLibraryNode::Make(NODE_ENTRY, entry, kNodeImageEntry, "", nullptr, 0);
        node->SetKeys(entry, track, playlist, order);
        const bool wasEmpty = list->GetItemCount() == 0;
        InsertNodeRow(at + 1, node.release(), list);
        if (wasEmpty && !(State() & kPlayerPlayingMask))
            list->SetCursorRow(0, false);
    }
    // The queue changes once, and only for the playlist that plays.
    if (IsPlayingPlaylist(playlist))
        QueueEntryFile(entry, selected && selected->GetId() == playlist);
}

// The playlist selected in the tree decides what changes on screen: as the source of the move it
// loses the row, as the target it gains one.
void CLibraryPage::OnEntryMoved(int entry, int oldPlaylist, int newPlaylist)
{
    CLibraryNode* selected = m_tree ? m_tree->GetNode() : nullptr;
    if (selected && selected->GetKind() == NODE_PLAYLIST) {
        if (selected->GetId() == oldPlaylist) {
            RemoveEntryRows(entry);
        } else if (selected->GetId() == newPlaylist) {
            // As an added entry, which also queues it when this playlist plays.
            OnEntryAdded(entry);
            // OnEntryAdded has dealt with the queue; going on would queue the entry twice.
            return;
        }
    }
    if (IsPlayingPlaylist(newPlaylist))
        QueueEntryFile(entry, false);
}

// How the Library page plays: the shown list becomes the engine's play
// queue; the cursor and the play status follow it; the playing path lets
// the user browse away and come back.
#include "pages/library/LibraryPage.h"

#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/SkinButton.h"

#include "app/App.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineEvents.h"
#include "engine/mixer/Mixer.h"
#include "library/db/MusicDatabase.h"
#include "library/grouping/GroupingDef.h"

#include <iterator>

namespace {

// Turns the shown list into the engine's play queue and keeps the cursor, the play button and the
// player state in line with it. Play adds one queue item per row, in row order, so a row number
// doubles as a queue index. m_playingPath, a copy of a tree path, tells whether the shown list is
// the one playing. m_handedOver is set when that path was taken over without filling the queue
// here; until Play, Stop or the end of playing clears it, the current row is found by track id
// instead.
constexpr HRESULT kErrStopRecordingFirst = static_cast<HRESULT>(0x800404CCL);
// "UIPrefs": playing while recording is allowed.
constexpr DWORD kUiPlayWhileRecording = 0x02;
constexpr DWORD kBusyMask = 0x1e;
constexpr LONG kAppend = -1;
constexpr LONG kNoTrack = -1;

// Whether the start failed on a file that is gone: the player has then asked
// the user where it went, and the answer (or a removal) is all there is to say.
bool CurrentFileIsMissing(CEngine& engine, CMusicDatabase* database)
{
    CPlayQueue& queue = engine.GetPlayQueue();
    PlayItemInfo info;
    // With no current item there is no file to blame, so the caller reports the failure as usual.
    if (!queue.GetItemInfoAt(queue.GetCurrentIndex(), &info))
        return false;
    // The track's file as the library now has it: the user may have just
    // pointed it somewhere else, or removed the track.
    if (info.trackId > 0 && database &&
        !database->GetTrackFile(info.trackId, info.path, static_cast<int>(sizeof info.path)))
        return true;
    // info.path now holds the library's path if the track could be looked up, and otherwise the
    // one from the queue.
    return !CApp::FileExists(info.path);
}

} // namespace

// Gives the track that a row stands for. In a playlist the node's id is the entry's, so the track
// comes from the node's keys. A row without a track gives kNoTrack, and Play still queues an item
// for it.
LONG CLibraryPage::QueueTrackId(CTrackList& list, int row) const
{
    const CLibraryNode* node = list.GetRowNode(row);
    if (!node)
        return kNoTrack;
    if (list.GetKind() == LIST_ENTRIES)
        return node->GetKind() == NODE_ENTRY ? node->GetKeys().track : kNoTrack;
    return node->GetKind() == NODE_TRACK ? node->GetId() : kNoTrack;
}

// Finds the row that belongs to the queue's current item. Normally that is the queue index itself;
// while m_handedOver is set the track is looked up in the shown list, so callers must expect a
// negative result when it has no row there.
int CLibraryPage::CurrentQueueRow() const
{
    if (!m_engine)
        return -1;
    CPlayQueue& queue = m_engine->GetPlayQueue();
    const LONG index = queue.GetCurrentIndex();
    if (!m_handedOver || !m_trackList)
        return index;
    PlayItemInfo info;
    if (!queue.GetItemInfoAt(index, &info))
        return -1;
    return ListFindTrackRow(info.trackId);
}

// Compares the node's whole path with the playing one, step by step. Both must also end together:
// while a value's tracks play, the grouping above it is not the playing list, although its path is
// the beginning of the other. The copied path belongs to this call and is freed before it returns.
bool CLibraryPage::IsPlayingList(const CLibraryNode* node) const
{
    if (!m_playingPath || !node || !m_tree)
        return false;
    CLibraryNode* path = m_tree->CopyNodePath(node, true);
    bool same = true;
    const CLibraryNode* a = path;
    const CLibraryNode* b = m_playingPath;
    for (; a && b; a = a->GetNext(), b = b->GetNext()) {
        if (!a->IsSameNode(b)) {
            same = false;
            break;
        }
    }
    same = same && !a && !b;
    CLibraryNode::FreeChain(path);
    return same;
}

// The last node of the path is the list being played, so only that one is checked. An id of -1
// asks whether some playlist is playing, whichever it is.
bool CLibraryPage::IsPlayingPlaylist(int playlistId) const
{
    if (!(State() & kPlayerPlaying) || !m_playingPath)
        return false;
    const CLibraryNode* last = m_playingPath;
    while (last->GetNext())
        last = last->GetNext();
    return last->GetKind() == NODE_PLAYLIST && (playlistId == -1 || last->GetId() == playlistId);
}

// The page owns the chain in m_playingPath. It is freed before the new copy is made, so node must
// not point into it. A null node or a missing tree leaves no playing path.
void CLibraryPage::SetPlayingPath(const CLibraryNode* node)
{
    CLibraryNode::FreeChain(m_playingPath);
    m_playingPath = (node && m_tree) ? m_tree->CopyNodePath(node, true) : nullptr;
}

// Takes the selected tree node as the playing list without filling the queue, hence m_handedOver.
void CLibraryPage::SetPlayingPath()
{
    SetPlayingPath(m_tree ? m_tree->GetNode() : nullptr);
    m_handedOver = true;
}

void CLibraryPage::SetPlayingFlag(bool playing)
{
    SetPlayingItemMine(playing);
}

// Starts the shown list from its cursor row, but also resumes and stops: with fromUser set, a
// press while paused resumes, and a press that lets the button up during playing stops. Otherwise
// the queue is rebuilt from the rows. The result is 0 on every path, so it says nothing about
// success.
int CLibraryPage::Play(bool fromUser)
{
    if (!m_engine || !m_trackList)
        return 0;
    const bool paused = (State() & kPlayerPaused) != 0;
    if (paused && fromUser) {
        if (m_playButton)
            m_playButton->SetPushedState(true);
        m_engine->Resume();
        ApplyState(State() & ~kPlayerPaused);
        return 0;
    }
    bool pushed = true;
    if (m_playButton) {
        // Flipped on each call that gets this far; the test below takes a button let up by the
        // user as a request to stop.
        pushed = !m_playButton->IsPushed();
        m_playButton->SetPushedState(pushed);
    }
    m_handedOver = false;
    if (fromUser && !pushed && (State() & kPlayerPlayingMask)) {
        m_engine->StopPlayback();
        ApplyState(State() & ~(kPlayerPlaying | kPlayerPaused | kPlayerListening));
        return 0;
    }
    CTrackList& list = *m_trackList;
    if (!paused) {
        // Without a cursor there is no row to start from, so the button goes back up.
        if (list.GetCursorRow(false) < 0) {
            if (m_playButton)
                m_playButton->SetPushedState(false);
            return 0;
        }
        list.EnsureRowVisible(list.GetCursorRow(false));
    }
    // If g_app is null the preference cannot be read, and playing while recording is refused.
    if ((State() & kPlayerRecording) && !(g_app && (g_app->GetUIPrefs() & kUiPlayWhileRecording))) {
        if (g_app)
            g_app->ReportError(kErrStopRecordingFirst);
        if (m_playButton)
            m_playButton->SetPushedState(false);
        return 0;
    }
    if (m_frame)
        m_frame->SetPlayingPage(this);
    SetPlayingPath(m_tree ? m_tree->GetNode() : nullptr);
    const int rows = list.GetItemCount();
    if (rows > 0) {
        m_engine->StopPlayback();
        m_engine->ClearPlayQueue();
        // Each row gets an item, even one without a track, because SelectPlayItem below takes the
        // cursor row as a queue index: with the cursor on row 4, four items must come before the
        // one that starts. The file name stays empty and the track id identifies the item.
        for (int row = 0; row < rows; ++row)
            m_engine->AddFileItem("", QueueTrackId(list, row), this, kAppend);
        m_engine->SelectPlayItem(list.GetCursorRow(false), false);
        m_engine->SetRepeat(m_continuousButton && m_continuousButton->IsPushed());
        m_engine->SetShuffle(m_shuffleButton && m_shuffleButton->IsPushed());
        const bool failed = FAILED(StartQueue());
        if (failed)
            ApplyState(State() & ~(kPlayerPlaying | kPlayerListening));
        else
            ApplyState(State() | kPlayerPlaying | kPlayerSeekable);
        if (failed && !CurrentFileIsMissing(*m_engine, m_database))
            ReportPlayFailure();
        // Still paused here only when the call did not come from the user, as when PlayItem
        // switches to another list during a pause. The pause is lifted once the new queue has been
        // started.
        if (paused) {
            m_engine->Resume();
            ApplyState(State() & ~kPlayerPaused);
        }
    }
    return 0;
}

// Needs m_engine, which Play has checked. After a successful start of a value's tracks it also
// tells the frame which track fields define that value; for other lists it returns right after the
// start.
HRESULT CLibraryPage::StartQueue()
{
    CPlayQueue& queue = m_engine->GetPlayQueue();
    queue.SetCDRangeExtension(false);
    queue.SetRecordingFollow(false);
    const bool fromTop = m_trackList && m_trackList->GetCursorRow(false) == 0;
    const HRESULT result = m_engine->Play(fromTop, 0);
    if (FAILED(result) || !m_shownNode || m_shownNode->GetListKind() != LIST_VALUE_TRACKS)
        return result;
    m_pairIndex = (m_trackList == ListOf(kPairFirst)) ? 1 : 0;
    // The value's tracks play: the fields that define the value are locked.
    CPlayingGroup group;
    const CGroupingDef* def = GetGroupingDef(m_shownNode->GetSubId());
    if (def) {
        group.trackCount = def->levelCount;
        const int fields = static_cast<int>(std::size(group.trackFields));
        for (int level = 0; level < def->levelCount && level < fields; ++level)
            group.trackFields[level] = def->trackFields[level];
    }
    if (m_frame)
        m_frame->SetPlayingGroup(group);
    return result;
}

// With start set, a row from a list other than the playing one goes through Play, which rebuilds
// the queue from the shown list. Otherwise row is an index into the queue as it stands, and just
// that item is started. OnNextItem takes the second way, so the queue plays on while the user
// browses elsewhere.
int CLibraryPage::PlayItem(int row, bool start)
{
    if (!m_engine || !m_trackList)
        return 0;
    const bool playsOther =
        (State() & kPlayerPlaying) && m_shownNode && !IsPlayingList(m_shownNode);
    if (start && (IsOtherPagePlaying() || playsOther || m_handedOver)) {
        if (m_engine->GetExtractMode() == kExtractAnalog && (State() & kPlayerPlayingMask) &&
            (State() & kPlayerRecording) && m_mixer)
            m_mixer->SetCDMute(1);
        ApplyState(State() & ~kPlayerListening);
        // Play starts at the cursor, so the cursor must be on the row first.
        m_trackList->SetCursorRow(row, false);
        UpdateNowPlaying();
        // Play flips the button; let up here, it ends up pushed.
        if (m_playButton)
            m_playButton->SetPushedState(false);
        return Play(false);
    }
    if (!(State() & kPlayerPlayingMask))
        return 0;
    if (State() & kPlayerPaused) {
        m_engine->ClearPaused();
        ApplyState(State() & ~kPlayerPaused);
    }
    ApplyState(State() | kPlayerPlaying);
    if (FAILED(m_engine->SelectPlayItem(row, true))) {
        ApplyState(State() & ~(kPlayerPlaying | kPlayerListening));
        // A negative row names no item, so its failure clears the state without a report.
        if (row >= 0 && !CurrentFileIsMissing(*m_engine, m_database))
            ReportPlayFailure();
        return 0;
    }
    // The started item belongs to a list that is not shown, so the cursor of the shown one stays
    // where it is.
    if (IsOtherPagePlaying() ||
        ((State() & kPlayerPlaying) && m_shownNode && !IsPlayingList(m_shownNode)))
        return 0;
    m_trackList->SetCursorRow(m_handedOver ? CurrentQueueRow() : row, false);
    UpdateNowPlaying();
    return 0;
}

void CLibraryPage::OnNextItem(int index)
{
    // The item before has ended and the queue has made this one current;
    // starting it is ours. PlayItem starts the queue's current item and
    // moves the cursor while the playing list is shown.
    PlayItem(index, false);
}

// Works as a toggle: a second call resumes. It does nothing while a tree label is being edited.
void CLibraryPage::Pause()
{
    if (!m_engine || (m_tree && m_tree->IsLabelEditing()))
        return;
    if (State() & kPlayerPaused) {
        m_engine->Resume();
        ApplyState(State() & ~kPlayerPaused);
    } else if (State() & kPlayerPlaying) {
        m_engine->Pause();
        ApplyState(State() | kPlayerPaused);
    }
}

// Passes the stop on when another page is playing or recording, and otherwise stops the engine if
// no recording is under way. Once there is an engine, m_handedOver is dropped and the closing
// ApplyState() runs whichever branch was taken.
void CLibraryPage::Stop()
{
    if (!m_engine)
        return;
    m_handedOver = false;
    CPage* playing = m_frame ? m_frame->GetPlayingPage() : nullptr;
    if (IsOtherPagePlaying() && playing) {
        playing->Stop();
        if (m_trackList)
            m_trackList->SetCursorRow(0, false);
    } else if (!(State() & kPlayerRecording)) {
        m_engine->StopAll();
        UpdateNowPlaying();
        ApplyState(State() &
                   ~(kPlayerPlaying | kPlayerPaused | kPlayerRecording | kPlayerListening));
    } else if (CPage* recording = m_frame ? m_frame->GetRecordingPage() : nullptr;
               recording && recording != this) {
        recording->Stop();
    }
    ApplyState();
}

void CLibraryPage::PreviousTrack()
{
    StepTrack(-1);
}

void CLibraryPage::NextTrack()
{
    StepTrack(1);
}

// PreviousTrack passes -1 and NextTrack 1. While the engine is busy with a queue filled here, it
// picks the neighbour, as it holds the repeat and shuffle settings. Otherwise the row next to the
// cursor is taken, and a step past either end does nothing: with ten rows, a step of 1 from row 9
// gives 10 and returns.
void CLibraryPage::StepTrack(int step)
{
    if (!m_engine || !m_trackList)
        return;
    CTrackList& list = *m_trackList;
    int row = -1;
    if ((State() & kBusyMask) && !m_handedOver) {
        const LONG index =
            step < 0 ? m_engine->GetPreviousPlayIndex() : m_engine->GetNextPlayIndex();
        // No neighbour in that direction ends playing and sends the cursor back to the first row.
        if (index < 0) {
            ApplyState(State() & ~(kPlayerPlaying | kPlayerListening));
            m_engine->StopPlayback();
            row = 0;
        } else if (FAILED(m_engine->SelectPlayItem(index, true))) {
            ApplyState(State() & ~(kPlayerPlaying | kPlayerPaused | kPlayerListening));
            if (!CurrentFileIsMissing(*m_engine, m_database))
                ReportPlayFailure();
            row = index;
        } else {
            ApplyState(State() & ~kPlayerPaused);
            row = index;
        }
    } else {
        const int cursor = list.GetCursorRow(false);
        if (cursor < 0 || cursor + step < 0 || cursor + step >= list.GetItemCount())
            return;
        row = cursor + step;
    }
    // The queue was not filled from these rows, so PlayItem has to rebuild it through Play.
    // Otherwise the item has been started above, or, if the player was idle, only the cursor
    // moves.
    if (m_handedOver)
        PlayItem(row, true);
    else if (list.GetCursorRow(false) >= 0) {
        list.SetCursorRow(row, false);
        UpdateNowPlaying();
    }
}

// Plays a track row, and for other rows selects the tree node that the row stands for. The first
// selected row counts before the cursor row.
void CLibraryPage::OnRowActivated()
{
    CTrackList* list = m_trackList;
    if (!list || !m_tree)
        return;
    int row = list->GetFirstSelected();
    if (row < 0)
        row = list->GetCursorRow(false);
    if (IsTrackKind(list->GetKind())) {
        if (row < 0)
            return;
        if (State() & kPlayerPlayingMask) {
            list->SetCursorRow(row, false);
            PlayItem(row, true);
        } else {
            list->SetCursorRow(row, false);
            Play(false);
        }
        return;
    }
    const CLibraryNode* rowNode = list->GetRowNode(row);
    CLibraryNode* shown = m_tree->GetNode();
    if (!rowNode || !shown)
        return;
    // Opened first, so that the children are in the tree to be searched.
    if (!m_tree->IsNodeExpanded(shown))
        m_tree->ExpandNode(shown);
    char wanted[kNodeNameLength + 1] = {};
    rowNode->GetDisplayName(wanted, sizeof wanted);
    // The row's node and the tree's are separate objects, so they are matched by display name,
    // ignoring case; the first match wins.
    for (CLibraryNode* child = m_tree->GetRelatedNode(shown, TVGN_CHILD); child;
         child = m_tree->GetRelatedNode(child, TVGN_NEXT)) {
        char name[kNodeNameLength + 1] = {};
        child->GetDisplayName(name, sizeof name);
        if (lstrcmpiA(name, wanted) == 0) {
            m_tree->SelectNode(child, true);
            return;
        }
    }
    // With no match a copy goes into the tree, as the row keeps its own node. The raw pointer is
    // used only after a successful insert.
    auto copy = rowNode->Copy();
    CLibraryNode* inserted = copy.get();
    if (m_tree->InsertNode(std::move(copy), shown, false))
        m_tree->SelectNode(inserted, true);
}

void CLibraryPage::OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    switch (code) {
    case EV_PLAY_STOPPED:
        // The queue has ended, so a path taken over with it no longer counts as handed over when
        // the next track is chosen.
        m_handedOver = false;
        CPage::OnPlaybackEnded(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case EV_ITEM_STARTED:
        CPage::OnItemStarted(static_cast<UINT_PTR>(wParam), static_cast<LONG>(lParam));
        break;
    case EV_ITEM_POSITION:
        CPage::OnItemProgress(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        break;
    case EV_ITEM_CD_TRACK_STARTED:
        SetPlayingItemMine(false);
        break;
    default:
        break;
    }
}

// Brings the user back to the list that plays. False means there is no playing path or no tree.
// The result is true even if the path's last node is not found in the tree; the selection is then
// left as the walk leaves it.
bool CLibraryPage::GoToPlayingTrack()
{
    if (!m_playingPath || !m_tree)
        return false;
    CLibraryNode* last = nullptr;
    for (CLibraryNode* node = m_playingPath; node; node = node->GetNext()) {
        last = node;
        if (!node->GetNext())
            break;
        // The path holds copies, so each is first matched to its node in the tree. Parents are
        // opened from the top down, as a child can be found only once it is in the tree.
        if (HTREEITEM item = m_tree->FindNodeItem(node))
            m_tree->ExpandNode(m_tree->GetNode(item));
    }
    HTREEITEM item = last ? m_tree->FindNodeItem(last) : nullptr;
    if (item)
        m_tree->SelectNode(m_tree->GetNode(item), true);
    // Done after the selection, so that the cursor is set in the list shown for the playing node.
    if (m_trackList && m_engine)
        m_trackList->SetCursorRow(CurrentQueueRow(), false);
    UpdateNowPlaying();
    return true;
}

// Repeats a move of rows within the playing playlist in the queue, so that row numbers and queue
// indices go on matching.
void CLibraryPage::OnItemMoved(int from, int to)
{
    if (!m_engine || !m_shownNode || m_shownNode->GetKind() != NODE_PLAYLIST || !m_trackList ||
        m_trackList->GetKind() != LIST_ENTRIES || !(State() & kPlayerPlaying))
        return;
    // Only the list that plays has its items in the queue.
    if (!IsPlayingList(m_shownNode))
        return;
    m_engine->GetPlayQueue().MoveItem(from, to);
}

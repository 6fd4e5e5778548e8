// The Library page's events: its window messages (library notices, the
// lists' requests, the frame's notices), its controls' notifications, the
// splitter's mouse events and the commands it runs while active.
#include "pages/library/LibraryPage.h"

#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/FrameMessages.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "engine/core/EngineEvents.h"
#include "engine/discinfo/DiscInfo.h"
#include "resources/mainwnd/MainWndIds.h"
#include "resources/pages/LibraryIds.h"
#include "resources/pages/ListIds.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char kSortRefusedTitle[] = "Error";
constexpr char kSortRefusedText[] = "This list of tracks is currently playing, and cannot be "
                                    "sorted. To sort this list, press stop.";
constexpr WPARAM kTabCharacter = '\t';

} // namespace

// Looks the id up in a table of member functions and runs the match. False means the id is not one
// of the page's commands, so the caller can report it as unhandled. OnEvent and HandleEvent both
// come here, and only while the page is active.
bool CLibraryPage::RunCommand(UINT id)
{
    struct Command
    {
        UINT id;
        void (CLibraryPage::*run)();
    };
    static constexpr Command kCommands[] = {
        {ID_LIST_MOVE_UP, &CLibraryPage::MoveUp},
        {ID_LIST_MOVE_DOWN, &CLibraryPage::MoveDown},
        {ID_EDIT_RENAME, &CLibraryPage::Rename},
        {ID_LIBRARY_ADD_TRACKS, &CLibraryPage::RunAddTracks},
        {ID_EDIT_CUT, &CLibraryPage::Cut},
        {ID_EDIT_COPY, &CLibraryPage::Copy},
        {ID_EDIT_PASTE, &CLibraryPage::Paste},
        {ID_EDIT_DELETE, &CLibraryPage::DeleteSelection},
        {ID_EDIT_SELECT_ALL, &CLibraryPage::SelectAllRows},
        {ID_EDIT_SELECT_NONE, &CLibraryPage::SelectNoRows},
        {ID_LIST_MOVE_FILE, &CLibraryPage::MoveFilesToFolder},
    };
    for (const Command& command : kCommands) {
        if (command.id == id) {
            (this->*command.run)();
            return true;
        }
    }
    return false;
}

// Sorts the page's own events by kind. True means the event was handled; kinds not named here go
// to CPage.
bool CLibraryPage::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventWindow:
        return OnPageWindowEvent(event);
    case kEventMouse:
        return OnSplitterMouse(event);
    case kEventRawMessage:
        return OnRawMessage(event);
    case kEventKeyboard:
        // The key code stands for more than one key, so the character decides: a tab moves the
        // focus and anything else is left unhandled.
        if (event.GetCode() == kKeyTabOrEnter && event.GetKey() == kTabCharacter) {
            OnTabKey();
            return true;
        }
        return false;
    case kEventRouter:
        if (event.GetCode() == kRouterCommand && IsActive())
            return RunCommand(event.GetCommandId());
        return false;
    default:
        return CPage::OnEvent(event);
    }
}

// Moves the focus between the tree and the shown list. From anywhere else, such as a button, it
// goes to the tree.
void CLibraryPage::OnTabKey()
{
    if (!m_tree || !m_trackList)
        return;
    if (m_tree->HasFocus())
        m_trackList->SetFocus();
    else
        m_tree->SetFocus();
}

// OnLibraryNotice sees each message first, and the switch gets what it declines. Where a sender
// waits for an answer, the answer goes into the event's result; the return value just says whether
// the message was handled.
bool CLibraryPage::OnRawMessage(CVLEvent& event)
{
    const UINT message = event.GetRawMessage();
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    if (OnLibraryNotice(message, wParam, lParam))
        return true;
    switch (message) {
    case WM_CHAR:
        if (wParam == kTabCharacter) {
            OnTabKey();
            return true;
        }
        return false;
    case kExpandPendingMessage:
        ExpandPending();
        return true;
    case WM_TRACK_REMOVED:
        RemoveTrackRows(static_cast<int>(wParam));
        return true;
    case WM_EDIT_TARGET_CHANGED:
        UpdateButtons(static_cast<DWORD>(wParam));
        return true;
    case WM_TRACKLIST_CAN_EDIT:
        event.SetResult(CanEditCell(static_cast<int>(wParam), static_cast<int>(lParam)) ? 1 : 0);
        return true;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return true;
    case WM_CDINFO_BUSY:
        // Changes the lookup bit alone: a non-zero wParam sets it, zero clears it, and the other
        // state bits pass through as they were.
        ApplyState(wParam ? State() | kPlayerLookup : State() & ~kPlayerLookup);
        return true;
    case WM_GROUPING_CHANGED:
        OnGroupingChanged();
        return true;
    case WM_TRACKLIST_FILL_ROW:
        // lParam carries a node pointer, so the node must stay alive until the message has been
        // handled.
        FillRow(static_cast<int>(wParam), reinterpret_cast<CLibraryNode*>(lParam), m_trackList, 1);
        return true;
    case WM_TRACKLIST_COLUMNS_CHANGED:
        SaveColumnWidths();
        return true;
    case WM_TRACKLIST_SELCHANGE:
        OnListSelChange();
        return true;
    case WM_TRACKLIST_ACTIVATE:
        OnRowActivated();
        return true;
    case EV_PLAY_NEXT_ITEM:
        // When nothing plays, the notice is dropped but still counts as handled.
        if (State() & kPlayerPlaying)
            OnNextItem(static_cast<int>(lParam));
        return true;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (!header)
            return false;
        if (m_tree && header->hwndFrom == m_tree->GetWindowHandle()) {
            LRESULT result = 0;
            // The result is set just for a notice that OnTreeNotify took. For the rest, false
            // leaves the event unhandled and its result untouched.
            if (!OnTreeNotify(*header, result))
                return false;
            event.SetResult(result);
            return true;
        }
        return OnListNotify(*header);
    }
    default:
        return false;
    }
}

// Listens to the shown list alone. The two lists share a control id, so the window handle tells
// whose notice it is.
bool CLibraryPage::OnListNotify(const NMHDR& header)
{
    if (!m_trackList || header.hwndFrom != m_trackList->GetWindowHandle())
        return false;
    if (header.code == NM_SETFOCUS) {
        // Focused without a row being clicked (an empty playlist, the Tab
        // key): the list takes the Edit commands back from the tree.
        m_trackList->RegisterEditTarget();
        return false;
    }
    if (header.code != LVN_COLUMNCLICK)
        return false;
    // Sorting would put the rows out of step with the play queue, which DeleteSelection addresses
    // by row number. The click is therefore refused with a message and counts as handled. If
    // another page is the one playing, the sort goes ahead.
    if ((State() & kPlayerPlayingMask) && m_shownNode && IsPlayingList(m_shownNode) &&
        !IsOtherPagePlaying()) {
        MessageBeep(MB_ICONWARNING);
        MessageBoxA(GetWindowHandle(), kSortRefusedText, kSortRefusedTitle, MB_OK | MB_ICONWARNING);
        return true;
    }
    // For a column click the header is the first part of a larger NMLISTVIEW, so the cast is valid
    // for this code and not for just any notice. iSubItem is the clicked column.
    m_trackList->SortByColumn(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
    return true;
}

// With playback stopped, a single selected row also becomes the cursor row. With two rows
// selected, or during playback, the cursor stays where it is. The state is applied again in every
// case, as the selection has changed.
void CLibraryPage::OnListSelChange()
{
    CTrackList* list = m_trackList;
    if (list && !(State() & kPlayerPlayingMask) && list->GetSelectedCount() == 1) {
        list->SetCursorRow(list->GetFirstSelected(), false);
        UpdateNowPlaying();
    }
    ApplyState();
}

// The event's source has lost the focus and its other window gains it. The list keeps its editing
// look while the focus rests on one of the six edit buttons or in the list's own cell editor. From
// the list to Cut, for example, SetEditing gets true; from the list to the tree it gets false.
void CLibraryPage::OnFocusLost(CVLEvent& event)
{
    HWND gaining = event.GetOtherWindow();
    const HWND small[] = {m_cut.GetWindowHandle(),    m_copy.GetWindowHandle(),
                          m_paste.GetWindowHandle(),  m_delete.GetWindowHandle(),
                          m_moveUp.GetWindowHandle(), m_moveDown.GetWindowHandle()};
    bool keepsLook = std::find(std::begin(small), std::end(small), gaining) != std::end(small);
    // The null test matters: without it, focus leaving for no window would match a list that has
    // no editor open.
    if (m_trackList && gaining && gaining == m_trackList->GetActiveEditor())
        keepsLook = true;
    CVLRouter* source = event.GetSource();
    if (m_trackList && source == static_cast<CVLRouter*>(m_trackList)) {
        // Records which of the tree and the list had the focus last. Buttons leave the flag alone,
        // so it still holds after one is clicked.
        m_focusTree = false;
        m_trackList->SetEditing(keepsLook);
        m_trackList->Invalidate(false);
    } else if (m_tree && source == static_cast<CVLRouter*>(m_tree.get())) {
        m_focusTree = true;
    } else if (m_trackList && !keepsLook && m_trackList->IsEditing()) {
        // Reached when a button or another watched control loses the focus to a window outside the
        // edit group: the look that the list had kept now ends.
        m_trackList->SetEditing(false);
        m_trackList->Invalidate(false);
    }
}

bool CLibraryPage::HandleEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventWindow:
        if (event.GetCode() == kWindowFocusLost)
            OnFocusLost(event);
        // Returns false even after OnFocusLost has run, so the focus event is not reported as used
        // up.
        return false;
    case kEventNotify: {
        // The sender is recognised by its address. The notification code is not looked at, so a
        // click and a held-down repeat of Move Up both run the same single move.
        CVLRouter* source = event.GetSource();
        if (source == &m_cut)
            Cut();
        else if (source == &m_copy)
            Copy();
        else if (source == &m_paste)
            Paste();
        else if (source == &m_delete)
            DeleteSelection();
        else if (source == &m_moveUp)
            MoveUp();
        else if (source == &m_moveDown)
            MoveDown();
        else if (source == &m_newPlaylist)
            NewPlaylist();
        else if (source == &m_addTracks)
            RunAddTracks();
        else
            return CPage::HandleEvent(event);
        return true;
    }
    case kEventRouter:
        if (event.GetCode() == kRouterCommand && IsActive())
            return RunCommand(event.GetCommandId());
        return false;
    default:
        return CPage::HandleEvent(event);
    }
}

// The Library page's activation, its part of the player state, the now
// playing display and what the frame asks about the current list.
#include "pages/library/LibraryPage.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "resources/mainwnd/MainWndIds.h"

#include <cstdlib>

namespace {

// Brings the Library page in and out of view, passes player state to the frame and keeps the now
// playing display in step with the list. Both Activate and SetPlayerState lead to
// UpdateNowPlaying, which reads the cursor row of m_trackList, the list now shown. A cursor row of
// -1 means that no row is marked, and the display is then left alone. The short methods at the end
// answer questions about the same list and give neutral results when there is none.
constexpr char kNoTrackSelected[] = "No track selected";
constexpr int kCellLength = 512;

} // namespace

void CLibraryPage::Activate(bool active)
{
    // A call that changes nothing returns here, except on the first activation, when the setup
    // below must run even if the flag already has the requested value.
    if (active == IsActive() && !IsFirstActivation())
        return;
    SetActiveFlag(active);
    LayoutControls();
    ApplyState();
    if (m_mainMenu)
        m_mainMenu->Check(ID_VIEW_LIBRARY, active);
    // While another page plays, no list here keeps a cursor, so UpdateNowPlaying below finds no
    // row and does not overwrite that page's track.
    if (IsOtherPagePlaying()) {
        for (auto& list : m_lists)
            list->SetCursorRow(-1, false);
    } else if (!(State() & kPlayerPlayingMask) && m_trackList &&
               m_trackList->GetCursorRow(false) < 0 && m_trackList->GetItemCount() > 0) {
        // With nothing playing, an unmarked list gets its first row as cursor, which gives
        // UpdateNowPlaying a row to display.
        m_trackList->SetCursorRow(0, false);
    }
    // In compact mode the page can be active and still hidden.
    Show(active && m_frame && !m_frame->IsCompactMode() ? SW_SHOW : SW_HIDE);
    ClearFirstActivation();
    UpdateNowPlaying();
    ApplyState();
    if (!active)
        return;
    if (m_mainMenu) {
        m_mainMenu->SetText(ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A");
        m_mainMenu->SetText(ID_EDIT_SELECT_NONE, "Select Non&e\tCtrl+E");
        m_mainMenu->Enable(ID_EDIT_SELECT_ALL, true);
        m_mainMenu->Enable(ID_EDIT_SELECT_NONE, true);
        m_mainMenu->Enable(ID_EDIT_RENAME, true);
    }
    OnRestore(true);
    if (m_playStatus)
        m_playStatus->SetMessage(kNoTrackSelected);
    if (m_tree)
        m_tree->SetFocus();
}

// The call with false records which control had the focus, and the call with true uses that record
// to put it back.
void CLibraryPage::OnRestore(bool activated)
{
    if (!activated) {
        CPage::OnRestore(false);
        // The tree is remembered when it has the focus and the list does not.
        m_focusTree = m_tree && m_tree->HasFocus() && !(m_trackList && m_trackList->HasFocus());
        return;
    }
    if (m_focusTree && IsActive() && m_tree)
        m_tree->SetFocus();
    else
        CPage::OnRestore(true);
}

void CLibraryPage::SetPlayerState(DWORD state, bool update)
{
    (void)update;
    if (m_frame)
        m_frame->SetPlayerState(state, true);
    // From here on the argument is replaced by what State() reports, read after the frame has
    // taken the new state.
    state = State();
    if (m_frame) {
        // The end of the playing path decides: the frame's playing group stays only while the
        // player plays and that last node lists the tracks of a value.
        const CLibraryNode* last = m_playingPath;
        while (last && last->GetNext())
            last = last->GetNext();
        if (!(state & kPlayerPlaying) || !last || last->GetListKind() != LIST_VALUE_TRACKS)
            m_frame->ClearPlayingGroup();
    }
    CTrackList* list = m_trackList;
    if (!list)
        return;
    if (list->GetKind() == LIST_VALUE_TRACKS &&
        (IsOtherPagePlaying() ||
         ((state & kPlayerPlaying) && m_shownNode && !IsPlayingList(m_shownNode))))
        return;
    const bool single = list->GetKind() == LIST_ENTRIES && list->GetSelectedCount() == 1;
    const int selected = list->GetFirstSelected();
    // Moving needs exactly one selected entry with a neighbour on that side. In a list of 5, row 0
    // can only go down; row 4 can only go up, since 4 + 1 is not below 5.
    m_moveUp.Enable(single && selected > 0);
    m_moveDown.Enable(single && selected >= 0 && selected + 1 < list->GetItemCount());
    if (!(state & kPlayerPlayingMask) && IsActive())
        UpdateNowPlaying();
    if (IsActive() && m_mainMenu)
        m_mainMenu->Enable(ID_VIEW_REFRESH, true);
}

void CLibraryPage::UpdateNowPlaying()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    // A page out of view still updates the display while the player is busy.
    if (!(State() & kPlayerBusyMask) && !IsActive())
        return;
    const int row = list->GetCursorRow(false);
    if (row < 0 || !IsTrackKind(list->GetKind()))
        return;
    CLibraryNode* node = list->GetRowNode(row);
    // Track rows are added without texts, so the cells must be filled before they are read below.
    if (node && !node->IsRowFilled())
        FillRow(row, node, list, 1);
    const int track = RowTrackId(*list, row);
    const char* name = list->GetCellTextPtr(row, kTrackColumnName);
    const char* artist = list->GetCellTextPtr(row, kTrackColumnArtist);
    const char* length = list->GetCellTextPtr(row, kTrackColumnLength);
    if (m_playStatus) {
        // The length cell is parsed as a decimal number, so "215" gives 215 and a null cell gives
        // 0.
        m_playStatus->SetTrack(row, name, artist,
                               static_cast<UINT>(std::strtoul(length ? length : "0", nullptr, 10)));
        int kind = -1;
        char bitrate[kCellLength] = {};
        bool stereo = false;
        if (g_app && track >= 0 &&
            SUCCEEDED(g_app->GetTrackFormat(track, &kind, bitrate, sizeof bitrate, &stereo)))
            m_playStatus->SetIndicator(kind, bitrate, stereo);
    }
    if (m_frame)
        m_frame->SetRetailerArtist(artist ? artist : "");
}

HWND CLibraryPage::GetListWindow() const
{
    return m_trackList ? m_trackList->GetWindowHandle() : nullptr;
}

bool CLibraryPage::ListHasCursorRow() const
{
    return m_trackList && m_trackList->GetCursorRow(false) >= 0;
}

int CLibraryPage::ListGetRowCount() const
{
    return m_trackList ? m_trackList->GetItemCount() : 0;
}

void CLibraryPage::ListSetCursorRow(int row)
{
    if (m_trackList)
        m_trackList->SetCursorRow(row, false);
}

bool CLibraryPage::ListIsSingleFocusKind() const
{
    return m_trackList && m_trackList->IsSingleFocusKind();
}

int CLibraryPage::ListFindTrackRow(int trackId) const
{
    if (!m_trackList)
        return -1;
    // A track that occurs in several rows is reported at the first of them.
    for (int row = 0; row < m_trackList->GetItemCount(); ++row) {
        if (RowTrackId(*m_trackList, row) == trackId)
            return row;
    }
    return -1;
}

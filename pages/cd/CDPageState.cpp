// The CD page's part of the player state: activation, the state word's
// effect on the page's controls, and what the status windows show.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"
#include "pages/list/TrackList.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/RecStatusWnd.h"

#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "resources/mainwnd/MainWndIds.h"

void CCDPage::Activate(bool active)
{
    // The first activation always runs through, even when the flag already matches, so a page that
    // starts inactive is still laid out and hidden.
    if (active == IsActive() && !IsFirstActivation())
        return;
    SetActiveFlag(active);
    LayoutControls();
    if (m_mainMenu)
        m_mainMenu->Check(ID_VIEW_CD, active);
    // While another page plays, this list holds no cursor. Otherwise a filled list without one
    // starts at row 0, which SetCursor moves on to an audio track if row 0 is data.
    if (IsOtherPagePlaying()) {
        m_rows.SetCursor(-1);
    } else if (!m_rows.HasCursor() && m_rows.Count() > 0) {
        m_rows.SetCursor(0);
        UpdateNowPlaying();
    }
    Show(active && m_frame && !m_frame->IsCompactMode() ? SW_SHOW : SW_HIDE);
    ClearFirstActivation();
    UpdateNowPlaying();
    SetPlayerState(State(), true);
    if (!active)
        return;
    if (m_mainMenu) {
        m_mainMenu->SetText(ID_EDIT_SELECT_ALL, "Check &All\tCtrl+A");
        m_mainMenu->SetText(ID_EDIT_SELECT_NONE, "Check Non&e\tCtrl+E");
        m_mainMenu->Enable(ID_EDIT_SELECT_ALL, true);
        m_mainMenu->Enable(ID_EDIT_SELECT_NONE, true);
        m_mainMenu->Enable(ID_EDIT_RENAME, true);
        m_mainMenu->Enable(ID_VIEW_REFRESH, false);
    }
    OnRestore(true);
    if (m_playStatus)
        m_playStatus->SetMessage("CD not loaded");
    if (m_list)
        m_list->SetFocus();
}

// Brings the frame, the listen switch, the drive button and the disc's edit fields into line with
// the player state. Activate calls it with the current state to refresh them when the page
// changes.
void CCDPage::SetPlayerState(DWORD state, bool update)
{
    if (m_frame)
        m_frame->SetPlayerState(state, true);
    (void)update;
    // Once the frame has the new state, the rest goes by State() read back, not by the argument.
    state = State();
    // The playing group stays only if the state word and the engine both say that something plays.
    if (m_frame && (!(state & kPlayerPlaying) || !m_engine || !m_engine->IsPlaying()))
        m_frame->ClearPlayingGroup();
    if (state & kPlayerListenDisabled) {
        m_listenSwitch.SetCheck(false);
        m_listenSwitch.Enable(false);
    } else {
        m_listenSwitch.Enable(true);
    }
    if (!(state & kPlayerPlayingMask) && IsActive()) {
        if (m_playStatus)
            m_playStatus->SetIndicator(cdpage::kIndicatorCD, "", false);
        UpdateNowPlaying();
    }
    // This page's own playback or recording locks the drive choice; playback on another page
    // leaves it open.
    m_driveButton.Enable(IsOtherPagePlaying() || !(state & (kPlayerPlaying | kPlayerRecording)));
    const bool present = !(state & kPlayerNoCD);
    for (CVLEdit* edit : {&m_titleEdit, &m_artistEdit, &m_genreEdit})
        edit->Enable(present);
    UpdateDiskSpaceText();
}

void CCDPage::UpdateNowPlaying()
{
    const DWORD state = State();
    // The status window is written only for the active page or a busy player, and left to the
    // other page while that one plays.
    if ((!(state & kPlayerBusyMask) && !IsActive()) || IsOtherPagePlaying())
        return;
    const int cursor = m_rows.GetCursor();
    if (cursor < 0 || !m_playStatus)
        return;
    CDiscInfo disc;
    // The table of contents read from the disc is the key for its summary, so it has to be fetched
    // first.
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    CDiscSummary summary{};
    disc.GetDiscSummary(toc, &summary);
    m_playStatus->SetTrack(cursor, m_rows.GetName(cursor).c_str(), summary.artist,
                           static_cast<UINT>(m_rows.GetLengthMs(cursor)));
    if (m_frame)
        m_frame->SetRetailerArtist(summary.artist);
}

RecordListState CCDPage::GetRecordListState()
{
    if (!m_list)
        return RecordListState::kNoList;
    for (int row = 0; row < m_rows.Count(); ++row) {
        // One ticked row that is not yet recorded settles the answer. Pending and recording rows
        // count as well, and data tracks only if ticked.
        if (m_rows.IsTicked(row) && StatusKind(m_rows.GetStatus(row)) != kStatusRecorded)
            return RecordListState::kTracksToRecord;
    }
    return RecordListState::kNothingToRecord;
}

void CCDPage::ShowRecordTrackInfo()
{
    if (!m_recStatus || !m_engine)
        return;
    const LONG job = m_engine->GetCurrentJobIndex();
    // A negative index means that no job is current, and the record window keeps what it shows.
    if (job < 0)
        return;
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    CDTrackInfo info{};
    disc.GetTrackInfo(toc, job, &info);
    m_recStatus->SetTrack(job, info.name, info.artist, static_cast<UINT>(info.lengthMs));
}

// What the recording's events do to the page, the end of a recording, the
// Record button's hint on the Play button, and the encoder's priority.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/RecStatusWnd.h"
#include "mainwnd/SkinButton.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/encode/Encoder.h"
#include "resources/mainwnd/MainWndIds.h"

namespace {

constexpr UINT_PTR kTrackShift = 16;
constexpr UINT_PTR kResultMask = 0xFFFF;

int TrackOf(WPARAM wParam)
{
    return static_cast<int>((static_cast<UINT_PTR>(wParam) >> kTrackShift) & kResultMask);
}

bool FailedOf(WPARAM wParam)
{
    return (static_cast<UINT_PTR>(wParam) & kResultMask) != 0;
}

// The job ended because the program stopped it (a restart at another track,
// a new recording), not because its track could not be recorded.
bool StoppedOf(WPARAM wParam)
{
    return (static_cast<UINT_PTR>(wParam) & kResultMask) ==
           (static_cast<UINT_PTR>(static_cast<ULONG>(E_ABORT)) & kResultMask);
}

} // namespace

void CCDPage::OnJobProgress(UINT_PTR done, UINT_PTR length)
{
    if (!(State() & kPlayerRecording) || m_recordingRow < 0)
        return;
    const int status = MakeRecordingStatus(JobPercent(done, length));
    if (m_rows.GetStatus(m_recordingRow) != status)
        m_rows.SetStatus(m_recordingRow, status);
}

void CCDPage::OnJobDone(WPARAM wParam)
{
    const int track = TrackOf(wParam);
    const bool failed = FailedOf(wParam);
    if (track < 0 || track >= kMaxCDRows)
        return;
    // A stopped track is still to be recorded before the recording ends.
    m_attempted[track] = !StoppedOf(wParam);
    CDiscInfo disc;
    if (disc.FindTrackFile(track, nullptr, 0, nullptr) > 0 && !failed)
        m_toRecord[track] = false;
    RefreshRowState(track, failed);
    UpdateDiskSpaceText();
    if (!failed && m_frame)
        m_frame->SetPlayerState(State() | kPlayerSeekable, true);
}

void CCDPage::OnJobResult(WPARAM wParam, LPARAM lParam)
{
    if (FailedOf(wParam) || !m_engine)
        return;
    const int track = TrackOf(wParam);
    const std::string path = m_engine->GetEventText(static_cast<UINT_PTR>(lParam));
    if (path.empty())
        return;
    CDiscInfo disc;
    const int id = disc.AddRecordingToLibrary(track, path.c_str());
    if (id > 0) {
        m_engine->GetPlayQueue().SetItemTrackId(track, id);
        m_toRecord[track] = false;
    }
    RefreshRowState(track, false);
}

void CCDPage::OnRecordingFinished()
{
    if (!m_engine)
        return;
    // A ticked track whose job has not run yet (it was ticked during the
    // recording, before the running job) is recorded now, and so is one
    // whose job was stopped. A track whose job ran to its end is not tried
    // again: it failed, or its status has not arrived yet.
    bool unskipped = false;
    for (int row = 0; row < m_rows.Count() && row < kMaxCDRows; ++row) {
        if (!m_rows.IsTicked(row))
            continue;
        const bool again = StatusKind(m_rows.GetStatus(row)) != kStatusRecorded &&
                           m_toRecord[row] && !m_attempted[row];
        m_engine->SetJobSkipped(row, !again);
        unskipped = unskipped || again;
    }
    if (unskipped && (State() & kPlayerRecording)) {
        m_engine->StopRecording();
        m_engine->SelectJob(0);
        m_engine->SetPlayWhileRecording(false);
        m_engine->StartRecording();
        return;
    }
    if (IsAnalog())
        SetAnalogCDVolume(true);
    if (m_recStatus)
        m_recStatus->Reset();
    if (m_mainMenu)
        m_mainMenu->SetText(ID_PLAY_RECORD, "&Record\tCtrl+R");
    if (m_recordButton)
        m_recordButton->SetToolTip("Record");
    if (State() & kPlayerRecording) {
        m_engine->StopRecording();
        ApplyState(State() & ~kPlayerRecording);
    }
    if (m_frame)
        m_frame->SetRecordingPage(nullptr);
    if (UserPref(cdpage::kPrefEjectAfterRecord, 0) == 1 && m_frame && m_ejectButton) {
        CVLEvent click(kEventNotify, kNotifyClicked, m_ejectButton);
        click.SetData(2, IDC_EJECT);
        m_frame->HandleEvent(click);
    }
}

bool CCDPage::RecordHoverActive() const
{
    if (UserPref(cdpage::kPrefPlayWhenRecording, 1) == 0)
        return false;
    return !(m_playButton && m_playButton->IsPushed() && (State() & kPlayerPlayingMask));
}

void CCDPage::OnRecordButtonEnter()
{
    if (!RecordHoverActive())
        return;
    cdpage::GetShared().pointerOverRecord = true;
    if (g_app && (g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording) && m_playButton &&
        m_playButton->IsEnabled()) {
        CVLEvent enter(kEventMouse, kMouseEnter, m_playButton);
        m_playButton->HandleEvent(enter);
    }
}

void CCDPage::OnRecordButtonMouseMove()
{
    if (!RecordHoverActive() || !cdpage::GetShared().pointerOverRecord)
        return;
    if (g_app && (g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording) && m_playButton &&
        m_playButton->IsEnabled()) {
        CVLEvent enter(kEventMouse, kMouseEnter, m_playButton);
        m_playButton->HandleEvent(enter);
    }
}

void CCDPage::OnRecordButtonLeave()
{
    if (!RecordHoverActive())
        return;
    cdpage::GetShared().pointerOverRecord = false;
    if (g_app && (g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording) && m_playButton) {
        m_playButton->SetPushedState(false);
        CVLEvent leave(kEventMouse, kMouseLeave, m_playButton);
        m_playButton->HandleEvent(leave);
    }
}

void CCDPage::OnRecordButtonDown()
{
    if (!RecordHoverActive())
        return;
    if (g_app && (g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording) && m_playButton)
        m_playButton->SetPushedState(true);
}

void CCDPage::LowerEncoderPriority()
{
    const DWORD last = cdpage::GetShared().lastTickMs;
    if (last == 0 || GetTickCount() - last <= cdpage::kEncoderPriorityAfterMs)
        return;
    CEncoder encoder;
    const LONG priority = encoder.GetThreadPriority() - cdpage::kEncoderPriorityStep;
    if (priority >= cdpage::kLowestEncoderPriority)
        encoder.SetThreadPriority(priority);
}

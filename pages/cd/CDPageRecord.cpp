// The Record command: from the user's press (or the frame's, or the command
// line's) through the checks that come first to the start of the recording,
// and its stop when Record is pressed again.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDDialogs.h"
#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/RecStatusWnd.h"
#include "mainwnd/SkinButton.h"

#include "app/App.h"
#include "engine/cd/CDAudio.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/drivetest/DriveTest.h"

// Turns one press of Record into a stop, a resumption or a new recording, chosen by the button's
// look before the press and by the player state. A new recording first passes RunRecordChecks,
// which fills m_toRecord and may change the choice for tracks already recorded. Then the state is
// applied and the listen switch set, in that order before StartRecording, which reads both. The
// shared recordCommandRunning flag is raised for this part, so a return added between its two
// assignments would have to clear it.
void CCDPage::OnRecordCommand(int how)
{
    if (!m_engine)
        return;
    // Only kRecordAsk lets the checks ask questions. Any other value already is the choice of what
    // to do with recorded tracks.
    const bool interactive = how == static_cast<int>(kRecordAsk);
    const bool wasPushed = m_recordButton && m_recordButton->IsPushed();
    if (m_recordButton)
        m_recordButton->SetPushedState(!wasPushed);
    DWORD state = State();
    if (wasPushed && (state & kPlayerRecording)) {
        StopBranch();
        return;
    }
    if (!wasPushed && (state & kPlayerListening) && !(state & kPlayerRecording)) {
        ResumeBranch();
        return;
    }
    if (IsMixedModeCD() && interactive && !IsAnalog()) {
        if (ShowMixedModeQuestion(DialogOwner()) != IDYES) {
            ApplyState(State() & ~kPlayerRecording);
            return;
        }
        // For this recording only: the preference stays.
        m_engine->SetExtractMode(kExtractAnalog);
    }

    cdpage::Shared& shared = cdpage::GetShared();
    shared.recordCommandRunning = true;
    state = State();
    // Reached when a recording runs although the button was not pushed. The command then ends that
    // recording and does not start a second one.
    if (state & kPlayerRecording) {
        ApplyState(state & ~(kPlayerRecording | kPlayerListening));
        RefreshTrackStates();
        if (IsAnalog())
            SetAnalogCDVolume(true);
        m_engine->StopAll();
        if (interactive && g_app && UserPref(cdpage::kPrefSkipHowToPlay, 0) == 0 &&
            g_app->ShowHowToPlayDialog(DialogOwner()) == IDCANCEL)
            SetUserPref(cdpage::kPrefSkipHowToPlay, 1);
    } else {
        if (m_recStatus)
            m_recStatus->BeginPreparing();
        int choice = how;
        bool nothingTicked = false;
        const bool proceed = RunRecordChecks(interactive, choice, nothingTicked);
        if (proceed) {
            // A page that is not active records without being heard. StartRecording applies the
            // same rule, so the switch and the flags set here agree with what it does.
            const bool listen = UserPref(cdpage::kPrefPlayWhenRecording, 1) != 0 && IsActive();
            if (IsAnalog())
                SetAnalogCDVolume(false);
            DWORD next = State();
            if (next & kPlayerPlaying) {
                // Listening takes over only this page's own playback.
                if (listen && !IsOtherPagePlaying())
                    next = (next & ~(kPlayerPlaying | kPlayerPaused)) | kPlayerRecording |
                           kPlayerListening;
                else
                    next |= kPlayerRecording;
            } else {
                next |= kPlayerRecording | (listen ? kPlayerListening : 0);
            }
            ApplyState(next);
            RefreshTrackStates();
            m_listenSwitch.SetCheck(listen);
            StartRecording(choice, true, true, true);
        } else {
            // The checks also fail when the user declines a question. Only the empty selection
            // still needs an error message here.
            if (nothingTicked && interactive && g_app)
                g_app->ReportError(cdpage::kErrSelectTracks);
            if (m_recStatus)
                m_recStatus->EndPreparing();
            if (m_recordButton)
                m_recordButton->SetPushedState(false);
        }
    }
    ApplyState(State());
    shared.recordCommandRunning = false;
}

HWND CCDPage::DialogOwner() const
{
    return m_frame ? m_frame->GetWindowHandle() : GetWindowHandle();
}

// Ends the recording, and the playback too if the file heard is the one being written, since it
// will not grow any further. When track 5 is recorded while the finished track 2 is heard, the
// paths differ and track 2 plays on.
void CCDPage::StopBranch()
{
    // The flag is dropped before the engine stops: OnRecordingFinished starts the remaining tracks
    // again only while it is set.
    DWORD state = State() & ~kPlayerRecording;
    ApplyState(state);
    bool stopBoth = false;
    if (state & kPlayerPlayingMask) {
        const std::string recorded = m_engine->GetCurrentJobPath();
        std::string played;
        // An analog recording has no item of its own to ask for a path. What is heard is the track
        // being recorded, unless another page is playing.
        if (!IsAnalog())
            played = m_engine->GetPlayQueue().GetCurrentItemPath();
        else if (!IsOtherPagePlaying())
            played = recorded;
        stopBoth =
            !played.empty() && !recorded.empty() && _stricmp(played.c_str(), recorded.c_str()) == 0;
    }
    if (stopBoth) {
        m_engine->StopAll();
        ApplyState(State() & ~(kPlayerPlaying | kPlayerListening));
    } else {
        m_engine->StopRecording();
    }
    RefreshTrackStates();
}

// Records again while earlier tracks are still heard, using the jobs already queued. The search
// for a pending row goes down from the cursor: with the cursor on 3, rows 3 and 4 recorded and 5
// pending, it starts at 5. If none is found it starts at 0.
void CCDPage::ResumeBranch()
{
    ApplyState(State() | kPlayerRecording);
    RefreshTrackStates();
    const int from = m_rows.HasCursor() ? m_rows.GetCursor() : 0;
    LONG start = 0;
    for (int row = from; row < m_rows.Count(); ++row) {
        if (StatusKind(m_rows.GetStatus(row)) == kStatusPending) {
            start = row;
            break;
        }
    }
    m_engine->SetStartJobIndex(start);
    m_engine->SetPlayWhileRecording(false);
    m_engine->StartRecording();
    // The start row is meant for this one start, so it is reset before another StartRecording can
    // use it.
    m_engine->SetStartJobIndex(-1);
}

// Returns false when the recording must not start. On the way it may replace choice with the
// stored preference, and it sets nothingTicked so that the caller can tell an empty selection from
// a refusal.
bool CCDPage::RunRecordChecks(bool interactive, int& choice, bool& nothingTicked)
{
    if (interactive && UserPref(cdpage::kPrefSetCDOverride, 0) == 0) {
        // Written before the drive is asked, so a missing or failed drive test is not repeated at
        // the next press.
        SetUserPref(cdpage::kPrefSetCDOverride, 1);
        CDriveConfig config;
        CDriveTest* test = g_app ? g_app->GetDriveTest() : nullptr;
        if (test && test->ReadDriveConfig(-1, &config) == S_OK && config.override) {
            m_engine->SetExtractMode(config.mode);
            CApp::SetPrefDWORD(cdpage::kPrefExtractMode, static_cast<DWORD>(config.mode));
        }
    }
    if (interactive && g_app && UserPref(cdpage::kPrefAskedToTest, 0) == 0)
        g_app->RunConfigurationWizard(false, false, true);

    int ticked[kMaxCDRows];
    const int tickedCount = m_rows.GetTicked(kMaxCDRows, ticked);
    if (tickedCount == 0) {
        nothingTicked = true;
        return false;
    }
    // Runs over the whole array and not just the rows in the list, so that no mark is left from a
    // disc with more tracks.
    for (int row = 0; row < kMaxCDRows; ++row) {
        m_toRecord[row] = row < m_rows.Count() && m_rows.IsTicked(row);
        m_attempted[row] = false;
    }
    int recorded[kMaxCDRows];
    const int recordedCount = CollectRecordedRows(kMaxCDRows, recorded);
    if (recordedCount > 0) {
        if (g_app && !(g_app->GetUIPrefs() & cdpage::kUiDontAskRecording) && interactive &&
            ShowRecordingConfirm(DialogOwner()) != IDOK)
            return false;
        if (interactive)
            choice = static_cast<int>(g_app ? g_app->GetRecordPrefs() : kRecordSkip);
        // Without an order to record again, the recorded rows are taken out. With four ticked and
        // two of them recorded, two remain; with all four recorded the counts are equal and there
        // is nothing to do.
        if (choice != static_cast<int>(kRecordAdditional) &&
            choice != static_cast<int>(kRecordOverwrite)) {
            for (int i = 0; i < recordedCount; ++i)
                m_toRecord[recorded[i]] = false;
            if (recordedCount == tickedCount) {
                if (interactive && g_app)
                    g_app->ReportError(cdpage::kErrAllRecorded);
                return false;
            }
        }
    }
    if (interactive && !IsAnalog() && g_app && UserPref(cdpage::kPrefAskGeneric, 1) != 0) {
        CCDAudio cd;
        if (cd.IsGenericDriver() && g_app->ShowGenericDriverDialog(DialogOwner()) == IDNO)
            return false;
    }
    return true;
}

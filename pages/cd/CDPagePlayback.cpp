// Playing the ticked tracks of the CD: Play, Pause, Stop, the track steps,
// Eject, and the engine's play events.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "mainwnd/FlatSlider.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/SkinButton.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/encode/Encoder.h"
#include "library/db/MusicDatabase.h"

namespace {

constexpr char kAnalogNotPartText[] =
    "Because this track is not part of the current analog record process, you cannot play it now.";
constexpr char kMessageTitle[] = "Cantaro";
constexpr size_t kBitrateText = 32;

// The dot is kept in the result. A dot inside a folder name does not count: in "C:\a.b\song" the
// last slash is at 6 and the last dot at 4, so the result is empty.
std::string ExtensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

} // namespace

// Without a mixer this does nothing, so callers need no check of their own.
void CCDPage::MuteCD(bool mute)
{
    if (m_mixer)
        m_mixer->SetCDMute(mute ? 1 : 0);
}

// Queues every row, not just the ticked ones, so that an item's index in the play queue is its row
// number. Play and PlayItem rely on this when they hand a row to SelectPlayItem. The ticks decide
// only which items are skipped.
void CCDPage::QueueTicked()
{
    m_engine->StopAll();
    m_engine->ClearAll();
    m_engine->GetPlayQueue().SetCDRangeExtension(true);
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    int cd = -1;
    // Without a database, a TOC or a match the tracks are queued all the same, each with -1 as its
    // library track.
    const bool known = m_database && toc[0] && m_database->FindCDByTOC(toc, &cd);
    for (int row = 0; row < m_rows.Count(); ++row) {
        int track = -1;
        if (!known || !m_database->FindCDTrack(cd, row, &track))
            track = -1;
        m_engine->AddCDTrackItem(m_drive, row, track);
        m_engine->SetPlayItemSkipped(row, true);
    }
    // All items were added as skipped, and the ticks now release theirs: with rows 1 and 3 of four
    // ticked, items 0 and 2 stay skipped.
    for (int row = 0; row < m_rows.Count(); ++row) {
        if (m_rows.IsTicked(row))
            m_engine->SetPlayItemSkipped(row, false);
    }
}

// One entry for the user's press and for the page's own calls. A press can resume, stop or start;
// with fromUser false the stop branch is never taken. The result is no success flag: 0 comes back
// without an engine and when a recording forbids playing, but also after a normal start.
int CCDPage::Play(bool fromUser)
{
    if (!m_engine)
        return 0;
    DWORD state = State();
    // This must be decided before the button is toggled: further down, a press on a pushed button
    // while something plays means Stop, and a paused track would be stopped instead of resumed.
    if ((state & kPlayerPaused) && fromUser) {
        if (m_playButton)
            m_playButton->SetPushedState(true);
        m_engine->Resume();
        ApplyState(state & ~kPlayerPaused);
        return 1;
    }
    // The state before the toggle is kept, because it tells a press that stops from a press that
    // starts.
    const bool wasPushed = m_playButton && m_playButton->IsPushed();
    if (m_playButton)
        m_playButton->SetPushedState(!wasPushed);
    if (fromUser && wasPushed && (state & kPlayerPlayingMask)) {
        m_engine->StopPlayback();
        if (!m_rows.HasCursor() && m_rows.Count() > 0)
            m_rows.SetCursor(0);
        if (IsAnalog()) {
            m_listenSwitch.SetCheck(false);
            MuteCD(true);
        }
        ApplyState(state & ~(kPlayerPlaying | kPlayerPaused | kPlayerListening));
        return 1;
    }
    if (state & kPlayerPaused) {
        m_engine->Resume();
        state &= ~kPlayerPaused;
    }
    const int cursor = m_rows.GetCursor();
    // With no row to start from, the toggle above is taken back so that the button does not stay
    // pushed.
    if (cursor < 0) {
        if (m_playButton)
            m_playButton->SetPushedState(false);
        return 1;
    }
    m_rows.MakeVisible(cursor);
    if (m_frame)
        m_frame->SetPlayingPage(this);
    // Playing during a recording needs the kUiPlayWhileRecording preference. Without an app object
    // the preference counts as off.
    if ((state & kPlayerRecording) &&
        !(g_app && (g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording))) {
        if (g_app)
            g_app->ReportError(cdpage::kErrStopRecordingFirst);
        return 0;
    }
    bool playFailed = false;
    if (!(state & kPlayerPlaying)) {
        // A recording runs that is not being heard from this page, so Play means listening to it,
        // not queueing CD tracks. The switch is set before OnListenToggled because that method
        // reads it. It also fills the play queue and applies the state, so nothing is left to do
        // here.
        if ((state & kPlayerRecording) && (!(state & kPlayerListening) || IsOtherPagePlaying())) {
            if (IsOtherPagePlaying())
                m_engine->StopPlayback();
            m_listenSwitch.SetCheck(true);
            m_engine->GetPlayQueue().SetRecordingFollow(true);
            OnListenToggled();
            return 1;
        }
        if (m_rows.Count() == 0)
            return 1;
        int ticked[kMaxCDRows];
        if (m_rows.GetTicked(kMaxCDRows, ticked) == 0) {
            if (fromUser && g_app)
                g_app->ReportError(cdpage::kErrSelectTracks);
        } else {
            QueueTicked();
            m_engine->SelectPlayItem(cursor, true);
            m_engine->SetRepeat(m_continuousButton && m_continuousButton->IsPushed());
            m_engine->SetShuffle(m_shuffleButton && m_shuffleButton->IsPushed());
            // Nothing is ticked at or after the cursor, so the selection goes back to the start:
            // with rows 0 and 2 ticked and the cursor on 5, the highest tick 2 is below 5 and item
            // 0 is selected.
            if (m_rows.GetHighestTicked() < cursor)
                m_engine->SelectPlayItem(0, true);
            const HRESULT played = m_engine->Play(cursor == 0, 0);
            // Only S_OK counts as playing and only a failure code is reported. Another success
            // code, such as S_FALSE, does neither.
            if (played == S_OK)
                state |= kPlayerPlaying;
            playFailed = FAILED(played);
        }
    }
    ApplyState(state);
    // Only after the transport shows that nothing plays: the report is modal.
    if (playFailed)
        ReportPlayFailure();
    return 0;
}

// Moves playback to a row and picks the way by state: a plain selection while playing,
// PlayItemWhileRecording while a recording is heard, or a full stop and new start. With start
// false, as OnNextItem passes it in analog mode, an unticked row is not replaced by another and no
// message appears.
int CCDPage::PlayItem(int row, bool start)
{
    if (!m_engine)
        return 0;
    DWORD state = State();
    if (!m_rows.IsTicked(row) && start) {
        if (IsAnalog()) {
            MuteCD(true);
            ApplyState(state & ~kPlayerPlayingMask);
            return 0;
        }
        // An unticked row gives way to the next ticked one below it. When there is none, playback
        // ends here.
        row = m_rows.NextTickedAfter(row);
        if (row < 0) {
            m_engine->StopPlayback();
            ApplyState(state & ~kPlayerPlayingMask);
            return 0;
        }
    }
    // With the skip preference, a row already recorded has no part in an analog recording. The
    // message box is modal, so it is shown only when start is true and not for an event from the
    // engine.
    if (IsAnalog() && g_app && g_app->GetRecordPrefs() == kRecordSkip &&
        StatusKind(m_rows.GetStatus(row)) == kStatusRecorded) {
        if (start) {
            MuteCD(true);
            ApplyState(state & ~kPlayerPlayingMask);
            MessageBoxA(GetWindowHandle(), kAnalogNotPartText, kMessageTitle,
                        MB_OK | MB_ICONWARNING);
        }
        return 0;
    }
    UpdateNowPlaying();
    const bool otherWasPlaying = IsOtherPagePlaying();
    // Without a recording, Play(false) starts anew from the cursor and not from row. This is why
    // PreviousTrack, NextTrack and OnNextItem set the cursor before they call PlayItem.
    if (otherWasPlaying) {
        m_engine->StopPlayback();
        if (!(state & kPlayerRecording)) {
            ApplyState(state & ~kPlayerPlaying);
            Play(false);
            return 0;
        }
        // During a recording the play queue is filled with this disc's items instead. Dropping the
        // playing flag and setting the listening one leads into the listening branch below.
        state = (state & ~kPlayerPlaying) | kPlayerListening;
        QueueListenItems();
        m_engine->GetPlayQueue().SetRecordingFollow(true);
    }
    if (m_frame)
        m_frame->SetPlayingPage(this);
    if (state & kPlayerPlaying) {
        if (state & kPlayerPaused) {
            m_engine->ClearPaused();
            state &= ~kPlayerPaused;
        }
        if (FAILED(m_engine->SelectPlayItem(row, true))) {
            ApplyState(state & ~kPlayerPlayingMask);
            ReportPlayFailure();
            return 0;
        }
    } else if ((state & kPlayerListening) || IsAnalog()) {
        // The engine and the local copy drop the pause together; otherwise the state applied
        // afterwards would still show one.
        if (state & kPlayerPaused) {
            m_engine->ClearPaused();
            state &= ~kPlayerPaused;
        }
        if (state & kPlayerRecording) {
            // PlayItemWhileRecording ends by applying State() as it finds it, so the changes held
            // only in the local copy must be stored first.
            SetPlayerState(state, true);
            PlayItemWhileRecording(row, otherWasPlaying);
            return 0;
        }
        // The recording is over, so listening gives way to normal playback of the CD. Stop has to
        // clear the flags first: with the button pushed and a playing flag set, Play(true) would
        // take the call as a press to stop.
        Stop();
        Play(true);
        return 0;
    }
    ApplyState(state);
    return 0;
}

// A track with a file, or the one being recorded now, can be heard by selecting its item. A track
// with neither has nothing to play yet, so the recording itself moves there: with job 3 running
// and row 5 not recorded, RestartAt(5) is called. Analog mode restarts for every row.
void CCDPage::PlayItemWhileRecording(int row, bool otherWasPlaying)
{
    CDiscInfo disc;
    const bool recorded = disc.FindTrackFile(row, nullptr, 0, nullptr) > 0;
    if ((!recorded && row != m_engine->GetCurrentJobIndex()) || IsAnalog()) {
        RestartAt(row);
    } else {
        m_engine->SelectPlayItem(row, true);
        // PlayItem has stopped the other page's playback, so selecting an item is not enough and
        // the engine must be started again.
        if (otherWasPlaying)
            m_engine->Play(false, 0);
    }
    ApplyState(State());
}

// Works as a toggle: a second call resumes. Outside the kPlayerPlayingMask states it does nothing.
void CCDPage::Pause()
{
    if (!m_engine || !(State() & kPlayerPlayingMask))
        return;
    if (State() & kPlayerPaused) {
        m_engine->Resume();
        ApplyState(State() & ~kPlayerPaused);
    } else {
        m_engine->Pause();
        ApplyState(State() | kPlayerPaused);
    }
}

void CCDPage::Stop()
{
    if (!m_engine)
        return;
    // These are read before the flags are cleared and the engine is stopped, since both steps can
    // change the answers.
    const bool otherPlaying = IsOtherPagePlaying();
    const bool wasRecording = (State() & kPlayerRecording) != 0;
    const DWORD cleared = State() & ~kPlayerBusyMask;
    // The frame gets the cleared state before StopAll, so code that asks for the state while the
    // engine stops already finds it cleared.
    if (m_frame)
        m_frame->SetPlayerState(cleared, false);
    m_engine->StopAll();
    if (m_playButton) {
        // OnRecordButtonEnter may have sent the Play button an enter event, so a matching leave
        // event is sent to undo its hover look.
        CVLEvent leave(kEventMouse, kMouseLeave, m_playButton);
        m_playButton->HandleEvent(leave);
    }
    if (otherPlaying && m_rows.Count() > 0)
        m_rows.SetCursor(0);
    ApplyState(cleared);
    UpdateNowPlaying();
    if (wasRecording)
        RefreshTrackStates();
    // Comes last, when StopAll has ended the work that could still use these files.
    CEncoder encoder;
    encoder.DeleteTempFiles();
}

// While the player is busy the engine names the row, since the order of play is kept there; when
// it has none, the cursor's row is played again. Otherwise the cursor steps back and wraps round:
// from row 0 of 12, or with no cursor, it goes to row 11.
void CCDPage::PreviousTrack()
{
    if (!m_engine || m_rows.Count() == 0)
        return;
    int row;
    if (State() & kPlayerBusyMask) {
        if (IsOtherPagePlaying() && m_frame && m_frame->GetPlayingPage()) {
            m_frame->GetPlayingPage()->PreviousTrack();
            return;
        }
        row = m_engine->GetPreviousPlayIndex();
        if (row < 0)
            row = m_rows.GetCursor();
    } else {
        const int cursor = m_rows.GetCursor();
        row = cursor <= 0 ? m_rows.Count() - 1 : cursor - 1;
    }
    if (row < 0)
        return;
    m_rows.SetCursor(row);
    PlayItem(row, true);
}

// Steps like PreviousTrack, but at the end of the engine's order it stops everything and puts the
// cursor on row 0. When idle it wraps round: from row 11 of 12, 11 + 1 reaches the count and row 0
// is next.
void CCDPage::NextTrack()
{
    if (!m_engine || m_rows.Count() == 0)
        return;
    int row;
    if (State() & kPlayerBusyMask) {
        if (IsOtherPagePlaying() && m_frame && m_frame->GetPlayingPage()) {
            m_frame->GetPlayingPage()->NextTrack();
            return;
        }
        row = m_engine->GetNextPlayIndex();
        if (row < 0) {
            m_engine->StopAll();
            m_rows.SetCursor(0);
            ApplyState(State() & ~kPlayerBusyMask);
            return;
        }
    } else {
        const int cursor = m_rows.GetCursor();
        row = cursor + 1 >= m_rows.Count() ? 0 : cursor + 1;
    }
    m_rows.SetCursor(row);
    PlayItem(row, true);
}

// What happens to the sound depends on its source. Another page's playback goes on, and only the
// recording flag is dropped. Listening after the recording has ended is handed to the library
// through the frame. In the remaining cases everything stops.
void CCDPage::Eject()
{
    if (!m_engine)
        return;
    const DWORD state = State();
    const bool wasRecording = (state & kPlayerRecording) != 0;
    if (IsOtherPagePlaying()) {
        ApplyState(state & ~kPlayerRecording);
    } else if ((state & kPlayerListening) && !(state & kPlayerRecording) && m_frame) {
        m_frame->MovePlaybackToLibrary();
    } else {
        m_engine->StopAll();
        ApplyState(state & ~kPlayerBusyMask);
        if (m_rows.Count() > 0)
            m_rows.SetCursor(0);
    }
    // The saved value is needed because the branches above may already have cleared the recording
    // flag.
    if (wasRecording) {
        m_engine->StopRecording();
        RefreshTrackStates();
    }
    CCDAudio cd;
    cd.LoadMedia((State() & kPlayerNoCD) ? 1 : 0);
}

void CCDPage::OnNextItem(UINT code, LPARAM index)
{
    const int row = static_cast<int>(index);
    if (code == EV_PLAY_NEXT_ITEM) {
        // Listening to a recording goes on to the next track as playing does.
        if (!(State() & kPlayerPlayingMask) && !IsAnalog())
            return;
        // In analog mode the event only reports where the disc has got to, so the cursor is not
        // set here and PlayItem gets start false.
        if (IsAnalog()) {
            PlayItem(row, false);
            return;
        }
        m_rows.SetCursor(row);
        UpdateNowPlaying();
        PlayItem(row, true);
        return;
    }
    // For the other codes the item is only selected, and only during normal playback, not while
    // listening to a recording.
    if (!(State() & kPlayerPlaying))
        return;
    m_rows.SetCursor(row);
    UpdateNowPlaying();
    m_engine->SelectPlayItem(row, false);
}

// The owner in the item's info is the page that was passed to AddFileItem, which tells this page's
// items from those of others. For a foreign item only the seekable flag is dropped; the cursor,
// the indicator and the slider keep their values.
void CCDPage::OnItemStartedEvent(UINT_PTR item, LONG index)
{
    PlayItemInfo info;
    const bool known = m_engine && m_engine->GetPlayItemInfo(item, &info);
    const bool mine = known && info.owner == this;
    SetPlayingItemMine(mine);
    if (!mine) {
        if (m_frame)
            m_frame->SetPlayerState(State() & ~kPlayerSeekable, true);
        return;
    }
    const bool recording = (State() & kPlayerRecording) != 0;
    CEncoder encoder;
    const std::string encoding = encoder.GetLastOutputPath();
    // The file being written now cannot be sought in. If the encoder's last output is the file
    // heard, the paths match and the flag is dropped; a track finished earlier in the same
    // recording has another path and stays seekable. Case is ignored, as Windows does in file
    // names.
    const bool seekable =
        !recording || (_stricmp(info.path, encoding.c_str()) != 0 && CApp::FileExists(info.path));
    if (seekable) {
        if (m_frame)
            m_frame->SetPlayerState(State() | kPlayerSeekable, true);
    } else {
        SetPlayerState(State() & ~kPlayerSeekable, true);
    }
    if (m_playStatus && g_app) {
        int kind = -1;
        char bitrate[kBitrateText] = {};
        bool stereo = false;
        int id = -1;
        // A file known to the library has its format stored there. For any other file the format
        // is put together from the extension and from the encoder's current codec.
        if (m_database && info.path[0] && m_database->FindTrackByFile(info.path, &id)) {
            g_app->GetTrackFormat(id, &kind, bitrate, sizeof bitrate, &stereo);
        } else {
            EACodecInfo codec{};
            // The loaded encoder is the one recording the file heard:
            // loading another one would end that recording.
            if (!encoder.IsLoaded())
                encoder.Load(nullptr);
            const bool haveCodec =
                encoder.GetCodecInfo(encoder.GetCodecID(), encoder.GetFlavor(), &codec) == S_OK;
            kind = CApp::GetFormatKind(ExtensionOf(info.path).c_str());
            if (haveCodec)
                CApp::FormatBitrate(static_cast<long>(codec.bitsPerSecond), bitrate,
                                    sizeof bitrate);
            stereo = haveCodec && codec.channels == 2;
        }
        m_playStatus->SetIndicator(kind, bitrate, stereo);
    }
    m_rows.SetCursor(static_cast<int>(index));
    UpdateNowPlaying();
    if (m_positionSlider)
        m_positionSlider->SetRange(0, m_rows.GetLengthMs(static_cast<int>(index)));
}

// Called for CD tracks, which have no file or owner to look up. OnListenToggled also posts this
// event itself when an analog recording starts to be heard.
void CCDPage::OnCDTrackStartedEvent(LONG index)
{
    SetPlayingItemMine(true);
    if (m_frame) {
        // During an analog recording the disc is read in step with what is heard, so seeking is
        // switched off.
        const bool analogRecording = IsAnalog() && m_engine->IsRecording();
        m_frame->SetPlayerState(
            analogRecording ? (State() & ~kPlayerSeekable) : (State() | kPlayerSeekable), true);
    }
    m_rows.SetCursor(static_cast<int>(index));
    if (m_playStatus)
        m_playStatus->SetIndicator(cdpage::kIndicatorCD, "", true);
    UpdateNowPlaying();
    if (m_positionSlider)
        m_positionSlider->SetRange(0, m_rows.GetLengthMs(static_cast<int>(index)));
}

// The place of the row differs by event: EV_ITEM_STARTED and EV_JOB_STARTED carry it in lParam,
// EV_JOB_TRACK in wParam.
void CCDPage::OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam)
{
    switch (code) {
    case EV_PLAY_STOPPED:
        OnPlaybackEnded(static_cast<int>(wParam), static_cast<int>(lParam));
        break;
    case EV_ITEM_POSITION:
        OnItemProgress(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        break;
    case EV_ITEM_STATE:
        SetPlayerState(State() & ~kPlayerListening, true);
        break;
    case EV_ITEM_STARTED:
        OnItemStartedEvent(wParam, static_cast<LONG>(lParam));
        break;
    case EV_ITEM_CD_TRACK_STARTED:
        OnCDTrackStartedEvent(static_cast<LONG>(lParam));
        break;
    case EV_JOB_STARTED:
        // The mark is set as the job begins and taken back by OnJobDone if the job was stopped.
        // OnRecordingFinished records only unmarked rows again, so a track that fails is not tried
        // without end.
        if (lParam >= 0 && lParam < kMaxCDRows)
            m_attempted[lParam] = true;
        break;
    case EV_JOB_TRACK:
        // An event that arrives after the end of the recording must not change the row that
        // OnJobProgress writes to.
        if (State() & kPlayerRecording)
            m_recordingRow = static_cast<int>(wParam);
        break;
    case EV_JOB_PROGRESS:
        OnJobProgress(wParam, static_cast<UINT_PTR>(lParam));
        break;
    case EV_RECORD_FINISHED:
        OnRecordingFinished();
        break;
    default:
        break;
    }
}

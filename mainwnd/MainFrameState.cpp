// The player state word and everything that follows it: menu texts, tool
// tips, buttons, the status windows, the navigation marks and the tray.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"
#include "pages/Page.h"

#include "app/App.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "engine/mixer/Mixer.h"
#include "library/db/MusicDatabase.h"
#include "resources/mainwnd/MainWndIds.h"

// Starts with the controls enabled and nothing pushed; MakeControlRules turns off what the state
// forbids and ApplyControlRules carries the result to the windows. Keeping the decision apart from
// the windows lets later rules overrule earlier ones without a button flickering between two
// settings.
struct CMainFrame::ControlRules
{
    bool play = true; // Play, Previous, Next
    bool pause = true;
    bool record = true;
    bool stop = true;
    bool returnToPlaying = true;
    bool slider = true;
    bool sliderToZero = false;
    bool recordingLocks = false; // Preferences, the wizard and the recording options
    bool playPushed = false;
    bool pausePushed = false;
    bool recordPushed = false;
};

// Works from its arguments alone. With a state of 0 and playControls false, for example, Play,
// Pause, Stop, Return and the slider are off and the slider goes to zero, while Record stays
// enabled.
CMainFrame::ControlRules CMainFrame::MakeControlRules(DWORD state, bool playControls, bool analog)
{
    const bool playing = (state & kPlayerPlayingMask) != 0;
    const bool paused = (state & kPlayerPaused) != 0;
    const bool recording = (state & kPlayerRecording) != 0;
    ControlRules rules;
    rules.recordPushed = recording;
    rules.recordingLocks = recording;
    rules.pausePushed = paused;
    // Pausing releases Play and pushes Pause, so the two are not shown pushed together.
    rules.playPushed = playing && !paused;
    rules.play = playControls;
    rules.pause = playControls;
    if (state & kPlayerNoCD)
        rules.record = false;
    if (!(state & kPlayerBusyMask)) {
        rules.slider = false;
        rules.sliderToZero = true;
    }
    if (!playing) {
        rules.returnToPlaying = false;
        rules.slider = false;
        rules.sliderToZero = true;
    }
    if (recording && !playing)
        rules.sliderToZero = true;
    // Overrules playControls: during an analog recording Pause is off even while something plays.
    if (recording && analog)
        rules.pause = false;
    if (!(state & kPlayerSeekable))
        rules.slider = false;
    // PlayControlsAvailable is true during playback, so Stop goes off only when there is nothing
    // playing, nothing to play and nothing being recorded.
    if (!playControls && !recording)
        rules.stop = false;
    return rules;
}

std::atomic<bool> CMainFrame::s_preparingToPlay{false};

// While m_uiThreadId is still 0 the calling thread counts as the UI thread, so SetPlayerState then
// acts at once instead of posting.
bool CMainFrame::IsUiThread() const
{
    return m_uiThreadId == 0 || GetCurrentThreadId() == m_uiThreadId;
}

// Running playback is enough by itself; otherwise the current page's list must have a cursor row
// to start from. No current page means no.
bool CMainFrame::PlayControlsAvailable(DWORD state) const
{
    if (state & kPlayerPlayingMask)
        return true;
    CPage* page = GetCurrentPage();
    return page && page->ListHasCursorRow();
}

// Stores the word, then lets the marks, the texts, the reactions to changed bits and the controls
// follow in that order. With update false the marks, the CD mute and the controls are left alone,
// but the texts and the reactions still run. A call from another thread is posted and returns
// before anything has changed.
void CMainFrame::SetPlayerState(DWORD state, bool update)
{
    if (!IsUiThread()) {
        // The word and the windows belong to the UI thread.
        PostMsg(WM_FRAME_SET_STATE, state, update ? 1 : 0);
        return;
    }
    const DWORD old = m_state;
    const DWORD changed = old ^ state;
    const bool recordingEnded = (old & kPlayerRecording) && !(state & kPlayerRecording);
    // The two bits are tested separately, so going from kPlayerPlaying to kPlayerListening counts
    // as an end even though one of them is still set.
    const bool playingEnded = ((old & kPlayerPlaying) && !(state & kPlayerPlaying)) ||
                              ((old & kPlayerListening) && !(state & kPlayerListening));
    // Stored before the calls below, so that code they reach finds the new word in m_state.
    m_state = state;

    if (recordingEnded) {
        SetTitle(m_savedTitle.c_str());
        if (CPage* cd = GetPage(CPage::kCDPage))
            cd->RefreshTrackStates();
    }
    if (update)
        ShowStateMarks(state);
    // An idle player has no position to seek to. Dropping the bit here makes MakeControlRules keep
    // the slider off.
    if (!(state & kPlayerBusyMask)) {
        state &= ~kPlayerSeekable;
        m_state = state;
        if (update && m_engine->GetExtractMode() == kExtractAnalog && m_mixer)
            m_mixer->SetCDMute(0);
    }

    LabelTransport(state);
    if (!(state & kPlayerPlayingMask)) {
        state &= ~kPlayerSeekable;
        m_state = state;
        SetPlayingPage(nullptr);
    }
    // Worked out once and passed on, so that the buttons, the menu and the status message agree.
    const bool playControls = PlayControlsAvailable(state);
    FollowStateChanges(changed, state);
    // Tests kPlayerPlaying and not the whole mask, so the group is also cleared while only
    // kPlayerListening is set, or when the engine has stopped before the word says so.
    if (!(m_state & kPlayerPlaying) || !m_engine->IsPlaying())
        ClearPlayingGroup();

    if (update) {
        const ControlRules rules =
            MakeControlRules(state, playControls, m_engine->GetExtractMode() == kExtractAnalog);
        ApplyControlRules(rules, state, old, playControls);
    }
    if (playingEnded)
        m_database->ResolvePendingCDInfo();
}

// Rewrites the mark of each page, so the page that played before loses its mark without being
// remembered. A CD page that plays and records at once gets 2 | 8 = 10.
void CMainFrame::ShowStateMarks(DWORD state)
{
    const bool playing = (state & kPlayerPlayingMask) != 0;
    CPage* playingPage = GetPlayingPage();
    for (int i = 0; i < m_pageCount; ++i) {
        DWORD mark = (playing && m_pages[i].get() == playingPage) ? kNavMarkPlaying : 0;
        if (i == CPage::kCDPage && (state & kPlayerRecording))
            mark |= kNavMarkRecording;
        m_navBar.SetItemMark(i, mark);
    }
    m_buttons[kButtonPlay].SetPlayingWhilePaused(playing && (state & kPlayerPaused));
    if (g_app)
        g_app->NotifyTrayState(state);
    m_playStatus.SetState(state);
    m_recStatus.SetState(state);
}

// In the menu texts the ampersand marks the access key and the part after the tab is the shortcut
// shown at the right.
void CMainFrame::LabelTransport(DWORD state)
{
    CSkinButton& recordButton = m_buttons[kButtonRecord];
    if (state & kPlayerRecording) {
        m_mainMenu.SetText(ID_PLAY_RECORD, "Stop &Record\tCtrl+R");
        recordButton.SetToolTip("Stop Record");
    } else {
        m_mainMenu.SetText(ID_PLAY_RECORD, "&Record\tCtrl+R");
        recordButton.SetToolTip("Record");
    }
    CSkinButton& playButton = m_buttons[kButtonPlay];
    CSkinButton& pauseButton = m_buttons[kButtonPause];
    if (!(state & kPlayerPlayingMask)) {
        m_mainMenu.SetText(ID_PLAY_PLAY, "&Play\tCtrl+P");
        playButton.SetToolTip("Play");
    } else {
        m_mainMenu.SetText(ID_PLAY_PLAY, "Stop &Play\tCtrl+P");
        playButton.SetToolTip("Stop Play");
        m_mainMenu.SetText(ID_PLAY_PAUSE, "Pa&use\tPause");
        pauseButton.SetToolTip("Pause");
    }
    // Has to come after the playing branch, whose Stop Play and Pause texts it replaces while
    // paused.
    if (state & kPlayerPaused) {
        m_mainMenu.SetText(ID_PLAY_PAUSE, "Res&ume\tPause");
        pauseButton.SetToolTip("Resume");
        m_mainMenu.SetText(ID_PLAY_PLAY, "&Play\tCtrl+P");
        playButton.SetToolTip("Play");
    }
}

// A bit in changed says that something flipped, and the same bit in state says which way. Setting
// an unchanged word therefore restarts no animation and no preparation.
void CMainFrame::FollowStateChanges(DWORD changed, DWORD state)
{
    const bool playing = (state & kPlayerPlayingMask) != 0;
    if (changed & kPlayerLookup) {
        if (state & kPlayerLookup) {
            m_recStatus.ShowLookupAnimation(true);
        } else {
            m_recStatus.ShowLookupAnimation(false);
            // The looked-up data belongs to the playing page if there is one; playback without a
            // known page falls back to the current one.
            CPage* page = playing ? GetPlayingPage() : GetCurrentPage();
            if (!page)
                page = GetCurrentPage();
            if (page)
                page->UpdateNowPlaying();
            if (CPage* cd = GetPage(CPage::kCDPage))
                cd->ShowRecordTrackInfo();
        }
    }
    if (changed & kPlayerRecording) {
        if (state & kPlayerRecording)
            m_recStatus.BeginPreparing();
        m_buttons[kButtonRecord].Invalidate();
    }
    // One playing bit can clear while another stays set. Playback then goes on, hence the second
    // test.
    if ((changed & kPlayerPlayingMask) && !playing) {
        m_engine->SetPlayWhileRecording(false);
        m_playStatus.EndPreparing();
        s_preparingToPlay = false;
        m_buttons[kButtonPlay].Invalidate();
    }
    if (changed & kPlayerNoCD)
        UpdateRecordStatusText();
}

// Needs the old word besides the rules, because the Play button's hot look depends on what went
// before.
void CMainFrame::ApplyControlRules(const ControlRules& rules, DWORD state, DWORD old,
                                   bool playControls)
{
    CSkinButton& playButton = m_buttons[kButtonPlay];
    CSkinButton& pauseButton = m_buttons[kButtonPause];
    CSkinButton& recordButton = m_buttons[kButtonRecord];
    m_playStatus.ShowMessage(!playControls);
    if (m_retailer)
        m_retailer->SetGeneric(!playControls);
    ApplyStateToMenu(state, playControls);
    playButton.Enable(rules.play);
    m_buttons[kButtonPrevious].Enable(rules.play);
    m_buttons[kButtonNext].Enable(rules.play);
    pauseButton.Enable(rules.pause);
    m_mainMenu.Enable(ID_PLAY_PAUSE, rules.pause);
    recordButton.Enable(rules.record);
    m_mainMenu.Enable(ID_PLAY_RECORD, rules.record);
    m_mainMenu.Enable(ID_RECORDING_OPTIONS, !rules.recordingLocks);
    m_mainMenu.Enable(ID_OPTIONS_PREFERENCES, !rules.recordingLocks);
    m_mainMenu.Enable(ID_OPTIONS_WIZARD, !rules.recordingLocks);
    m_buttons[kButtonStop].Enable(rules.stop);
    m_buttons[kButtonEject].Enable(true);
    m_buttons[kButtonContinuous].Enable(true);
    m_mainMenu.Enable(ID_PLAY_CONTINUOUS, true);
    m_buttons[kButtonShuffle].Enable(true);
    m_mainMenu.Enable(ID_PLAY_SHUFFLE, true);
    m_buttons[kButtonReturn].Enable(rules.returnToPlaying);
    m_slider.Enable(rules.slider);
    // In the other cases the position is left alone, since this also runs on updates in the middle
    // of a track, where a reset would throw the slider back to the start.
    if (rules.sliderToZero)
        m_slider.SetPosition(0);
    pauseButton.SetPushedState(rules.pausePushed);
    playButton.SetPushedState(rules.playPushed);
    recordButton.SetPushedState(rules.recordPushed);
    // Covers stopping and pausing alike: in both Play is no longer pushed although the old word
    // was still playing.
    if (!rules.playPushed && (old & kPlayerPlayingMask))
        playButton.DropHot();
    playButton.Invalidate();
}

// The state is not used; playControls decides for these four. Pause and Record have rules of their
// own, set by ApplyControlRules.
void CMainFrame::ApplyStateToMenu(DWORD, bool playControls)
{
    for (UINT id : {ID_PLAY_PLAY, ID_PLAY_STOP, ID_PLAY_PREVIOUS, ID_PLAY_NEXT})
        m_mainMenu.Enable(id, playControls);
}

// What the engine's events do to the frame, on the UI thread, in the order
// the engine raised them. Most go on to every page afterwards.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"
#include "pages/Page.h"

#include "app/App.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"

#include <cstdio>

namespace {

// Turns engine events into changes to the status windows, the slider and the player state, with
// HandleEngineEvent as the switch. An event either goes on to the pages through BroadcastToPages
// or is delivered by its own case, which then clears the broadcast flag. While the user listens to
// the CD being recorded, job events are posted to the worker again as playback events, so the job
// also drives the playing display. s_preparingToPlay and m_recordCountdown carry state from one
// event to a later one.
constexpr int kRecordCountdown = 2;
constexpr UINT kPrepareMs = 4000;
constexpr int kCDTrackIndicator = 3;
constexpr float kSpeedScale = 1000.0f;
// UIPrefs bit 0: playback that falls behind is turned off without a notice.
constexpr DWORD kUiQuietPlaybackOff = 0x01;

// Extraction read states of EV_JOB_READ_STATE and the errors they report.
constexpr WPARAM kReadStateFailed = 0;
constexpr WPARAM kReadStateTooSlow = 1;
constexpr WPARAM kReadStateEncoder = 2;
constexpr HRESULT kErrReadBitrate = static_cast<HRESULT>(0x800404E8L);
constexpr HRESULT kErrReadDigital = static_cast<HRESULT>(0x800404E9L);
constexpr HRESULT kErrReadFailed = static_cast<HRESULT>(0x800404C9L);
constexpr HRESULT kErrAnalogTooSlow = static_cast<HRESULT>(0x800404CAL);
constexpr HRESULT kErrTooSlow = static_cast<HRESULT>(0x800404CBL);
constexpr HRESULT kErrEncoder = static_cast<HRESULT>(0x800404E1L);

void Report(HRESULT code)
{
    if (g_app)
        g_app->ReportError(code);
}

struct TrackTexts
{
    // Starts zeroed, so a failed lookup that writes nothing shows as empty texts and a length of
    // 0.
    CDTrackInfo info{};
    bool found = false;
};

TrackTexts CDTrackTexts(LONG track)
{
    TrackTexts texts;
    CDiscInfo disc;
    texts.found = SUCCEEDED(disc.GetTrackInfo(nullptr, track, &texts.info));
    return texts;
}

} // namespace

// The source page is left out of the broadcast; null leaves out none.
void CMainFrame::HandleEngineEvent(UINT code, WPARAM wParam, LPARAM lParam, CPage* source)
{
    bool broadcast = true;
    switch (code) {
    case EV_PLAYBACK_ERROR:
        OnPlaybackError(wParam);
        break;
    case EV_PLAYER_WINDOW:
        OnPlayerWindow(reinterpret_cast<HWND>(wParam));
        break;
    case EV_PLAY_STOPPED:
        SetPlayerState(GetPlayerState() & ~kPlayerPlayingMask, true);
        break;
    case EV_PLAY_NEXT_ITEM:
    case EV_PLAY_TRACK_INDEX:
        PostToPlayingPage(code, wParam, lParam);
        broadcast = false;
        break;
    case EV_RECORD_STARTED:
        UpdateRecordCount();
        break;
    case EV_RECORD_PROGRESS:
        OnRecordProgress(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        break;
    case EV_RECORD_FINISHED:
        // Live listening ends with the recording, so the stop of playback is raised through the
        // worker.
        if (IsListeningToRecording())
            PostToWorker(EV_PLAY_STOPPED, 0, 0);
        break;
    case EV_JOB_STARTED:
        // OnJobStarted broadcasts by itself, after the status window has the new track.
        OnJobStarted(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        broadcast = false;
        break;
    case EV_JOB_PROGRESS:
        OnJobProgress(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
        break;
    case EV_JOB_DONE:
        OnJobDone(wParam, lParam);
        broadcast = false;
        break;
    case EV_JOB_SPEED:
        // The speed comes in thousandths: 2500 shows as 2.5.
        if (GetPlayerState() & kPlayerRecording)
            m_recStatus.SetSpeed(static_cast<float>(wParam) / kSpeedScale);
        break;
    case EV_JOB_READ_STATE:
        OnJobReadState(wParam, lParam);
        broadcast = false;
        break;
    case EV_PLAY_WHILE_RECORDING:
        // Stays set until the next EV_ITEM_POSITION, where OnItemPosition clears it.
        s_preparingToPlay = true;
        m_playStatus.BeginPreparing();
        break;
    case EV_JOB_RESULT:
        PostToPages(code, wParam, lParam);
        broadcast = false;
        break;
    case EV_ITEM_STARTED:
        OnItemStarted(wParam, static_cast<LONG>(lParam));
        broadcast = false;
        break;
    case EV_ITEM_POSITION:
        OnItemPosition(static_cast<UINT>(wParam));
        break;
    case EV_ITEM_ENDED:
        m_playStatus.ResetTime();
        // Goes to the playing page alone; without one, the event ends at the frame.
        if (CPage* playing = GetPlayingPage())
            playing->OnEngineEvent(code, wParam, lParam);
        broadcast = false;
        break;
    case EV_ITEM_STATE:
        OnListenFellBehind();
        break;
    case EV_ITEM_CD_TRACK_STARTED:
        OnCDTrackStarted(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        broadcast = false;
        break;
    default:
        break;
    }
    if (broadcast)
        BroadcastToPages(source, code, wParam, lParam);
}

// Calls the pages directly, so they have handled the event by the time this returns.
void CMainFrame::BroadcastToPages(CPage* except, UINT code, WPARAM wParam, LPARAM lParam)
{
    for (int i = 0; i < m_pageCount; ++i) {
        CPage* page = m_pages[i].get();
        if (page && page != except)
            page->OnEngineEvent(code, wParam, lParam);
    }
}

// True when playback is the live sound of the CD being recorded: recording and listening bits set,
// the CD page playing, and analog extraction. The separate null check keeps a missing playing page
// and a missing CD page from comparing equal.
bool CMainFrame::IsListeningToRecording() const
{
    const DWORD state = GetPlayerState();
    return (state & kPlayerRecording) && (state & kPlayerListening) && GetPlayingPage() &&
           GetPlayingPage() == GetPage(CPage::kCDPage) &&
           m_engine->GetExtractMode() == kExtractAnalog;
}

void CMainFrame::OnPlaybackError(WPARAM code)
{
    Report(static_cast<HRESULT>(code));
    m_engine->StopPlayback();
    // The pages keep player states of their own, so the playing bits have to go from each page as
    // well as from the frame.
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->SetPlayerState(m_pages[i]->GetPlayerState() & ~kPlayerPlayingMask, true);
    SetPlayerState(GetPlayerState() & ~kPlayerPlayingMask, true);
}

void CMainFrame::OnPlayerWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return;
    // For a top-level window this sets the owner: the player then stays above the frame and is
    // hidden when the frame is minimized.
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetWindowHandle()));
    // The icon is set on the window class and not copied, so m_iconLarge must stay loaded while
    // the class uses it.
    SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(m_iconLarge.GetHandle()));
    ShowWindow(window, SW_SHOW);
}

void CMainFrame::PostToPlayingPage(UINT code, WPARAM wParam, LPARAM lParam)
{
    // Without a playing page, analog extraction falls back on the CD page. If there is no target
    // even then, the event is dropped.
    CPage* target = GetPlayingPage();
    if (!target && m_engine->GetExtractMode() == kExtractAnalog)
        target = GetPage(CPage::kCDPage);
    if (target)
        target->PostMsg(code, wParam, lParam);
}

void CMainFrame::OnRecordProgress(UINT doneMs, UINT totalMs)
{
    if (!(GetPlayerState() & kPlayerRecording) || !m_minimized)
        return;
    // Widened before the multiplication, which would overflow 32 bits beyond 42,949,672 ms, about
    // 12 hours. 90000 of 240000 ms gives 37, rounded down; a total of 0 gives 0.
    const UINT percent =
        totalMs ? static_cast<UINT>(static_cast<unsigned long long>(doneMs) * 100 / totalMs) : 0;
    char title[64] = {};
    std::snprintf(title, sizeof title, "%u%% Recorded", percent);
    SetTitle(title);
}

void CMainFrame::OnJobProgress(UINT ms, UINT length)
{
    if (GetPlayerState() & kPlayerRecording) {
        // Measured against the fixed kPrepareMs rather than the track length: 1000 ms gives 25.
        if (s_preparingToPlay)
            m_playStatus.SetPrepareProgress(static_cast<int>(ms * 100ULL / kPrepareMs));
        m_recStatus.SetJobProgress(ms);
        m_recStatus.Repaint();
        // In live listening the job's position doubles as the playing position.
        if (IsListeningToRecording())
            PostToWorker(EV_ITEM_POSITION, ms, length);
    }
    // OnJobStarted sets the countdown to 2, so the counts are refreshed at the second progress
    // event after it and then left until the next job.
    if (m_recordCountdown > 0 && --m_recordCountdown == 0)
        UpdateRecordCount();
}

void CMainFrame::OnJobDone(WPARAM wParam, LPARAM lParam)
{
    // Sent ahead of the job's end, so the pages are told of the changed CD info first.
    PostToPages(WM_CDINFO_CHANGED, 0, 0);
    PostToPages(EV_JOB_DONE, wParam, lParam);
    if (IsListeningToRecording())
        PostToWorker(EV_ITEM_ENDED, 0, 0);
}

// Stops the engine before the state bits are cleared, so the controls don't show an idle player
// while the engine still runs.
void CMainFrame::StopAllFromBouncer()
{
    m_engine->StopAll();
    SetPlayerState(GetPlayerState() & ~(kPlayerPlaying | kPlayerRecording | kPlayerListening),
                   true);
}

void CMainFrame::OnJobReadState(WPARAM kind, LPARAM detail)
{
    // The recording ends on the UI thread, which this is, before the error shows.
    switch (kind) {
    case kReadStateFailed:
        // A track that cannot be read fails alone: its job ends and the queue goes
        // on with the next. A broken capture fails every track, so it stops all.
        if (detail == kReadStateOverrun || detail == kReadStateNoCapture)
            StopAllFromBouncer();
        // The two capture faults have codes of their own; any other detail is reported as a plain
        // read failure.
        Report(detail == kReadStateOverrun     ? kErrReadBitrate
               : detail == kReadStateNoCapture ? kErrReadDigital
                                               : kErrReadFailed);
        break;
    case kReadStateTooSlow: {
        // Read before StopAllFromBouncer clears the bit. Outside analog mode the error shows only
        // if a recording was running, so a repeat of the event after the stop stays silent.
        const bool recording = (GetPlayerState() & kPlayerRecording) != 0;
        StopAllFromBouncer();
        if (m_engine->GetExtractMode() == kExtractAnalog)
            Report(kErrAnalogTooSlow);
        else if (recording)
            Report(kErrTooSlow);
        break;
    }
    case kReadStateEncoder:
        StopAllFromBouncer();
        Report(kErrEncoder);
        break;
    default:
        // Any other kind is itself the error code to report.
        Report(static_cast<HRESULT>(kind));
        break;
    }
}

void CMainFrame::OnItemPosition(UINT ms)
{
    // Comes before the early returns, so preparing ends with the first position even while the
    // slider is dragged or playback is paused.
    if (s_preparingToPlay) {
        m_playStatus.EndPreparing();
        s_preparingToPlay = false;
    }
    // During a drag the thumb follows the user, so neither it nor the time display is updated from
    // here.
    if (m_sliderDragging)
        return;
    const DWORD state = GetPlayerState();
    if (!(state & kPlayerPlayingMask) || (state & kPlayerPaused))
        return;
    m_playStatus.SetTime(ms);
    // Skips needless moves and positions past the end: with a maximum of 240000, a position of
    // 240500 updates the time but not the thumb.
    if (static_cast<long>(ms) != m_slider.GetPosition() &&
        static_cast<long>(ms) <= m_slider.GetRangeMax())
        m_slider.SetPosition(static_cast<long>(ms));
}

void CMainFrame::OnListenFellBehind()
{
    const DWORD state = GetPlayerState();
    if (!(state & kPlayerRecording) || !(state & kPlayerListening))
        return;
    // Different indices mean that playback is on another track than the one being recorded, so it
    // may go on.
    if (m_engine->GetPlayQueue().GetCurrentIndex() != m_engine->GetCurrentJobIndex())
        return;
    // Playback has caught up with the recording.
    m_engine->StopPlayback();
    SetPlayerState(GetPlayerState() & ~kPlayerPlayingMask, true);
    if (g_app && !(g_app->GetUIPrefs() & kUiQuietPlaybackOff))
        g_app->ShowPlaybackErrorDialog(GetWindowHandle());
}

void CMainFrame::UpdateRecordCount()
{
    if (!(GetPlayerState() & kPlayerRecording))
        return;
    CRecordQueue& queue = m_engine->GetRecordQueue();
    int jobs = 0;
    // Skipped jobs don't count: 5 jobs with 2 skipped give a total of 3.
    for (LONG i = 0; i < queue.GetJobCount(); ++i) {
        if (!queue.IsJobSkipped(i))
            ++jobs;
    }
    m_recStatus.SetJobTotal(jobs);
    CPage* cd = GetPage(CPage::kCDPage);
    m_recStatus.SetPendingCount(cd ? cd->CountPendingTracks() : 0);
}

void CMainFrame::UpdateRecordStatusText()
{
    // A missing CD takes precedence over whatever the record list says.
    if (GetPlayerState() & kPlayerNoCD) {
        m_recStatus.SetMessage("CD not loaded");
        return;
    }
    CPage* cd = GetPage(CPage::kCDPage);
    if (!cd)
        return;
    switch (cd->GetRecordListState()) {
    case RecordListState::kTracksToRecord:
        m_recStatus.SetMessage("Ready to Record");
        break;
    case RecordListState::kNothingToRecord:
        m_recStatus.SetMessage("Recording Complete");
        break;
    // Without a list the previous message stays.
    case RecordListState::kNoList:
        break;
    }
}

void CMainFrame::OnJobStarted(LONG drive, LONG track)
{
    m_recStatus.EndPreparing();
    const TrackTexts texts = CDTrackTexts(track);
    m_recStatus.SetTrack(track, texts.info.name, texts.info.artist,
                         static_cast<UINT>(texts.info.lengthMs));
    m_recordCountdown = kRecordCountdown;
    if (IsListeningToRecording())
        PostToWorker(EV_ITEM_CD_TRACK_STARTED, static_cast<WPARAM>(drive), track);
    // Null leaves out no page, whichever one the event came from.
    BroadcastToPages(nullptr, EV_JOB_STARTED, static_cast<WPARAM>(drive), track);
}

void CMainFrame::OnCDTrackStarted(LONG drive, LONG track)
{
    const TrackTexts texts = CDTrackTexts(track);
    m_playStatus.SetTrack(0, texts.info.name, texts.info.artist,
                          static_cast<UINT>(texts.info.lengthMs));
    m_playStatus.SetIndicator(kCDTrackIndicator, "", true);
    SetRetailerArtist(texts.info.artist);
    if (CPage* playing = GetPlayingPage())
        playing->OnEngineEvent(EV_ITEM_CD_TRACK_STARTED, static_cast<WPARAM>(drive), track);
}

void CMainFrame::OnItemStarted(UINT_PTR item, LONG index)
{
    PlayItemInfo info;
    const bool known = m_engine->GetPlayItemInfo(item, &info);
    CDiscInfo disc;
    CDTrackInfo texts = {};
    // The path is tested after known, since info is filled in only for a known item. The texts
    // found for the file come first; failing that, the CD's texts for the track at this index are
    // used.
    if (!known || !info.path[0] || FAILED(disc.GetFileTrackInfo(info.path, &texts))) {
        // Drops anything the failed file lookup may have written, so texts from two sources can't
        // mix.
        texts = CDTrackInfo{};
        disc.GetTrackInfo(nullptr, index, &texts);
    }
    m_playStatus.SetTrack(known ? info.trackId : 0, texts.name, texts.artist,
                          static_cast<UINT>(texts.lengthMs));
    SetRetailerArtist(texts.artist);
    if (CPage* playing = GetPlayingPage())
        playing->OnEngineEvent(EV_ITEM_STARTED, item, index);
}

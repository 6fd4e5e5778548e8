/*
 * Posts engine events to the observers and then acts on some of them itself: Broadcast keeps the
 * recording path, stops playback or recording, and feeds TrackPlayWhileRecording while that option
 * is on. Once enough is encoded, that method pushes a command into the inbox, whose handler starts
 * the play queue on the UI thread. The observer list and the recording path have a lock each; the
 * listening flags are atomics, since events may come on different threads.
 */
#include "engine/core/Engine.h"

#include "engine/cd/CDAudio.h"
#include "engine/play/PlaybackSDK.h"

#include <algorithm>

namespace {

// Playback of the files being recorded starts once the first job has
// encoded this much.
constexpr UINT_PTR kListenAfterMs = 4000;

} // namespace

CEngine::CEngine()
    : CRecordQueue(this), m_playQueue(this), m_playback(std::make_unique<CPlaybackSDK>()),
      m_inbox(this, &CEngine::OnInboxEvent)
{
    GetMixer().SetFollower(this);
}

CEngine::~CEngine()
{
    // Another engine may have registered since, so only this engine's own registration is taken
    // back.
    if (GetMixer().GetFollower() == this)
        GetMixer().SetFollower(nullptr);
    // The play queue goes first: its items may still ask for the recording path.
    m_playQueue.Clear();
    // The base part is destroyed after the members of this class, so its jobs are cleared while
    // the lock, observers and texts that Broadcast uses still exist.
    CRecordQueue::Clear();
}

int CEngine::AddObserver(IMessageTarget* target)
{
    std::lock_guard<std::mutex> hold(m_observerLock);
    // Duplicates are kept: a target added twice gets each event twice and needs two removals.
    m_observers.push_back(target);
    return 1;
}

int CEngine::RemoveObserver(IMessageTarget* target)
{
    std::lock_guard<std::mutex> hold(m_observerLock);
    auto it = std::find(m_observers.begin(), m_observers.end(), target);
    if (it == m_observers.end())
        return 0;
    m_observers.erase(it);
    return 1;
}

HRESULT CEngine::Broadcast(UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    // Posting from a copy, outside the lock, means that a change to the list during the loop
    // neither blocks nor upsets it.
    std::vector<IMessageTarget*> observers;
    {
        std::lock_guard<std::mutex> hold(m_observerLock);
        observers = m_observers;
    }
    for (IMessageTarget* target : observers)
        if (target)
            target->Post(code, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));

    switch (code) {
    case EV_RECORD_FILE: {
        std::string path = m_texts.Get(lParam);
        // At most 259 characters stay, so that the path and its terminator fit a MAX_PATH buffer.
        if (path.size() >= MAX_PATH)
            path.resize(MAX_PATH - 1);
        std::lock_guard<std::mutex> hold(m_pathLock);
        m_recordingPath = path;
        break;
    }
    case EV_JOB_STARTED: {
        std::lock_guard<std::mutex> hold(m_pathLock);
        // The path stays empty until the job's EV_RECORD_FILE, which must therefore come after
        // this event.
        m_recordingPath.clear();
        break;
    }
    case EV_PLAY_STOPPED:
        StopPlayback();
        break;
    case EV_RECORD_FINISHED:
        StopRecording();
        break;
    default:
        break;
    }
    if (m_playWhileRecording)
        TrackPlayWhileRecording(code, wParam);
    return S_OK;
}

void CEngine::TrackPlayWhileRecording(UINT code, UINT_PTR wParam)
{
    switch (code) {
    case EV_RECORD_STARTED:
        // The pending flag is set last because the job events test it first: whoever sees it true
        // finds the other two already reset.
        m_listenJobDone = false;
        m_notifyDigital = true;
        m_listenPending = true;
        break;
    case EV_RECORD_FINISHED:
        m_listenPending = false;
        break;
    case EV_JOB_DONE:
        // A first job shorter than kListenAfterMs never passes that limit. With one of 3000 ms,
        // this flag lets the next progress event start playback, however little it reports.
        if (m_listenPending)
            m_listenJobDone = true;
        break;
    case EV_JOB_PROGRESS:
        if (!m_listenPending)
            break;
        // The exchange hands the old value to one caller only, so the event goes out once per
        // recording. The nested Broadcast ends in the default cases, so it does not recurse
        // further.
        if (m_extractMode != kExtractAnalog && m_notifyDigital.exchange(false))
            Broadcast(EV_PLAY_WHILE_RECORDING, 0, 0);
        if (wParam > kListenAfterMs || m_listenJobDone) {
            // Only one progress event gets past this.
            if (!m_listenPending.exchange(false))
                break;
            // In analog mode the drive itself is heard.
            if (m_extractMode != kExtractAnalog)
                m_inbox.Push({0, kCommandStartListening, 0, 0});
        }
        break;
    default:
        break;
    }
}

void CEngine::OnInboxEvent(void* self, const InboxEvent& event)
{
    // Key 0 belongs to no item, which leaves it free to mark the engine's own commands.
    if (event.key == 0 && event.code == kCommandStartListening)
        static_cast<CEngine*>(self)->StartListening();
}

HRESULT CEngine::StartListening()
{
    // The job events come on the encoder's thread; playback starts here, on
    // the UI thread, where the players are driven.
    const HRESULT result = m_playQueue.Play(false, 0);
    if (result == E_FAIL)
        Broadcast(EV_PLAYBACK_ERROR, static_cast<UINT_PTR>(E_NOTIMPL), 0);
    return result;
}

bool CEngine::GetEventText(UINT_PTR id, char* buffer, size_t size) const
{
    return m_texts.Get(id, buffer, size);
}

std::string CEngine::GetEventText(UINT_PTR id) const
{
    return m_texts.Get(id);
}

bool CEngine::GetPlayItemInfo(ItemKey key, PlayItemInfo* info) const
{
    return m_playQueue.GetItemInfo(key, info);
}

std::string CEngine::GetRecordingPath()
{
    std::lock_guard<std::mutex> hold(m_pathLock);
    return m_recordingPath;
}

bool CEngine::IsListeningWhileRecording()
{
    return IsRecording() && IsPlayWhileRecordingActive() && m_extractMode != kExtractAnalog;
}

LONG CEngine::SetExtractMode(LONG mode)
{
    // The queue gets the mode too; the atomic copy here is what the event handlers test, and its
    // previous value is returned.
    CRecordQueue::SetExtractMode(mode);
    return m_extractMode.exchange(mode);
}

bool CEngine::SetPlayWhileRecording(bool on)
{
    SetPlayWhileRecordingActive(on);
    return m_playWhileRecording.exchange(on);
}

void CEngine::ReleasePlaybackSDK()
{
    // The items go before the handle does. Afterwards the handle is null, which
    // OnWaveVolumeChanged checks for.
    m_playQueue.Clear();
    m_playback.reset();
}

void CEngine::OnWaveVolumeChanged(DWORD percent)
{
    if (m_playback)
        m_playback->SetVolume(percent);
}

void CEngine::OnCDMuteChanged(bool muted)
{
    // Without a CD line the drive's own output is what is heard.
    CCDAudio().MuteAudio(muted);
}

// CEngine: the playback and recording engine. It is the record queue (its
// base part), owns the play queue, broadcasts every engine event to the
// registered observers and starts playback of the files being recorded when
// play-while-recording is on. The application holds the one engine of the
// process; tests make their own.
//
// Threads: every operation may come from any thread (see CPlayQueue and
// CRecordQueue); Broadcast runs on the thread that raised the event and only
// posts. Destroy the engine on the UI thread.
#pragma once

#include "common/MessageTarget.h"
#include "engine/core/EngineEvents.h"
#include "engine/core/EventTexts.h"
#include "engine/mixer/Mixer.h"
#include "engine/queue/EventInbox.h"
#include "engine/queue/PlayQueue.h"
#include "engine/queue/QueueOwner.h"
#include "engine/queue/RecordQueue.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CPlaybackSDK;

class CEngine : private IQueueOwner, private IVolumeFollower, public CRecordQueue
{
public:
    CEngine();
    ~CEngine();

    // Observers (not owned; their owners add and remove them).
    int AddObserver(IMessageTarget* target);
    int RemoveObserver(IMessageTarget* target);
    HRESULT Broadcast(UINT code, UINT_PTR wParam, UINT_PTR lParam) override;

    // What events name: the text of an id (EV_RECORD_FILE, EV_JOB_FILE,
    // EV_JOB_RESULT) and the item of a key (EV_ITEM_STARTED).
    bool GetEventText(UINT_PTR id, char* buffer, size_t size) const;
    std::string GetEventText(UINT_PTR id) const;
    UINT_PTR AddEventText(const char* text) override { return m_texts.Add(text); }
    bool GetPlayItemInfo(ItemKey key, PlayItemInfo* info) const;

    // Playing.
    HRESULT Play(bool randomStart, DWORD startMs);
    HRESULT StopPlayback();
    DWORD Pause();
    HRESULT Resume();
    HRESULT SeekTo(DWORD ms);
    LONG GetCurrentPlayIndex() const;
    LONG GetNextPlayIndex() const;
    LONG GetPreviousPlayIndex() const;
    bool IsPlaying() const;
    bool IsPaused() const { return m_paused; }
    void ClearPaused() { m_paused = false; }
    HRESULT SelectPlayItem(LONG index, bool play);
    HRESULT SetPlayItemSkipped(LONG index, bool skipped);
    HRESULT ClearPlayQueue();
    void SetRepeat(bool on);
    void SetShuffle(bool on);
    CPlayQueue& GetPlayQueue() { return m_playQueue; }

    // Queueing. path null is E_FAIL; an empty path plays the file of the
    // library track trackId. owner: the page that queues (compared only).
    HRESULT AddFileItem(const char* path, LONG trackId, const void* owner, LONG index);
    HRESULT AddCDTrackItem(LONG drive, LONG track, LONG trackId);
    HRESULT AddRecordJob(LONG drive, LONG track, LONG trackId, const char* path);

    // Recording.
    HRESULT StartRecording();
    HRESULT StopRecording();
    HRESULT StopCurrentJob();
    HRESULT StopAll();
    HRESULT ClearRecordQueue();
    HRESULT ClearAll();
    HRESULT SetItemSkipped(LONG index, bool skipped);
    LONG GetNextJobIndex() const { return CRecordQueue::GetNextJobIndex(); }
    LONG GetCurrentJobIndex() const { return CRecordQueue::GetCurrentJobIndex(); }
    LONG SetStartJobIndex(LONG index) { return SetStartIndex(index); }
    bool IsPlayWhileRecordingOn() const { return m_playWhileRecording; }
    void SetSpinUpCD(bool on) { SetSpinUp(on); }
    bool GetSpinUpCD() const { return GetSpinUp(); }
    CRecordQueue& GetRecordQueue() { return *this; }
    LONG SetExtractMode(LONG mode);
    LONG GetExtractMode() const { return m_extractMode; }
    bool SetPlayWhileRecording(bool on);

    // The file being recorded now, empty between jobs.
    std::string GetRecordingPath() override;

    // CD access.
    HRESULT SelectCDDevice(LONG index);
    LONG GetCDDeviceIndex() const;
    LONG FindCDDeviceByLetter(char letter) const;
    bool IsCDReady() const;

    // The playback handle lives from construction to this call (shut-down).
    void ReleasePlaybackSDK();

private:
    enum : UINT {
        kCommandStartListening = 0xA101,
    };

    bool IsListeningWhileRecording() override;
    // Volumes the mixer cannot set itself go to the player and the drive.
    void OnWaveVolumeChanged(DWORD percent) override;
    void OnCDMuteChanged(bool muted) override;
    void TrackPlayWhileRecording(UINT code, UINT_PTR wParam);
    static void OnInboxEvent(void* self, const InboxEvent& event);
    HRESULT StartListening();

    CPlayQueue m_playQueue;
    mutable std::mutex m_observerLock;
    std::vector<IMessageTarget*> m_observers;
    std::unique_ptr<CPlaybackSDK> m_playback;
    std::atomic<LONG> m_extractMode{0};
    std::atomic<bool> m_playWhileRecording{false};
    std::atomic<bool> m_paused{false};
    mutable std::mutex m_pathLock;
    std::string m_recordingPath;
    CEventTexts m_texts;

    // Play-while-recording: armed at the start of a recording until the
    // first job has encoded enough or ended; then playback starts once.
    std::atomic<bool> m_listenPending{false};
    std::atomic<bool> m_listenJobDone{false};
    std::atomic<bool> m_notifyDigital{false};
    CEventInbox m_inbox; // last: destroyed first
};

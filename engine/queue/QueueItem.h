// The items of the engine's two queues: play items (a CD track, a file) and
// record jobs. Items are owned by their queue and touched under its lock;
// only the length and the position may be read from any thread.
#pragma once

#include "engine/core/EngineEvents.h"

#include <windows.h>

#include <atomic>
#include <string>

class CPlayQueue;
class CRecordQueue;

class CQueueItem
{
public:
    CQueueItem() = default;
    virtual ~CQueueItem() = default;
    CQueueItem(const CQueueItem&) = delete;
    CQueueItem& operator=(const CQueueItem&) = delete;

    // Length and position in ms.
    virtual DWORD GetLength() = 0;
    virtual DWORD GetPosition() = 0;
    virtual HRESULT Stop() = 0;

    void SetSkipped(bool skipped) { m_skipped = skipped; }
    bool IsSkipped() const { return m_skipped; }
    LONG GetTrackId() const { return m_trackId; }
    void SetTrackId(LONG id) { m_trackId = id; }
    // The key under which the item's events travel; set when it enters a queue.
    ItemKey GetKey() const { return m_key; }

protected:
    void SetKey(ItemKey key) { m_key = key; }

private:
    bool m_skipped = false;
    LONG m_trackId = -1;
    ItemKey m_key = 0;
};

class CPlayQueueItem : public CQueueItem
{
public:
    virtual HRESULT Play(DWORD startMs) = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Resume() = 0;
    virtual HRESULT SeekRelative(LONG ms) = 0;
    virtual HRESULT SeekTo(DWORD ms) = 0;
    // The file played; empty for a CD track.
    virtual std::string GetPath() const = 0;

    // A CD track answers its drive and TOC index, so that the queue can play
    // a run of consecutive tracks as one range; other items answer false.
    virtual bool GetCDTrack(LONG* drive, LONG* track) const
    {
        (void)drive;
        (void)track;
        return false;
    }
    // The number of tracks after this one that the next Play plays on
    // without a pause (CD tracks only).
    virtual void SetFollowingTracks(LONG count) { (void)count; }
    // The running range has reached this track: from now on Stop, Pause and
    // the seeks of this item act on it, and the drive's events come to it.
    virtual void TakeOverRange() {}

    // Whoever queued the item (a page); compared, never dereferenced.
    void SetOwner(const void* owner) { m_owner = owner; }
    const void* GetOwner() const { return m_owner; }

    // Runs on the UI thread with the queue's lock held: one event that came
    // for the item's key (CEventInbox).
    virtual void OnEvent(UINT code, UINT_PTR a, UINT_PTR b) = 0;

    // Hands an item event to the queue (on the calling thread).
    HRESULT PostItemEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam);
    CPlayQueue* GetQueue() const { return m_queue; }

private:
    friend class CPlayQueue;
    void Attach(CPlayQueue* queue, ItemKey key)
    {
        m_queue = queue;
        SetKey(key);
    }

    CPlayQueue* m_queue = nullptr;
    const void* m_owner = nullptr;
};

class CRecordQueueItem : public CQueueItem
{
public:
    // Starts the job on the calling thread (the encoder runs on its own).
    virtual HRESULT Start() = 0;
    // Spins the disc up before a recording (the "SpinUpCD" setting).
    virtual void SpinUp() {}
    virtual LONG GetTrackNumber() const = 0;
    // The target path.
    virtual std::string GetPath() const = 0;

    bool IsFinished() const { return m_finished; }
    void SetFinished(bool finished) { m_finished = finished; }
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }

    // Hands a job event to the record queue on the calling thread (the
    // encoder's): E_FAIL without a queue.
    HRESULT PostJobEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam);
    CRecordQueue* GetQueue() const { return m_queue; }

private:
    friend class CRecordQueue;
    void Attach(CRecordQueue* queue, ItemKey key)
    {
        m_queue = queue;
        SetKey(key);
    }

    CRecordQueue* m_queue = nullptr;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_running{false};
};

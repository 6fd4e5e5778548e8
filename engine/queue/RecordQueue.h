// CRecordQueue: the record jobs of one recording, the current job, the
// recording's progress, and the start of each next job when one ends. The
// base part of CEngine.
//
// Threads: the operations may come from any thread and take the queue's
// lock, which is held while a job stops (that waits for the encoder). Job
// events come on the encoder's thread and take no lock of the queue: they
// are broadcast at once, and what changes the queue (the end of a job) runs
// on the UI thread through the queue's inbox.
#pragma once

#include "engine/queue/EventInbox.h"
#include "engine/queue/QueueItem.h"
#include "engine/queue/QueueOwner.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRecordQueue
{
public:
    explicit CRecordQueue(IQueueOwner* owner);
    ~CRecordQueue();
    CRecordQueue(const CRecordQueue&) = delete;
    CRecordQueue& operator=(const CRecordQueue&) = delete;

    HRESULT AddJob(std::unique_ptr<CRecordQueueItem> job);
    HRESULT Clear();

    HRESULT Start();
    HRESULT Stop();
    HRESULT StopCurrentJob();
    HRESULT SelectJob(LONG index);
    HRESULT SetJobSkipped(LONG index, bool skipped);

    // A job event, on the thread that raised it.
    HRESULT OnJobEvent(ItemKey job, UINT code, UINT_PTR wParam, UINT_PTR lParam);

    LONG SetStartIndex(LONG index);
    LONG SetExtractMode(LONG mode);
    LONG GetExtractMode() const { return m_extractMode; }
    void SetSpinUp(bool on) { m_spinUp = on; }
    bool GetSpinUp() const { return m_spinUp; }
    void SetPlayWhileRecordingActive(bool on) { m_playWhileRecording = on; }
    bool IsPlayWhileRecordingActive() const { return m_playWhileRecording; }
    bool IsRecording() const { return m_recording; }

    LONG GetCurrentJobIndex() const;
    LONG GetNextJobIndex() const;
    bool IsJobSkipped(LONG index) const;
    std::string GetJobFilePath(LONG index) const;
    std::string GetCurrentJobPath() const;
    LONG GetJobCount() const;
    DWORD GetTotalLength() const { return m_total; }
    DWORD GetDoneLength() const { return m_done; }

    CEventInbox& GetJobInbox() { return m_inbox; }
    IQueueOwner* GetTextOwner() const { return m_owner; }

private:
    static void OnInboxEvent(void* self, const InboxEvent& event);
    void OnJobDone(ItemKey key, UINT_PTR wParam, UINT_PTR lParam);

    // Need m_lock.
    CRecordQueueItem* JobAt(LONG index) const;
    CRecordQueueItem* CurrentJob() const { return JobAt(m_current); }
    LONG NextUnskipped(LONG after) const;
    HRESULT StopLocked();

    IQueueOwner* m_owner;
    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CRecordQueueItem>> m_jobs;
    LONG m_current = -1;
    LONG m_startIndex = -1;
    std::atomic<DWORD> m_done{0};
    std::atomic<DWORD> m_total{0};
    std::atomic<LONG> m_extractMode{0};
    std::atomic<bool> m_playWhileRecording{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_spinUp{false};
    // Signalled while no job is starting: a Stop right after a Start waits
    // for the encoder to report its start.
    UniqueKernelHandle m_startEvent;
    CEventInbox m_inbox; // last: destroyed first
};

// Low 16 bits of a failed job's result in EV_JOB_DONE when the result's own
// low 16 bits are 0, so that it still reads as a failure.
constexpr UINT_PTR kJobFailedLowBits = 0xFFFF;
// EV_JOB_DONE's wParam: the result's low bits below the track number.
constexpr int kJobTrackShift = 16;
constexpr UINT_PTR kJobResultMask = 0xFFFF;
// EV_JOB_DONE's and EV_JOB_RESULT's wParam for a track and an encoder result.
UINT_PTR MakeJobDoneParam(LONG track, HRESULT result);

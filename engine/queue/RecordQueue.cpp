/*
 * Runs the record jobs one after another and reports their combined progress. Start picks the
 * first job to run. Job events arrive in OnJobEvent on the encoder's thread, which passes them to
 * the owner and pushes a job's end into the inbox; OnJobDone then moves on to the next unskipped
 * job on the UI thread. m_lock guards the list and the position in it. m_startEvent is clear from
 * the launch of a job until it reports its start or its end, and StopLocked waits on it.
 */
#include "engine/queue/RecordQueue.h"

#include "engine/core/EngineEvents.h"
#include "engine/core/Wait.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr DWORD kStartWaitMs = 2500;
constexpr LONG kAnalogMode = 3;

// Job events that name a running job and may be dropped with it. The end
// of a job stays: its recording is finished and still has to reach the
// library.
bool IsDroppableJobEvent(UINT code)
{
    return code >= kFirstJobEvent && code <= kLastJobEvent && code != EV_JOB_DONE &&
           code != EV_JOB_RESULT;
}

} // namespace

UINT_PTR MakeJobDoneParam(LONG track, HRESULT result)
{
    UINT_PTR low = static_cast<UINT_PTR>(result) & kJobResultMask;
    // OnJobDone reads zero in the low bits as success, so a failure whose masked bits are all zero
    // gets a substitute value.
    if (result != S_OK && low == 0)
        low = kJobFailedLowBits;
    return static_cast<UINT_PTR>(static_cast<DWORD>(track) << kJobTrackShift) | low;
}

HRESULT CRecordQueueItem::PostJobEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    return m_queue ? m_queue->OnJobEvent(GetKey(), code, wParam, lParam) : E_FAIL;
}

// The event is manual-reset and signalled at first, so a Stop before any job was launched does not
// wait.
CRecordQueue::CRecordQueue(IQueueOwner* owner)
    : m_owner(owner), m_startEvent(CreateEventA(nullptr, TRUE, TRUE, nullptr)),
      m_inbox(this, &CRecordQueue::OnInboxEvent)
{}

CRecordQueue::~CRecordQueue()
{
    Clear();
}

CRecordQueueItem* CRecordQueue::JobAt(LONG index) const
{
    if (index < 0 || index >= static_cast<LONG>(m_jobs.size()))
        return nullptr;
    return m_jobs[index].get();
}

LONG CRecordQueue::NextUnskipped(LONG after) const
{
    // With job 2 of jobs 0 to 3 skipped, after 1 comes 3 and after 3 comes -1; after -1 the search
    // begins at job 0.
    for (LONG i = after + 1; CRecordQueueItem* job = JobAt(i); ++i)
        if (!job->IsSkipped())
            return i;
    return -1;
}

HRESULT CRecordQueue::AddJob(std::unique_ptr<CRecordQueueItem> job)
{
    if (!job)
        return E_POINTER;
    Lock hold(m_lock);
    job->Attach(this, m_inbox.NewKey());
    if (!job->IsSkipped())
        m_total += job->GetLength();
    m_jobs.push_back(std::move(job));
    if (m_current < 0)
        m_current = 0;
    return S_OK;
}

HRESULT CRecordQueue::Clear()
{
    MSG message;
    // PeekMessageA reaches only the calling thread's messages. It also delivers messages sent by
    // other threads, which here happens before m_lock is taken.
    for (UINT code = kFirstJobEvent; code <= kLastJobEvent; ++code) {
        if (!IsDroppableJobEvent(code))
            continue;
        while (PeekMessageA(&message, nullptr, code, code, PM_REMOVE)) {
        }
    }
    Lock hold(m_lock);
    m_inbox.DropPending();
    for (auto& job : m_jobs)
        CEventInbox::ReleaseKey(job->GetKey());
    // Deleting a running job stops its encoder and waits for it.
    m_jobs.clear();
    m_current = -1;
    m_done = 0;
    m_total = 0;
    m_recording = false;
    SetEvent(m_startEvent.get());
    return S_OK;
}

HRESULT CRecordQueue::Start()
{
    Lock hold(m_lock);
    // A start index of -1 takes the first unskipped job; any other value allows only that job. If
    // that one is skipped or absent, m_current stays -1 and S_OK is returned with nothing started.
    m_current = -1;
    for (LONG i = 0; CRecordQueueItem* job = JobAt(i); ++i) {
        if (!job->IsSkipped() && (m_startIndex == -1 || i == m_startIndex)) {
            m_current = i;
            break;
        }
    }
    CRecordQueueItem* job = CurrentJob();
    if (!job)
        return S_OK;
    m_stopped = false;
    m_recording = true;
    if (m_spinUp)
        job->SpinUp();
    // Cleared before the launch: clearing it afterwards could wipe out the start signal from the
    // encoder's thread, and the next Stop would wait the full 2500 ms.
    ResetEvent(m_startEvent.get());
    m_owner->Broadcast(EV_RECORD_STARTED, 0, m_total);
    job->Start();
    return S_OK;
}

HRESULT CRecordQueue::StopLocked()
{
    // Waits until the job has reported its start or its end, at most 2500 ms. m_lock stays held
    // meanwhile, which works because OnJobEvent signals without taking it.
    WaitServingSentMessages(m_startEvent.get(), kStartWaitMs);
    m_stopped = true;
    m_recording = false;
    CRecordQueueItem* job = CurrentJob();
    if (!job)
        return E_FAIL;
    job->Stop();
    return S_OK;
}

HRESULT CRecordQueue::Stop()
{
    Lock hold(m_lock);
    return StopLocked();
}

HRESULT CRecordQueue::StopCurrentJob()
{
    Lock hold(m_lock);
    CRecordQueueItem* job = CurrentJob();
    if (!job)
        return E_FAIL;
    // Unlike StopLocked this leaves m_stopped alone, so the end of this job lets OnJobDone go on
    // to the next one.
    job->Stop();
    return S_OK;
}

HRESULT CRecordQueue::SelectJob(LONG index)
{
    if (index == -1)
        return E_FAIL;
    Lock hold(m_lock);
    CRecordQueueItem* job = JobAt(index);
    if (job && job->IsSkipped()) {
        m_current = NextUnskipped(index);
        return S_OK;
    }
    if (job)
        m_current = index;
    if (m_recording && m_owner->IsListeningWhileRecording()) {
        StopLocked();
        Start();
    }
    return S_OK;
}

HRESULT CRecordQueue::SetJobSkipped(LONG index, bool skipped)
{
    Lock hold(m_lock);
    CRecordQueueItem* job = JobAt(index);
    if (!job)
        return E_FAIL;
    // A job that ran or runs keeps its share of the total.
    if (job->IsSkipped() != skipped && !job->IsFinished() && !job->IsRunning()) {
        // Only a real change of the flag moves the total: skipping a job of 180000 out of 380000
        // leaves 200000, and skipping it again changes nothing.
        if (skipped)
            m_total -= job->GetLength();
        else
            m_total += job->GetLength();
    }
    job->SetSkipped(skipped);
    return S_OK;
}

// This must not take m_lock: Clear holds it while a deleted job waits for its encoder, whose
// thread runs this method.
HRESULT CRecordQueue::OnJobEvent(ItemKey job, UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    const HRESULT result = m_owner->Broadcast(code, wParam, lParam);
    switch (code) {
    case EV_JOB_STARTED:
        SetEvent(m_startEvent.get());
        break;
    case EV_JOB_PROGRESS:
        // With 200000 ms of finished jobs and the current job at 30000, the progress reported is
        // 230000.
        m_owner->Broadcast(EV_RECORD_PROGRESS, wParam + m_done, m_total);
        break;
    case EV_JOB_DONE:
        // Moving on changes the queue: that is the UI thread's.
        m_inbox.Push({job, EV_JOB_DONE, wParam, lParam});
        // A job that never reported its start must not hold up a Stop.
        SetEvent(m_startEvent.get());
        break;
    case EV_JOB_FILE:
        m_owner->Broadcast(EV_RECORD_FILE, 0, lParam);
        break;
    default:
        break;
    }
    return result;
}

void CRecordQueue::OnInboxEvent(void* self, const InboxEvent& event)
{
    if (event.code == EV_JOB_DONE)
        static_cast<CRecordQueue*>(self)->OnJobDone(event.key, event.a, event.b);
}

void CRecordQueue::OnJobDone(ItemKey key, UINT_PTR wParam, UINT_PTR lParam)
{
    Lock hold(m_lock);
    if ((wParam & kJobResultMask) == 0)
        m_done += static_cast<DWORD>(lParam);
    // Only the end of the current job moves the queue on; a job replaced by
    // a Select or a new recording ended for that reason.
    CRecordQueueItem* job = CurrentJob();
    if (!job || job->GetKey() != key || m_stopped)
        return;
    m_current = NextUnskipped(m_current);
    CRecordQueueItem* next = CurrentJob();
    if (!next) {
        m_owner->Broadcast(EV_RECORD_FINISHED, 0, m_total);
        return;
    }
    if (m_extractMode == kAnalogMode) {
        // The drive itself is heard; the CD page starts the next job.
        m_owner->Broadcast(EV_PLAY_NEXT_ITEM, 0, m_current);
        return;
    }
    // Cleared again for each job, so that a Stop right after this launch waits for the new job's
    // start and is not let through by the previous one's signal.
    ResetEvent(m_startEvent.get());
    next->Start();
}

LONG CRecordQueue::SetStartIndex(LONG index)
{
    Lock hold(m_lock);
    const LONG old = m_startIndex;
    m_startIndex = index;
    return old;
}

LONG CRecordQueue::SetExtractMode(LONG mode)
{
    // Exchanged without m_lock. A job hands the mode to its encoder when it starts, so a change
    // leaves the running extraction as it is.
    return m_extractMode.exchange(mode);
}

LONG CRecordQueue::GetCurrentJobIndex() const
{
    Lock hold(m_lock);
    return CurrentJob() ? m_current : -1;
}

LONG CRecordQueue::GetNextJobIndex() const
{
    Lock hold(m_lock);
    // While no job is current m_current is -1, and the answer is the first unskipped job.
    return NextUnskipped(m_current);
}

bool CRecordQueue::IsJobSkipped(LONG index) const
{
    Lock hold(m_lock);
    const CRecordQueueItem* job = JobAt(index);
    return job && job->IsSkipped();
}

std::string CRecordQueue::GetJobFilePath(LONG index) const
{
    Lock hold(m_lock);
    const CRecordQueueItem* job = JobAt(index);
    return job ? job->GetPath() : std::string();
}

std::string CRecordQueue::GetCurrentJobPath() const
{
    Lock hold(m_lock);
    const CRecordQueueItem* job = CurrentJob();
    return job ? job->GetPath() : std::string();
}

LONG CRecordQueue::GetJobCount() const
{
    Lock hold(m_lock);
    return static_cast<LONG>(m_jobs.size());
}

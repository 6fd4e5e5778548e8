/*
 * Runs the extraction and encoding of one CD track as a record-queue item. The constructor reads
 * the disc's texts and the track's size into m_clip and m_length. Start enters the job in a map by
 * key and starts the encoder, whose callback finds the job by that key and passes the event on to
 * the record queue, along with job events derived from it. A job must therefore be attached to its
 * queue, which gives it its key, before Start.
 */
#include "engine/queue/RecordJob.h"

#include "common/BoundedCopy.h"
#include "engine/EngineHost.h"
#include "engine/core/EngineEvents.h"
#include "engine/core/EngineServices.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/queue/QueueOwner.h"
#include "engine/queue/RecordQueue.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

// 176.4 bytes of CD audio make one millisecond; counting in tenths keeps the arithmetic in
// integers: 52920000 bytes * 10 / 1764 = 300000 ms.
constexpr int64_t kTenthBytesPerMs = 1764;
// EV_JOB_SPEED: the extraction rate / 174.6, as tenths.
constexpr DWORD kTenthBytesPerSpeedUnit = 1746;
constexpr LONG kDefaultBlocks = 10;
constexpr size_t kClipTextLength = 80;
// The clip's track number is one byte, and 0 stands for none.
constexpr LONG kMaxTagTrackNumber = 255;
constexpr char kRightsNotice[] =
    "Copyright (c) 1999. Recorded for the owner of the disc, for private use.";

// The jobs whose encoder may still call back, by key. The lock is held while
// an event is handled, so a job cannot go away in the middle of one.
std::mutex& JobsLock()
{
    static std::mutex lock;
    return lock;
}

std::map<ItemKey, CRecordJob*>& Jobs()
{
    static std::map<ItemKey, CRecordJob*> jobs;
    return jobs;
}

void CopyClipText(char* field, size_t size, const char* text)
{
    // A field of 64 bytes is limited to 64, one of 256 bytes to 81.
    const size_t limit = size < kClipTextLength + 1 ? size : kClipTextLength + 1;
    CopyTextCut(field, limit, text);
}

} // namespace

CRecordJob::CRecordJob(LONG drive, LONG track, LONG trackId, const char* path)
    : m_path(path ? path : ""), m_track(track), m_drive(drive)
{
    SetTrackId(trackId);
    if (m_path.size() >= MAX_PATH)
        m_path.resize(MAX_PATH - 1);
    FillClipProperties();
}

CRecordJob::~CRecordJob()
{
    // Stopping waits for the encoder's run to end, so that no event of it
    // comes after the job has gone.
    if (m_started)
        Stop();
    m_encode.SetEventSink(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(JobsLock());
    // The entry is erased only if it is this job's own; a job that never started has none.
    auto it = Jobs().find(GetKey());
    if (it != Jobs().end() && it->second == this)
        Jobs().erase(it);
}

void CRecordJob::FillClipProperties()
{
    std::memset(&m_clip, 0, sizeof(m_clip));
    CDiscInfo disc;
    CDTrackInfo track{};
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof(toc));
    disc.GetTrackInfo(toc, m_track, &track);
    CDiscSummary summary{};
    disc.GetDiscSummary(toc, &summary);
    CopyTextCut(m_clip.notice, sizeof(m_clip.notice), kRightsNotice);
    CopyClipText(m_clip.title, sizeof(m_clip.title), track.name);
    CopyClipText(m_clip.album, sizeof(m_clip.album), summary.title);
    CopyClipText(m_clip.artist, sizeof(m_clip.artist), track.artist);
    CopyClipText(m_clip.genre, sizeof(m_clip.genre), summary.genre);
    CopyTextCut(m_clip.clientId, sizeof(m_clip.clientId),
                GetEngineServices().GetClientId().c_str());
    m_clip.preEmphasis = track.flagged ? 1 : 0;
    // Track indexes count from 0 and the tag from 1: index 0 gives 1 and 254 gives 255. From 255
    // on, the field keeps the 0 of the memset.
    if (m_track >= 0 && m_track < kMaxTagTrackNumber)
        m_clip.trackNumber = static_cast<BYTE>(m_track + 1);
    m_length = track.bytes > 0 ? static_cast<DWORD>(track.bytes * 10 / kTenthBytesPerMs) : 0;
}

HRESULT CRecordJob::Start()
{
    {
        // The lock is given up before the encoder starts. It is not recursive and OnEncoderEvent
        // takes it, so an event raised on this thread by a failing start would otherwise block for
        // good.
        std::lock_guard<std::mutex> hold(JobsLock());
        Jobs()[GetKey()] = this;
    }
    CRecordQueue* queue = GetQueue();
    const LONG mode = queue ? queue->GetExtractMode() : kExtractNormal;
    const LONG blocks =
        static_cast<LONG>(GetEngineHost().GetUserPrefDWORD("NumBlocks", kDefaultBlocks));
    m_position = 0;
    SetFinished(false);
    // Set before the encoder starts, because the end event clears it; set later, it could
    // overwrite the clearing by a run that has already ended.
    m_started = true;
    m_encode.PrepareCDTrack(m_track, mode, blocks);
    // The sink gets the key and not the pointer, so an event that comes after the job has gone
    // finds no entry and is dropped.
    m_encode.SetEventSink(&CRecordJob::OnEncoderEvent, reinterpret_cast<void*>(GetKey()));
    // A start that fails is reported to the sink as the job's end.
    m_encode.EncodeCDTrack(m_path.c_str(), 1, &m_clip);
    return S_OK;
}

HRESULT CRecordJob::Stop()
{
    m_encode.Stop();
    m_cd.Stop();
    return S_OK;
}

void CRecordJob::SpinUp()
{
    m_cd.SpinUp();
}

UINT_PTR CRecordJob::TextId(const char* text)
{
    CRecordQueue* queue = GetQueue();
    return queue ? queue->GetTextOwner()->AddEventText(text) : 0;
}

LONG WINAPI CRecordJob::OnEncoderEvent(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user)
{
    // Nothing called while handling the event may delete the job, since its destructor takes this
    // same lock.
    std::lock_guard<std::mutex> hold(JobsLock());
    auto it = Jobs().find(reinterpret_cast<ItemKey>(user));
    if (it != Jobs().end())
        it->second->HandleEncoderEvent(code, wParam, lParam);
    return 0;
}

void CRecordJob::HandleEncoderEvent(LONG code, UINT_PTR wParam, INT_PTR lParam)
{
    // The encoder's own event reaches the observers first.
    PostJobEvent(static_cast<UINT>(code), wParam, static_cast<UINT_PTR>(lParam));
    switch (code) {
    case kEAEventProgress: {
        int64_t bytes = 0;
        m_encode.GetBytesDone(&bytes);
        m_position = bytes > 0 ? static_cast<DWORD>(bytes * 10 / kTenthBytesPerMs) : 0;
        PostJobEvent(EV_JOB_TRACK, static_cast<UINT_PTR>(m_track), 0);
        PostJobEvent(EV_JOB_PROGRESS, m_position, m_length);
        PostJobEvent(EV_JOB_SPEED, m_cd.GetExtractionRate() * 10 / kTenthBytesPerSpeedUnit, 0);
        break;
    }
    case kEAEventEnded: {
        SetRunning(false);
        SetFinished(true);
        // From here on the shared encoder may serve another job, so the destructor must no longer
        // call Stop.
        m_started = false;
        const UINT_PTR done =
            MakeJobDoneParam(m_track, static_cast<HRESULT>(static_cast<ULONG>(wParam)));
        // The path travels as the id of a kept copy. EV_JOB_DONE comes after the result because it
        // is what makes the queue move on; it carries the length that is added to the finished
        // time.
        PostJobEvent(EV_JOB_RESULT, done, TextId(m_path.c_str()));
        PostJobEvent(EV_JOB_DONE, done, m_length);
        m_encode.SetEventSink(nullptr, nullptr);
        break;
    }
    case kEAEventStarted:
        SetRunning(true);
        PostJobEvent(EV_JOB_STARTED, static_cast<UINT_PTR>(m_drive),
                     static_cast<UINT_PTR>(m_track));
        PostJobEvent(EV_JOB_FILE, 0, TextId(reinterpret_cast<const char*>(lParam)));
        break;
    case kEAEventState:
        PostJobEvent(EV_JOB_READ_STATE, wParam, static_cast<UINT_PTR>(m_cd.GetReadState()));
        break;
    default:
        break;
    }
}

// Filling the engine's queues.
#include "engine/core/Engine.h"

#include "engine/play/CDTrackPlayItem.h"
#include "engine/play/FilePlayItem.h"
#include "engine/queue/RecordJob.h"

#include <new>

HRESULT CEngine::AddFileItem(const char* path, LONG trackId, const void* owner, LONG index)
{
    // A null path is refused before an item is built. Index -1 appends the item, any other value
    // inserts it at that place.
    if (!path)
        return E_FAIL;
    std::unique_ptr<CFilePlayItem> item(new (std::nothrow) CFilePlayItem(path, trackId));
    if (!item)
        return E_OUTOFMEMORY;
    // The owner must be set before the item is moved into the queue, because the pointer is empty
    // afterwards.
    item->SetOwner(owner);
    if (index == -1)
        return m_playQueue.AddItem(std::move(item));
    return m_playQueue.InsertItem(std::move(item), index);
}

HRESULT CEngine::AddCDTrackItem(LONG drive, LONG track, LONG trackId)
{
    std::unique_ptr<CCDTrackPlayItem> item(new (std::nothrow)
                                               CCDTrackPlayItem(drive, track, trackId));
    if (!item)
        return E_OUTOFMEMORY;
    return m_playQueue.AddItem(std::move(item));
}

HRESULT CEngine::AddRecordJob(LONG drive, LONG track, LONG trackId, const char* path)
{
    if (!path)
        return E_FAIL;
    std::unique_ptr<CRecordJob> job(new (std::nothrow) CRecordJob(drive, track, trackId, path));
    if (!job)
        return E_OUTOFMEMORY;
    return AddJob(std::move(job));
}

HRESULT CEngine::ClearAll()
{
    // The results of both clears are dropped and the answer is S_OK in any case. The event
    // callback is taken away last, when both queues have been told to clear.
    m_playQueue.Clear();
    CRecordQueue::Clear();
    CCDAudio().SetEventCallback(nullptr, nullptr);
    return S_OK;
}

#include "engine/queue/PlayQueue.h"

#include "common/BoundedCopy.h"

#include <cstring>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

} // namespace

CPlayQueue::CPlayQueue(IQueueOwner* owner)
    : m_owner(owner), m_inbox(this, &CPlayQueue::OnInboxEvent)
{}

CPlayQueue::~CPlayQueue()
{
    Clear();
}

CPlayOrder::SkipTest CPlayQueue::Skipped() const
{
    return [this](LONG index) {
        const CPlayQueueItem* item = ItemAt(index);
        return !item || item->IsSkipped();
    };
}

CPlayQueueItem* CPlayQueue::ItemAt(LONG index) const
{
    if (index < 0 || index >= static_cast<LONG>(m_items.size()))
        return nullptr;
    return m_items[index].get();
}

CPlayQueueItem* CPlayQueue::CurrentItem() const
{
    return ItemAt(m_order.GetCurrent());
}

LONG CPlayQueue::IndexOf(ItemKey key) const
{
    if (key == 0)
        return -1;
    const LONG current = m_order.GetCurrent();
    if (ItemAt(current) && ItemAt(current)->GetKey() == key)
        return current;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->GetKey() == key)
            return static_cast<LONG>(i);
    return -1;
}

HRESULT CPlayQueue::AddItem(std::unique_ptr<CPlayQueueItem> item)
{
    if (!item)
        return E_POINTER;
    Lock hold(m_lock);
    item->Attach(this, m_inbox.NewKey());
    m_total += item->GetLength();
    m_items.push_back(std::move(item));
    m_order.Resize(GetItemCount());
    if (m_order.GetCurrent() < 0)
        m_order.SetCurrent(0);
    if (m_order.GetShuffle())
        m_order.Reshuffle(GetItemCount());
    return S_OK;
}

HRESULT CPlayQueue::InsertItem(std::unique_ptr<CPlayQueueItem> item, LONG index)
{
    if (!item)
        return E_POINTER;
    Lock hold(m_lock);
    item->Attach(this, m_inbox.NewKey());
    const LONG count = GetItemCount();
    const LONG at = index < 0 || index > count ? count : index;
    m_items.insert(m_items.begin() + at, std::move(item));
    m_order.OnInserted(at, count + 1);
    return S_OK;
}

std::unique_ptr<CPlayQueueItem> CPlayQueue::Detach(LONG index)
{
    std::unique_ptr<CPlayQueueItem> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + index);
    m_order.OnRemoved(index);
    CEventInbox::ReleaseKey(item->GetKey());
    return item;
}

HRESULT CPlayQueue::RemoveItem(LONG index)
{
    Lock hold(m_lock);
    if (!ItemAt(index))
        return E_FAIL;
    Detach(index).reset();
    return S_OK;
}

HRESULT CPlayQueue::MoveItem(LONG from, LONG to)
{
    Lock hold(m_lock);
    if (!ItemAt(from))
        return E_FAIL;
    std::unique_ptr<CPlayQueueItem> item = std::move(m_items[from]);
    m_items.erase(m_items.begin() + from);
    const LONG place = to < 0 || to > GetItemCount() ? GetItemCount() : to;
    m_items.insert(m_items.begin() + place, std::move(item));
    m_order.OnMoved(from, place);
    return S_OK;
}

HRESULT CPlayQueue::Clear()
{
    // Item events already posted to observers on this thread would name
    // items that are about to go.
    MSG message;
    while (PeekMessageA(&message, nullptr, kFirstItemEvent, kLastItemEvent, PM_REMOVE)) {
    }
    std::vector<std::unique_ptr<CPlayQueueItem>> items;
    {
        Lock hold(m_lock);
        m_inbox.DropPending();
        for (auto& item : m_items)
            CEventInbox::ReleaseKey(item->GetKey());
        items.swap(m_items);
        m_order.Resize(0);
        m_order.SetCurrent(-1);
        m_total = 0;
        m_itemPosition = 0;
        m_itemLength = 0;
        m_playing = false;
        // Deleting an item that plays stops it; under the lock, so that no
        // other call starts anything meanwhile.
        items.clear();
    }
    return S_OK;
}

LONG CPlayQueue::FollowingCDTracks(LONG index) const
{
    LONG drive = 0;
    LONG track = 0;
    const CPlayQueueItem* item = ItemAt(index);
    if (!m_cdRange || m_order.GetShuffle() || !item || !item->GetCDTrack(&drive, &track))
        return 0;
    LONG following = 0;
    for (LONG next = index + 1; const CPlayQueueItem* candidate = ItemAt(next); ++next) {
        LONG nextDrive = 0;
        LONG nextTrack = 0;
        if (candidate->IsSkipped() || !candidate->GetCDTrack(&nextDrive, &nextTrack) ||
            nextDrive != drive || nextTrack != track + 1 + following)
            break;
        ++following;
    }
    return following;
}

HRESULT CPlayQueue::StartCurrent(DWORD startMs)
{
    CPlayQueueItem* item = CurrentItem();
    if (!item)
        return kPlayNothingToPlay;
    m_userStop = false;
    item->SetFollowingTracks(FollowingCDTracks(m_order.GetCurrent()));
    if (item->Play(startMs) != S_OK)
        return E_FAIL;
    m_playing = true;
    m_order.MarkPlayed();
    return S_OK;
}

HRESULT CPlayQueue::Play(bool randomStart, DWORD startMs)
{
    Lock hold(m_lock);
    const LONG count = GetItemCount();
    if (randomStart && m_order.GetShuffle() && count > 0) {
        const LONG start = m_order.Random(count);
        m_order.SetStart(start);
        m_order.Select(start, Skipped());
    }
    // From the current item on in list order, past skipped items.
    LONG at = m_order.GetCurrent();
    while (ItemAt(at) && ItemAt(at)->IsSkipped())
        ++at;
    m_order.SetCurrent(ItemAt(at) ? at : -1);
    if (!CurrentItem())
        return kPlayNothingToPlay;
    const HRESULT result = StartCurrent(startMs);
    if (result != S_OK)
        return result;
    m_owner->Broadcast(EV_PLAY_STARTED, 0, m_total);
    return S_OK;
}

HRESULT CPlayQueue::Stop()
{
    Lock hold(m_lock);
    m_userStop = true;
    CPlayQueueItem* item = CurrentItem();
    m_playing = false;
    if (!item)
        return E_FAIL;
    item->Stop();
    return S_OK;
}

HRESULT CPlayQueue::Pause()
{
    Lock hold(m_lock);
    CPlayQueueItem* item = CurrentItem();
    return item ? item->Pause() : E_FAIL;
}

HRESULT CPlayQueue::Resume()
{
    Lock hold(m_lock);
    CPlayQueueItem* item = CurrentItem();
    if (!item)
        return S_OK;
    m_userStop = false;
    if (item->Resume() != S_OK)
        return E_FAIL;
    m_owner->Broadcast(EV_PLAY_STARTED, 0, m_total);
    m_playing = true;
    return S_OK;
}

HRESULT CPlayQueue::SeekRelative(LONG ms)
{
    Lock hold(m_lock);
    CPlayQueueItem* item = CurrentItem();
    if (!item)
        return E_FAIL;
    const HRESULT result = item->SeekRelative(ms);
    if (result == S_OK)
        m_itemPosition = static_cast<DWORD>(ms);
    return result;
}

HRESULT CPlayQueue::SeekTo(DWORD ms)
{
    Lock hold(m_lock);
    CPlayQueueItem* item = CurrentItem();
    if (!item)
        return E_FAIL;
    const HRESULT result = item->SeekTo(ms);
    if (result == S_OK)
        m_itemPosition = ms;
    return result;
}

HRESULT CPlayQueue::SelectItem(LONG index, bool restart)
{
    if (index == -1)
        return E_FAIL;
    Lock hold(m_lock);
    // The item that plays now is the one to stop, not the one selected.
    CPlayQueueItem* playing = CurrentItem();
    if (CPlayQueueItem* item = ItemAt(index)) {
        if (item->IsSkipped()) {
            m_order.MoveNext(index, Skipped());
            return S_OK;
        }
        m_order.SetCurrent(index);
    }
    if (restart && (m_playing || m_owner->IsListeningWhileRecording())) {
        m_userStop = true;
        if (playing)
            playing->Stop();
        m_playing = false;
        return Play(false, 0);
    }
    return S_OK;
}

void CPlayQueue::MoveNext(LONG index)
{
    Lock hold(m_lock);
    m_order.MoveNext(index, Skipped());
}

void CPlayQueue::MovePrevious(LONG index)
{
    Lock hold(m_lock);
    m_order.MovePrevious(index, Skipped());
}

HRESULT CPlayQueue::SetShuffle(bool on)
{
    Lock hold(m_lock);
    m_order.SetShuffleFlag(on);
    m_order.Select(m_order.GetCurrent(), Skipped());
    m_order.Resize(GetItemCount());
    if (on)
        m_order.Reshuffle(GetItemCount());
    return S_OK;
}

void CPlayQueue::Shuffle()
{
    Lock hold(m_lock);
    m_order.Reshuffle(GetItemCount());
}

void CPlayQueue::SeedShuffle(unsigned seed)
{
    Lock hold(m_lock);
    m_order.Seed(seed);
}

LONG CPlayQueue::GetCurrentIndex() const
{
    Lock hold(m_lock);
    return CurrentItem() ? m_order.GetCurrent() : -1;
}

LONG CPlayQueue::GetItemCount() const
{
    Lock hold(m_lock);
    return static_cast<LONG>(m_items.size());
}

LONG CPlayQueue::GetNextIndex() const
{
    Lock hold(m_lock);
    const CPlayOrder::SkipTest skipped = Skipped();
    bool any = false;
    for (LONG i = 0; i < GetItemCount() && !any; ++i)
        any = !skipped(i);
    if (!any)
        return -1;
    // On a copy: asking changes nothing, not even the shuffle of a wrap.
    CPlayOrder order = m_order;
    order.MoveNext(GetCurrentIndex(), skipped);
    return ItemAt(order.GetCurrent()) ? order.GetCurrent() : -1;
}

LONG CPlayQueue::GetPreviousIndex() const
{
    Lock hold(m_lock);
    if (m_items.empty())
        return -1;
    CPlayOrder order = m_order;
    order.MovePrevious(GetCurrentIndex(), Skipped());
    return ItemAt(order.GetCurrent()) ? order.GetCurrent() : -1;
}

bool CPlayQueue::IsPlaying() const
{
    Lock hold(m_lock);
    return m_playing;
}

bool CPlayQueue::IsItemSkipped(LONG index) const
{
    Lock hold(m_lock);
    const CPlayQueueItem* item = ItemAt(index);
    return item && item->IsSkipped();
}

std::string CPlayQueue::GetItemFilePath(LONG index) const
{
    Lock hold(m_lock);
    const CPlayQueueItem* item = ItemAt(index);
    return item ? item->GetPath() : std::string();
}

std::string CPlayQueue::GetCurrentItemPath() const
{
    Lock hold(m_lock);
    const CPlayQueueItem* item = CurrentItem();
    return item ? item->GetPath() : std::string();
}

void CPlayQueue::FillInfo(LONG index, PlayItemInfo* info) const
{
    const CPlayQueueItem* item = ItemAt(index);
    info->index = index;
    info->trackId = item->GetTrackId();
    info->owner = item->GetOwner();
    info->isCDTrack = item->GetCDTrack(&info->drive, &info->track);
    info->lengthMs = const_cast<CPlayQueueItem*>(item)->GetLength();
    CopyTextCut(info->path, sizeof(info->path), item->GetPath().c_str());
}

bool CPlayQueue::GetItemInfo(ItemKey key, PlayItemInfo* info) const
{
    if (!info)
        return false;
    Lock hold(m_lock);
    const LONG index = IndexOf(key);
    if (index < 0)
        return false;
    FillInfo(index, info);
    return true;
}

bool CPlayQueue::GetItemInfoAt(LONG index, PlayItemInfo* info) const
{
    if (!info)
        return false;
    Lock hold(m_lock);
    if (!ItemAt(index))
        return false;
    FillInfo(index, info);
    return true;
}

ItemKey CPlayQueue::GetItemKey(LONG index) const
{
    Lock hold(m_lock);
    const CPlayQueueItem* item = ItemAt(index);
    return item ? item->GetKey() : 0;
}

LONG CPlayQueue::IndexOfKey(ItemKey key) const
{
    Lock hold(m_lock);
    return IndexOf(key);
}

bool CPlayQueue::GetRepeat() const
{
    Lock hold(m_lock);
    return m_order.GetRepeat();
}

bool CPlayQueue::GetShuffle() const
{
    Lock hold(m_lock);
    return m_order.GetShuffle();
}

DWORD CPlayQueue::GetTotalLength() const
{
    Lock hold(m_lock);
    return m_total;
}

DWORD CPlayQueue::GetItemPosition() const
{
    Lock hold(m_lock);
    return m_itemPosition;
}

std::vector<LONG> CPlayQueue::GetShuffleOrder() const
{
    Lock hold(m_lock);
    return m_order.GetSuccessors();
}

HRESULT CPlayQueue::SetItemSkipped(LONG index, bool skipped)
{
    Lock hold(m_lock);
    CPlayQueueItem* item = ItemAt(index);
    if (!item)
        return E_FAIL;
    item->SetSkipped(skipped);
    return S_OK;
}

HRESULT CPlayQueue::SetItemTrackId(LONG index, LONG id)
{
    Lock hold(m_lock);
    CPlayQueueItem* item = ItemAt(index);
    if (!item)
        return E_FAIL;
    item->SetTrackId(id);
    return S_OK;
}

void CPlayQueue::SetRepeat(bool on)
{
    Lock hold(m_lock);
    m_order.SetRepeat(on);
}

void CPlayQueue::SetCDRangeExtension(bool on)
{
    Lock hold(m_lock);
    m_cdRange = on;
}

bool CPlayQueue::GetCDRangeExtension() const
{
    Lock hold(m_lock);
    return m_cdRange;
}

void CPlayQueue::SetRecordingFollow(bool on)
{
    Lock hold(m_lock);
    m_recordingFollow = on;
}

bool CPlayQueue::GetRecordingFollow() const
{
    Lock hold(m_lock);
    return m_recordingFollow;
}

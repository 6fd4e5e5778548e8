// How the play queue turns its items' events into play-queue events.
#include "engine/queue/PlayQueue.h"

#include "engine/cd/CDDevice.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// An item that ends more than this before its length counts as stopped.
constexpr DWORD kEndToleranceMs = 1000;

} // namespace

HRESULT CPlayQueueItem::PostItemEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    return m_queue ? m_queue->OnItemEvent(code, wParam, lParam) : E_FAIL;
}

void CPlayQueue::OnInboxEvent(void* self, const InboxEvent& event)
{
    static_cast<CPlayQueue*>(self)->RunInboxEvent(event);
}

// The lock is recursive because item->OnEvent may raise an event through PostItemEvent, and
// OnItemEvent then takes the same lock again on this thread.
void CPlayQueue::RunInboxEvent(const InboxEvent& event)
{
    Lock hold(m_lock);
    if (event.key == 0) {
        if (event.code == kCommandPlayItem)
            PlayAfterSkip(static_cast<ItemKey>(event.a), static_cast<LONG>(event.b));
        return;
    }
    // An item removed meanwhile gets nothing.
    if (CPlayQueueItem* item = ItemAt(IndexOf(event.key)))
        item->OnEvent(event.code, event.a, event.b);
}

void CPlayQueue::PostPlayItem(ItemKey key, LONG seekBy)
{
    // Key 0 marks a command for the queue itself. A negative seekBy survives the trip: -5000 is
    // widened with its sign here and cut back to -5000 in RunInboxEvent.
    m_inbox.Push({0, kCommandPlayItem, key, static_cast<UINT_PTR>(seekBy)});
}

void CPlayQueue::PlayAfterSkip(ItemKey key, LONG seekBy)
{
    // Only the item that was made current, and only while it still is.
    CPlayQueueItem* item = CurrentItem();
    // Between the push and this call another item may have been selected or this one removed; the
    // stale command then starts nothing.
    if (!item || item->GetKey() != key)
        return;
    if (StartCurrent(0) != S_OK || seekBy == 0)
        return;
    if (item->SeekRelative(seekBy) == S_OK)
        item->Resume();
}

HRESULT CPlayQueue::OnItemEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    Lock hold(m_lock);
    const LONG current = GetCurrentIndex();
    const bool started = code == EV_ITEM_STARTED || code == EV_ITEM_CD_TRACK_STARTED;
    // For the two start events observers get the current index in place of the item's lParam. The
    // switch comes after this broadcast, so they get the item's event before the play-queue events
    // that follow from it.
    const HRESULT result =
        m_owner->Broadcast(code, wParam, started ? static_cast<UINT_PTR>(current) : lParam);
    switch (code) {
    case EV_ITEM_POSITION:
        m_itemPosition = static_cast<DWORD>(wParam);
        m_itemLength = static_cast<DWORD>(lParam);
        m_owner->Broadcast(EV_PLAY_POSITION, wParam, m_total);
        break;
    case EV_ITEM_ENDED:
    case EV_ITEM_NEXT_CD_TRACK:
        HandleItemEnd(code, wParam, lParam);
        break;
    case EV_ITEM_SKIP_FORWARD:
        HandleSkipForward(wParam);
        break;
    case EV_ITEM_SKIP_BACK:
        HandleSkipBack(wParam);
        break;
    default:
        break;
    }
    return result;
}

void CPlayQueue::HandleItemEnd(UINT code, UINT_PTR wParam, UINT_PTR lParam)
{
    // m_userStop is set while the skip handlers stop the item, so an end raised by that Stop
    // cannot move the queue a second time.
    if (!CurrentItem() || m_userStop)
        return;
    // With a length of 200000, a last position of 199200 counts as played to the end (200200 is
    // not below 200000), while 150000 counts as stopped and is announced with wParam 1. A length
    // of 0 also counts as stopped.
    if (m_itemLength == 0 || m_itemPosition + kEndToleranceMs < m_itemLength) {
        m_owner->Broadcast(EV_PLAY_STOPPED, 1, m_total);
        return;
    }
    m_order.MoveNext(m_order.GetCurrent(), Skipped());
    if (CPlayQueueItem* next = CurrentItem()) {
        // Within a range the drive plays on into the new current item, which
        // must be the one that a Stop reaches.
        if (code == EV_ITEM_NEXT_CD_TRACK)
            next->TakeOverRange();
        // Starting the new current item is the observers' part.
        if (code == EV_ITEM_ENDED)
            m_owner->Broadcast(EV_PLAY_NEXT_ITEM, 0, m_order.GetCurrent());
        else
            m_owner->Broadcast(EV_PLAY_TRACK_INDEX, wParam, lParam);
        return;
    }
    // On repeat the queue starts the first unskipped item itself, through the inbox, whereas a
    // normal advance leaves the starting to the observers.
    if (m_order.GetRepeat()) {
        m_order.First(Skipped());
        if (CPlayQueueItem* first = CurrentItem())
            PostPlayItem(first->GetKey(), 0);
        return;
    }
    m_owner->Broadcast(EV_PLAY_STOPPED, 0, m_total);
}

void CPlayQueue::HandleSkipForward(UINT_PTR wParam)
{
    CPlayQueueItem* item = CurrentItem();
    if (!item || m_userStop)
        return;
    m_userStop = true;
    item->Stop();
    m_userStop = false;
    m_order.MoveNext(m_order.GetCurrent(), Skipped());
    if (CPlayQueueItem* next = CurrentItem()) {
        PostPlayItem(next->GetKey(), static_cast<LONG>(wParam));
        return;
    }
    m_owner->Broadcast(EV_ITEM_ENDED, 0, m_total);
    m_owner->Broadcast(EV_PLAY_STOPPED, 0, m_total);
}

void CPlayQueue::HandleSkipBack(UINT_PTR wParam)
{
    CPlayQueueItem* item = CurrentItem();
    if (!item || m_userStop)
        return;
    m_userStop = true;
    item->Stop();
    m_userStop = false;
    if (m_order.GetCurrent() == 0) {
        PostPlayItem(item->GetKey(), 0);
        return;
    }
    m_order.MovePrevious(m_order.GetCurrent(), Skipped());
    if (CPlayQueueItem* previous = CurrentItem()) {
        // A skip back past the start lands near the end of the previous item: a length of 180000
        // and a wParam of 5000 give a seek to 175000.
        const LONG back = static_cast<LONG>(previous->GetLength()) - static_cast<LONG>(wParam);
        PostPlayItem(previous->GetKey(), back);
    }
}

#include "engine/queue/EventInbox.h"

#include "common/MsgBouncer.h"

#include <map>
#include <mutex>

namespace {

// One lock for every inbox and the key table: it is only ever held for a
// few instructions, never while a handler runs.
std::mutex& InboxLock()
{
    static std::mutex lock;
    return lock;
}

std::map<ItemKey, CEventInbox*>& Keys()
{
    static std::map<ItemKey, CEventInbox*> keys;
    return keys;
}

std::map<UINT_PTR, CEventInbox*>& Inboxes()
{
    static std::map<UINT_PTR, CEventInbox*> inboxes;
    return inboxes;
}

UINT_PTR g_lastKey = 0;
UINT_PTR g_lastInbox = 0;

} // namespace

CEventInbox::CEventInbox(void* owner, Handler handler) : m_owner(owner), m_handler(handler)
{
    std::lock_guard<std::mutex> hold(InboxLock());
    m_id = ++g_lastInbox;
    Inboxes()[m_id] = this;
}

CEventInbox::~CEventInbox()
{
    std::unique_lock<std::mutex> hold(InboxLock());
    Inboxes().erase(m_id);
    for (auto it = Keys().begin(); it != Keys().end();)
        it = it->second == this ? Keys().erase(it) : std::next(it);
    m_events.clear();
    // A run on this very thread finds the inbox gone when its handler returns.
    while (m_runningThread != 0 && m_runningThread != GetCurrentThreadId()) {
        hold.unlock();
        Sleep(1);
        hold.lock();
    }
}

ItemKey CEventInbox::NewKey()
{
    std::lock_guard<std::mutex> hold(InboxLock());
    const ItemKey key = ++g_lastKey;
    Keys()[key] = this;
    return key;
}

void CEventInbox::ReleaseKey(ItemKey key)
{
    std::lock_guard<std::mutex> hold(InboxLock());
    auto it = Keys().find(key);
    if (it == Keys().end())
        return;
    std::deque<InboxEvent>& events = it->second->m_events;
    for (auto event = events.begin(); event != events.end();)
        event = event->key == key ? events.erase(event) : std::next(event);
    Keys().erase(it);
}

bool CEventInbox::Deliver(ItemKey key, UINT code, UINT_PTR a, UINT_PTR b)
{
    std::lock_guard<std::mutex> hold(InboxLock());
    auto it = Keys().find(key);
    if (it == Keys().end())
        return false;
    it->second->QueueLocked({key, code, a, b});
    return true;
}

void CEventInbox::Push(const InboxEvent& event)
{
    std::lock_guard<std::mutex> hold(InboxLock());
    QueueLocked(event);
}

void CEventInbox::QueueLocked(const InboxEvent& event)
{
    m_events.push_back(event);
    // A running drain picks the event up itself.
    if (m_drainPosted || m_runningThread != 0)
        return;
    CMsgBouncer bouncer;
    m_drainPosted = bouncer.Post(&CEventInbox::DrainCallback, m_id, 0, 0, 0);
}

void CEventInbox::DropPending()
{
    std::lock_guard<std::mutex> hold(InboxLock());
    m_events.clear();
}

void CEventInbox::RunPending()
{
    Drain(m_id);
}

size_t CEventInbox::GetPendingCount() const
{
    std::lock_guard<std::mutex> hold(InboxLock());
    return m_events.size();
}

void __cdecl CEventInbox::DrainCallback(UINT_PTR id, UINT_PTR, UINT_PTR, UINT_PTR)
{
    Drain(id);
}

void CEventInbox::Drain(UINT_PTR id)
{
    std::unique_lock<std::mutex> hold(InboxLock());
    auto found = Inboxes().find(id);
    if (found == Inboxes().end())
        return;
    CEventInbox* inbox = found->second;
    inbox->m_drainPosted = false;
    // A handler that pumps messages may reach a drain of the same inbox; the
    // outer run goes on with the events in order.
    if (inbox->m_runningThread != 0)
        return;
    const DWORD self = GetCurrentThreadId();
    inbox->m_runningThread = self;
    while (!inbox->m_events.empty()) {
        const InboxEvent event = inbox->m_events.front();
        inbox->m_events.pop_front();
        void* owner = inbox->m_owner;
        Handler handler = inbox->m_handler;
        hold.unlock();
        handler(owner, event);
        hold.lock();
        // The handler may have destroyed the inbox.
        found = Inboxes().find(id);
        if (found == Inboxes().end())
            return;
    }
    inbox->m_runningThread = 0;
}

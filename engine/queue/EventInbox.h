// CEventInbox: events of play items and record jobs on their way to the UI
// thread. Whatever thread an event comes from (the playback DLL's, the
// encoder's, the CD device's monitor), it is queued here under the key of
// its item and run on the UI thread through the message bouncer, in the
// order it came. An item is named only by its key, so an event that arrives
// after a Clear finds no item and is dropped instead of reaching freed memory.
//
// The application holds the message bouncer from start-up to shut-down; the
// inbox only posts to it.
#pragma once

#include "engine/core/EngineEvents.h"

#include <windows.h>

#include <deque>

struct InboxEvent
{
    ItemKey key;
    UINT code;
    UINT_PTR a;
    UINT_PTR b;
};

class CEventInbox
{
public:
    // Runs on the UI thread for each event, without any lock of the inbox held.
    using Handler = void (*)(void* owner, const InboxEvent& event);

    CEventInbox(void* owner, Handler handler);
    // Forgets the pending events and every key of the inbox. Waits for a run
    // of the handler on another thread to end.
    ~CEventInbox();
    CEventInbox(const CEventInbox&) = delete;
    CEventInbox& operator=(const CEventInbox&) = delete;

    // A new key whose delivered events come to this inbox.
    ItemKey NewKey();
    // No more events are taken for key; those already queued are dropped.
    static void ReleaseKey(ItemKey key);

    // Any thread: queues the event for the inbox of key. False when the key
    // has been released.
    static bool Deliver(ItemKey key, UINT code, UINT_PTR a, UINT_PTR b);
    // Any thread: queues an event of the owner itself.
    void Push(const InboxEvent& event);

    // Drops every pending event.
    void DropPending();
    // Runs the pending events now, on the calling thread.
    void RunPending();
    size_t GetPendingCount() const;

private:
    static void __cdecl DrainCallback(UINT_PTR id, UINT_PTR, UINT_PTR, UINT_PTR);
    static void Drain(UINT_PTR id);
    // Needs the process-wide inbox lock.
    void QueueLocked(const InboxEvent& event);

    void* m_owner;
    Handler m_handler;
    UINT_PTR m_id;
    std::deque<InboxEvent> m_events;
    bool m_drainPosted = false;
    DWORD m_runningThread = 0;
};

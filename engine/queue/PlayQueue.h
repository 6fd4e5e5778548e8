// CPlayQueue: the ordered play items of the engine, their current position,
// shuffle and repeat, and the turning of the items' events into play-queue
// events.
//
// Threads: every operation may come from any thread (the UI thread, the
// frame's worker); one lock serialises them and is held while an item
// starts or stops, which may wait for the playback DLL. The items' own
// events come through the queue's inbox and run on the UI thread. The
// playback DLL's and the encoder's threads never take the lock.
#pragma once

#include "engine/queue/EventInbox.h"
#include "engine/queue/PlayOrder.h"
#include "engine/queue/QueueItem.h"
#include "engine/queue/QueueOwner.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A copy of what observers ask about an item (EV_ITEM_STARTED names it by key).
struct PlayItemInfo
{
    LONG index = -1;
    LONG trackId = -1;
    const void* owner = nullptr;
    bool isCDTrack = false;
    LONG drive = -1;
    LONG track = -1;
    DWORD lengthMs = 0;
    char path[MAX_PATH] = {};
};

class CPlayQueue
{
public:
    explicit CPlayQueue(IQueueOwner* owner);
    ~CPlayQueue();
    CPlayQueue(const CPlayQueue&) = delete;
    CPlayQueue& operator=(const CPlayQueue&) = delete;

    // Filling. The queue owns the items.
    HRESULT AddItem(std::unique_ptr<CPlayQueueItem> item);
    HRESULT InsertItem(std::unique_ptr<CPlayQueueItem> item, LONG index);
    HRESULT RemoveItem(LONG index);
    HRESULT MoveItem(LONG from, LONG to);
    HRESULT Clear();

    // Playing.
    HRESULT Play(bool randomStart, DWORD startMs);
    HRESULT Stop();
    HRESULT Pause();
    HRESULT Resume();
    HRESULT SeekRelative(LONG ms);
    HRESULT SeekTo(DWORD ms);
    HRESULT SelectItem(LONG index, bool restart);
    void MoveNext(LONG index);
    void MovePrevious(LONG index);
    HRESULT SetShuffle(bool on);
    void Shuffle();

    // An item event, on the thread that raised it (the UI thread for events
    // that came through the inbox).
    HRESULT OnItemEvent(UINT code, UINT_PTR wParam, UINT_PTR lParam);

    // Queries.
    LONG GetCurrentIndex() const;
    LONG GetItemCount() const;
    LONG GetNextIndex() const;
    LONG GetPreviousIndex() const;
    bool IsPlaying() const;
    bool IsItemSkipped(LONG index) const;
    std::string GetItemFilePath(LONG index) const;
    std::string GetCurrentItemPath() const;
    bool GetItemInfo(ItemKey key, PlayItemInfo* info) const;
    bool GetItemInfoAt(LONG index, PlayItemInfo* info) const;
    ItemKey GetItemKey(LONG index) const;
    LONG IndexOfKey(ItemKey key) const;
    bool GetRepeat() const;
    bool GetShuffle() const;
    DWORD GetTotalLength() const;
    // The current item's last position in ms, from its position events.
    DWORD GetItemPosition() const;
    // The shuffle successors, for tests.
    std::vector<LONG> GetShuffleOrder() const;

    // Setters.
    HRESULT SetItemSkipped(LONG index, bool skipped);
    HRESULT SetItemTrackId(LONG index, LONG id);
    void SetRepeat(bool on);
    // Consecutive unskipped CD tracks play as one range (unless shuffling).
    void SetCDRangeExtension(bool on);
    bool GetCDRangeExtension() const;
    // File items open their file following a recording (CPlaybackSDK flag 1).
    void SetRecordingFollow(bool on);
    bool GetRecordingFollow() const;

    IQueueOwner* GetOwner() const { return m_owner; }
    CEventInbox& GetInbox() { return m_inbox; }
    // Tests make the shuffle reproducible.
    void SeedShuffle(unsigned seed);

private:
    // Internal commands that travel through the inbox with key 0.
    enum : UINT {
        kCommandPlayItem = 0xA001, // a: the item's key, b: ms to seek by after starting (signed)
    };

    static void OnInboxEvent(void* self, const InboxEvent& event);
    void RunInboxEvent(const InboxEvent& event);
    void PlayAfterSkip(ItemKey key, LONG seekBy);
    void PostPlayItem(ItemKey key, LONG seekBy);

    // Everything below needs m_lock.
    CPlayQueueItem* CurrentItem() const;
    CPlayQueueItem* ItemAt(LONG index) const;
    LONG IndexOf(ItemKey key) const;
    CPlayOrder::SkipTest Skipped() const;
    HRESULT StartCurrent(DWORD startMs);
    LONG FollowingCDTracks(LONG index) const;
    void FillInfo(LONG index, PlayItemInfo* info) const;
    std::unique_ptr<CPlayQueueItem> Detach(LONG index);
    void HandleItemEnd(UINT code, UINT_PTR wParam, UINT_PTR lParam);
    void HandleSkipForward(UINT_PTR wParam);
    void HandleSkipBack(UINT_PTR wParam);

    IQueueOwner* m_owner;
    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CPlayQueueItem>> m_items;
    CPlayOrder m_order;
    DWORD m_total = 0;
    DWORD m_itemPosition = 0;
    DWORD m_itemLength = 0;
    bool m_userStop = false;
    bool m_playing = false;
    bool m_cdRange = false;
    bool m_recordingFollow = false;
    CEventInbox m_inbox; // last: destroyed first, before the items go
};

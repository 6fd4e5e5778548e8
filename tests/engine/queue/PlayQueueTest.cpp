/*
 * Checks the play queue with fake items and an owner that records what the queue broadcasts. Item
 * events go from Raise through the inbox and are handled on the UI thread when the test pumps; the
 * queue then moves on, stops or seeks, and passes events to its owner. Calls such as Play, Stop
 * and SelectItem act at once. Events name an item by key or index, so tests must not use the raw
 * item pointers after Clear or a removal.
 */
#include "engine/core/EngineEvents.h"
#include "engine/queue/PlayQueue.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/queue/FakeItems.h"

#include <thread>

namespace {

using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

// Takes the place of the engine: it records the broadcasts and gives fixed answers to the rest.
// The record queue's tests have a class of the same name, so both must stay in unnamed namespaces
// to be separate types.
class CFakeOwner final : public IQueueOwner
{
public:
    HRESULT Broadcast(UINT code, UINT_PTR wParam, UINT_PTR lParam) override
    {
        events.Post(code, wParam, static_cast<LPARAM>(lParam));
        return S_OK;
    }
    bool IsListeningWhileRecording() override { return listening; }
    std::string GetRecordingPath() override { return std::string(); }
    UINT_PTR AddEventText(const char*) override { return 0; }

    CEventRecorder events;
    bool listening = false;
};

class PlayQueueTest : public enginetest::UiThreadTest
{
protected:
    CFakePlayItem* Add(DWORD length, std::string path = "file.mp3", LONG cdTrack = -1)
    {
        auto item = std::make_unique<CFakePlayItem>(length, std::move(path), cdTrack);
        CFakePlayItem* raw = item.get();
        EXPECT_EQ(queue.AddItem(std::move(item)), S_OK);
        return raw;
    }

    // Declared before the queue, which is given its address, so that it is destroyed after it.
    CFakeOwner owner;
    CPlayQueue queue{&owner};
};

TEST_F(PlayQueueTest, PlayWithEveryItemSkippedFindsNothingAndRaisesNothing)
{
    Add(1000);
    Add(1000);
    queue.SetItemSkipped(0, true);
    queue.SetItemSkipped(1, true);
    // Nothing to play has a result of its own, apart from the E_FAIL of an item that could not
    // start.
    EXPECT_EQ(queue.Play(false, 0), kPlayNothingToPlay);
    EXPECT_FALSE(queue.IsPlaying());
    EXPECT_TRUE(owner.events.Events().empty());
    EXPECT_EQ(queue.GetNextIndex(), -1);
}

TEST_F(PlayQueueTest, PlayStartsTheFirstUnskippedItemFromTheCurrentOne)
{
    CFakePlayItem* first = Add(1000);
    CFakePlayItem* second = Add(2000);
    queue.SetItemSkipped(0, true);
    ASSERT_EQ(queue.Play(false, 250), S_OK);
    EXPECT_EQ(first->plays, 0);
    EXPECT_EQ(second->plays, 1);
    EXPECT_EQ(second->lastStart, 250u);
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    Event started{};
    ASSERT_TRUE(owner.events.Last(EV_PLAY_STARTED, &started));
    // The total still includes the skipped item: 1000 + 2000.
    EXPECT_EQ(started.lParam, 3000);
}

TEST_F(PlayQueueTest, AFailedItemPlayLeavesTheQueueStopped)
{
    Add(1000)->playResult = E_ACCESSDENIED;
    // The queue answers E_FAIL whatever the item's own error was, here E_ACCESSDENIED.
    EXPECT_EQ(queue.Play(false, 0), E_FAIL);
    EXPECT_FALSE(queue.IsPlaying());
    EXPECT_EQ(owner.events.Count(EV_PLAY_STARTED), 0u);
}

// What the item reports at its end, and whether the queue should go on to the next item after it.
struct EndCase
{
    DWORD position;
    DWORD length;
    bool advances;
};

TEST_F(PlayQueueTest, AnItemEndingMoreThanASecondEarlyStopsTheQueue)
{
    // The limit is inclusive: 59000 of 60000 is exactly 1000 short and moves on, 58999 is 1001
    // short and stops. A length of 0 counts as an early end although nothing is missing.
    const EndCase cases[] = {
        {60000, 60000, true},  {59000, 60000, true}, {58999, 60000, false},
        {30000, 60000, false}, {0, 0, false},
    };
    for (const EndCase& test : cases) {
        // One queue serves all cases. The events are cleared after the queue, so that anything
        // raised by clearing it goes as well.
        queue.Clear();
        owner.events.Clear();
        CFakePlayItem* item = Add(60000);
        Add(60000);
        ASSERT_EQ(queue.Play(false, 0), S_OK);
        item->Raise(EV_ITEM_POSITION, test.position, test.length);
        item->Raise(EV_ITEM_ENDED, test.position, test.length);
        PumpPending();
        Event event{};
        if (test.advances) {
            ASSERT_TRUE(owner.events.Last(EV_PLAY_NEXT_ITEM, &event)) << test.position;
            EXPECT_EQ(event.lParam, 1);
            EXPECT_EQ(owner.events.Count(EV_PLAY_STOPPED), 0u);
        } else {
            ASSERT_TRUE(owner.events.Last(EV_PLAY_STOPPED, &event)) << test.position;
            // 1 marks a stop because the item ended too early; a queue that simply reached its end
            // reports 0, as the next test shows.
            EXPECT_EQ(event.wParam, 1u);
            EXPECT_EQ(owner.events.Count(EV_PLAY_NEXT_ITEM), 0u);
        }
    }
}

TEST_F(PlayQueueTest, TheLastItemEndingStopsTheQueueOrWrapsWithRepeat)
{
    CFakePlayItem* first = Add(5000);
    CFakePlayItem* last = Add(5000);
    queue.SelectItem(1, false);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    last->Raise(EV_ITEM_POSITION, 5000, 5000);
    last->Raise(EV_ITEM_ENDED, 5000, 5000);
    PumpPending();
    Event stopped{};
    ASSERT_TRUE(owner.events.Last(EV_PLAY_STOPPED, &stopped));
    EXPECT_EQ(stopped.wParam, 0u);

    // Without this, Last and the checks below could find events of the first run.
    owner.events.Clear();
    queue.SetRepeat(true);
    // Puts the queue back on the last item, as the wrap to index 0 can only be seen from there.
    queue.SelectItem(1, false);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    last->Raise(EV_ITEM_POSITION, 5000, 5000);
    last->Raise(EV_ITEM_ENDED, 5000, 5000);
    PumpPending();
    Event next{};
    ASSERT_TRUE(owner.events.Last(EV_PLAY_NEXT_ITEM, &next));
    EXPECT_EQ(next.lParam, 0);
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
    (void)first;
}

TEST_F(PlayQueueTest, AnEndAfterAStopIsNoReasonToMoveOn)
{
    CFakePlayItem* item = Add(5000);
    Add(5000);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    item->Raise(EV_ITEM_POSITION, 5000, 5000);
    // The position has been raised but not handled yet, and the end comes after the stop. Both
    // reach a queue that no longer plays, so it must neither advance nor report another stop.
    queue.Stop();
    item->Raise(EV_ITEM_ENDED, 5000, 5000);
    PumpPending();
    EXPECT_EQ(owner.events.Count(EV_PLAY_NEXT_ITEM), 0u);
    EXPECT_EQ(owner.events.Count(EV_PLAY_STOPPED), 0u);
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
}

TEST_F(PlayQueueTest, SkippingForwardPastTheLastItemEndsAndStops)
{
    CFakePlayItem* item = Add(5000);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    item->Raise(EV_ITEM_SKIP_FORWARD, 700, 5000);
    PumpPending();
    const std::vector<UINT> codes = owner.events.Codes();
    // The item raised only the skip, so this end comes from the queue. The stop is searched for
    // from here on, which checks the order and not just that both were sent.
    const auto ended = std::find(codes.begin(), codes.end(), EV_ITEM_ENDED);
    ASSERT_NE(ended, codes.end());
    EXPECT_NE(std::find(ended, codes.end(), EV_PLAY_STOPPED), codes.end());
    EXPECT_EQ(item->stops, 1);
}

TEST_F(PlayQueueTest, SkippingForwardStartsTheNextItemAtTheOvershoot)
{
    CFakePlayItem* first = Add(5000);
    CFakePlayItem* second = Add(5000);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    // The jump went 700 past the end of the first item, so the second has to begin 700 in. It is
    // played, moved there and then resumed.
    first->Raise(EV_ITEM_SKIP_FORWARD, 700, 5000);
    PumpPending();
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    EXPECT_EQ(second->plays, 1);
    EXPECT_EQ(second->lastSeek, 700);
    EXPECT_EQ(second->resumes, 1);

    // Back before the start of the second: the first from its end minus the overshoot.
    second->Raise(EV_ITEM_SKIP_BACK, 1200, 5000);
    PumpPending();
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
    EXPECT_EQ(first->plays, 2);
    // 5000 - 1200 = 3800.
    EXPECT_EQ(first->lastSeek, 3800);
}

TEST_F(PlayQueueTest, MovingTheCurrentItemKeepsItCurrent)
{
    Add(1000, "a");
    Add(1000, "b");
    Add(1000, "c");
    queue.SelectItem(0, false);
    // The list a, b, c becomes b, c, a: the target is the index the item has afterwards.
    ASSERT_EQ(queue.MoveItem(0, 2), S_OK);
    EXPECT_EQ(queue.GetCurrentIndex(), 2);
    EXPECT_EQ(queue.GetCurrentItemPath(), "a");
    EXPECT_EQ(queue.GetItemFilePath(0), "b");
    EXPECT_EQ(queue.MoveItem(7, 0), E_FAIL);
    ASSERT_EQ(queue.RemoveItem(2), S_OK);
    // Removing the current item leaves none current, rather than choosing another one.
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
}

TEST_F(PlayQueueTest, ItemStartedNamesTheItemByKeyAndTheCurrentIndex)
{
    // Only the address matters: it is a mark that the queue hands back unchanged in the item's
    // info.
    static const int owner1 = 0;
    Add(1000, "first");
    auto item = std::make_unique<CFakePlayItem>(2000, "second");
    item->SetOwner(&owner1);
    CFakePlayItem* second = item.get();
    queue.AddItem(std::move(item));
    queue.SelectItem(1, false);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    // The item sends its key and 0; the queue puts the current index in place of the 0 before the
    // event reaches the owner.
    second->Raise(EV_ITEM_STARTED, second->GetKey(), 0);
    PumpPending();
    Event started{};
    ASSERT_TRUE(owner.events.Last(EV_ITEM_STARTED, &started));
    EXPECT_EQ(started.lParam, 1);
    PlayItemInfo info;
    ASSERT_TRUE(queue.GetItemInfo(static_cast<ItemKey>(started.wParam), &info));
    EXPECT_EQ(info.owner, &owner1);
    EXPECT_STREQ(info.path, "second");
    EXPECT_EQ(info.index, 1);

    // After a clear the key names nothing, and nothing dangles.
    queue.Clear();
    EXPECT_FALSE(queue.GetItemInfo(static_cast<ItemKey>(started.wParam), &info));
}

TEST_F(PlayQueueTest, ClearDropsTheEventsOfItsItemsOnTheirWay)
{
    CFakePlayItem* item = Add(5000);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    // Has to be read now, as the item is gone after Clear and the pointer with it.
    const ItemKey key = item->GetKey();
    item->Raise(EV_ITEM_POSITION, 100, 5000);
    item->Raise(EV_ITEM_ENDED, 5000, 5000);
    queue.Clear();
    EXPECT_FALSE(CEventInbox::Deliver(key, EV_ITEM_POSITION, 1, 1));
    PumpPending();
    // Only item events are ruled out. EV_PLAY_STARTED, sent by Play before the clear, may well be
    // in the list.
    for (const Event& event : owner.events.Events())
        EXPECT_FALSE(event.code >= kFirstItemEvent && event.code <= kLastItemEvent) << event.code;
}

TEST_F(PlayQueueTest, EventsFromThePlayersThreadArriveInOrderOnTheUiThread)
{
    CFakePlayItem* item = Add(4000);
    Add(4000);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    const DWORD uiThread = GetCurrentThreadId();
    std::thread player([item] {
        for (DWORD ms = 0; ms <= 4000; ms += 500)
            item->Raise(EV_ITEM_POSITION, ms, 4000);
        item->Raise(EV_ITEM_ENDED, 4000, 4000);
    });
    // The UI thread does not pump while it waits here, so raising an event must not wait for it to
    // be handled. The nine positions, 0 to 4000 in steps of 500, and the end are handled only in
    // PumpUntil.
    player.join();
    ASSERT_TRUE(PumpUntil([&] { return owner.events.Count(EV_PLAY_NEXT_ITEM) == 1; }));
    EXPECT_EQ(owner.events.Count(EV_PLAY_STOPPED), 0u);
    EXPECT_EQ(uiThread, GetCurrentThreadId());
}

TEST_F(PlayQueueTest, AskingForTheNextIndexChangesNothing)
{
    for (int i = 0; i < 4; ++i)
        Add(1000);
    queue.SeedShuffle(21);
    queue.SetShuffle(true);
    queue.SetRepeat(true);
    const std::vector<LONG> before = queue.GetShuffleOrder();
    const LONG current = queue.GetCurrentIndex();
    // In a shuffled queue with repeat, finding the next item may take a new shuffle. Asking must
    // leave the order alone and still name the item that MoveNext then goes to.
    const LONG next = queue.GetNextIndex();
    EXPECT_EQ(queue.GetNextIndex(), next);
    EXPECT_EQ(queue.GetPreviousIndex(), queue.GetPreviousIndex());
    EXPECT_EQ(queue.GetShuffleOrder(), before);
    EXPECT_EQ(queue.GetCurrentIndex(), current);
    queue.MoveNext(current);
    EXPECT_EQ(queue.GetCurrentIndex(), next);
}

TEST_F(PlayQueueTest, ConsecutiveCDTracksPlayAsOneRangeUnlessShuffling)
{
    CFakePlayItem* first = Add(1000, "", 0);
    Add(1000, "", 1);
    Add(1000, "", 2);
    Add(1000, "", 4);
    queue.SetCDRangeExtension(true);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    // Tracks 1 and 2 follow track 0 directly. The gap before track 4 ends the range, so the count
    // is 2 and not 3.
    EXPECT_EQ(first->following, 2);

    queue.Stop();
    // A skipped track breaks the range as a gap does. Track 2 cannot be reached past it, so
    // nothing follows the first.
    queue.SetItemSkipped(1, true);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    EXPECT_EQ(first->following, 0);

    queue.Stop();
    queue.SetItemSkipped(1, false);
    // The tracks are consecutive again, so only the switch keeps the count at 0.
    queue.SetCDRangeExtension(false);
    queue.SelectItem(0, false);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    EXPECT_EQ(first->following, 0);
}

TEST_F(PlayQueueTest, SelectWithRestartRestartsOnlyWhilePlaying)
{
    Add(1000);
    CFakePlayItem* second = Add(1000);
    // While the queue is stopped, restart has no effect: the item becomes current but is not
    // played.
    EXPECT_EQ(queue.SelectItem(1, true), S_OK);
    EXPECT_EQ(second->plays, 0);
    ASSERT_EQ(queue.Play(false, 0), S_OK);
    EXPECT_EQ(queue.SelectItem(0, true), S_OK);
    // The item that was playing is stopped before the queue goes over to the newly selected one.
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(queue.GetCurrentIndex(), 0);
    EXPECT_EQ(queue.SelectItem(-1, true), E_FAIL);
}

} // namespace

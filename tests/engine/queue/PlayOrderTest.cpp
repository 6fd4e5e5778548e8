/*
 * Checks which item comes next or before in a play order, without a queue or items: CPlayOrder
 * works on plain indexes, and a callback says which of them to skip. In shuffle the order is a
 * list of successors, where entry i names the item after i, and the tests check that it stays a
 * single ring while the list changes. An index of -1 means that there is no current item. Most
 * tests that shuffle set a seed, so a failure can be repeated.
 */
#include "engine/queue/PlayOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

const CPlayOrder::SkipTest kNoneSkipped = [](LONG) { return false; };
const CPlayOrder::SkipTest kAllSkipped = [](LONG) { return true; };

// True when the successors form one cycle through every item.
bool IsOneCycle(const std::vector<LONG>& next)
{
    if (next.empty())
        return true;
    std::set<LONG> seen;
    LONG at = 0;
    for (size_t step = 0; step < next.size(); ++step) {
        // An index out of range or seen before ends the walk, so a broken list cannot loop or read
        // outside. With {1, 0, 2} the walk goes 0, 1, 0 and fails at the third step, as item 2 is
        // cut off.
        if (at < 0 || at >= static_cast<LONG>(next.size()) || !seen.insert(at).second)
            return false;
        at = next[at];
    }
    // The last step has to lead back to the first item. {1, 2, 0} does; {1, 2, 1} visits all three
    // but ends at 1.
    return at == 0 && seen.size() == next.size();
}

TEST(PlayOrderTest, ShuffleMakesOneCycleThroughEveryItemBackToTheFirst)
{
    for (LONG count : {1, 2, 5, 17}) {
        for (unsigned seed : {1u, 7u, 12345u}) {
            CPlayOrder order;
            order.Seed(seed);
            order.Reshuffle(count);
            EXPECT_TRUE(IsOneCycle(order.GetSuccessors())) << count << " items, seed " << seed;
        }
    }
    CPlayOrder single;
    // With one item the only possible ring is the item following itself.
    single.Reshuffle(1);
    EXPECT_EQ(single.GetSuccessors(), std::vector<LONG>{0});
}

TEST(PlayOrderTest, ShuffledRoundPlaysEachItemOnceThenEndsOrStartsAgainWithRepeat)
{
    for (bool repeat : {false, true}) {
        CPlayOrder order;
        order.Seed(99);
        order.SetShuffleFlag(true);
        order.SetRepeat(repeat);
        order.Reshuffle(5);
        order.First(kNoneSkipped);
        std::set<LONG> played;
        // Five marks and moves use up the round of five items. Where the fifth move leads is what
        // differs with repeat.
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(order.GetCurrent(), -1);
            EXPECT_TRUE(played.insert(order.GetCurrent()).second);
            order.MarkPlayed();
            order.MoveNext(order.GetCurrent(), kNoneSkipped);
        }
        if (repeat) {
            // A new round: nothing of it is played yet.
            ASSERT_NE(order.GetCurrent(), -1);
            EXPECT_FALSE(order.IsPlayed(order.GetCurrent()));
        } else {
            EXPECT_EQ(order.GetCurrent(), -1);
        }
    }
}

TEST(PlayOrderTest, NextAndPreviousEndWhenEveryItemIsSkippedAlsoWithRepeat)
{
    for (bool shuffle : {false, true}) {
        CPlayOrder order;
        order.SetShuffleFlag(shuffle);
        order.SetRepeat(true);
        order.Reshuffle(4);
        order.SetCurrent(1);
        // With repeat there is no end of the list to stop at, so the search has to give up by
        // itself once it has found nothing; otherwise it would circle forever.
        order.MoveNext(1, kAllSkipped);
        EXPECT_EQ(order.GetCurrent(), -1) << "shuffle " << shuffle;
        order.SetCurrent(2);
        order.MovePrevious(2, kAllSkipped);
        EXPECT_EQ(order.GetCurrent(), -1) << "shuffle " << shuffle;
    }
}

TEST(PlayOrderTest, ListOrderStepsOverSkippedItems)
{
    CPlayOrder order;
    order.Resize(5);
    // Leaves 0, 2 and 4 of the five items. Without repeat, a move past 4 or before 0 gives -1;
    // with repeat it goes on at the other end.
    const CPlayOrder::SkipTest oddSkipped = [](LONG i) { return i % 2 == 1; };
    order.MoveNext(0, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), 2);
    order.MoveNext(4, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), -1);
    order.MovePrevious(4, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), 2);
    order.MovePrevious(0, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), -1);
    order.SetRepeat(true);
    order.MoveNext(4, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), 0);
    order.MovePrevious(0, oddSkipped);
    EXPECT_EQ(order.GetCurrent(), 4);
}

TEST(PlayOrderTest, PreviousInAShuffledRoundEndsWhereTheRoundBegan)
{
    CPlayOrder order;
    order.Seed(3);
    order.SetShuffleFlag(true);
    order.Reshuffle(6);
    order.SetCurrent(4);
    order.MarkPlayed();
    order.MoveNext(4, kNoneSkipped);
    const LONG second = order.GetCurrent();
    ASSERT_NE(second, -1);
    order.MovePrevious(second, kNoneSkipped);
    EXPECT_EQ(order.GetCurrent(), 4);
    // The ring itself has no beginning, so stepping back could go round it. The round was begun at
    // 4, and that is where going back ends.
    order.MovePrevious(4, kNoneSkipped);
    EXPECT_EQ(order.GetCurrent(), -1);
}

TEST(PlayOrderTest, RemovingMovingAndInsertingKeepTheCycleFittingTheList)
{
    CPlayOrder order;
    order.Seed(5);
    order.SetShuffleFlag(true);
    order.Reshuffle(8);
    order.SetCurrent(5);
    // Removing an item before the current one shifts it down, from 5 to 4, so that it is still the
    // same item.
    order.OnRemoved(2);
    EXPECT_EQ(order.GetCount(), 7);
    EXPECT_TRUE(IsOneCycle(order.GetSuccessors()));
    EXPECT_EQ(order.GetCurrent(), 4);
    // Here the current item itself is moved, and the index follows it to 0.
    order.OnMoved(4, 0);
    EXPECT_TRUE(IsOneCycle(order.GetSuccessors()));
    EXPECT_EQ(order.GetCurrent(), 0);
    order.OnInserted(3, 8);
    EXPECT_EQ(order.GetCount(), 8);
    EXPECT_TRUE(IsOneCycle(order.GetSuccessors()));
    // Removing the current item leaves none current; its neighbour does not take over.
    order.OnRemoved(0);
    EXPECT_EQ(order.GetCurrent(), -1);
    // Goes on down to the empty list, which IsOneCycle accepts, so the last removals are covered
    // too.
    while (order.GetCount() > 0) {
        order.OnRemoved(order.GetCount() - 1);
        EXPECT_TRUE(IsOneCycle(order.GetSuccessors()));
    }
}

TEST(PlayOrderTest, TheSameStateGivesTheSameNextItem)
{
    CPlayOrder order;
    order.Seed(11);
    order.SetShuffleFlag(true);
    order.SetRepeat(true);
    order.Reshuffle(4);
    // Marks all four as played, so that the move from 3 has to begin a new round.
    for (LONG i = 0; i < 4; ++i) {
        order.SetCurrent(i);
        order.MarkPlayed();
    }
    // At the end of the round the next item comes from a new shuffle: a
    // copy asked first answers what the queue then does.
    CPlayOrder copy = order;
    // Equal answers need the source of the shuffle's random numbers to be copied along with the
    // order. If it were shared, the first move would change what the second one draws.
    copy.MoveNext(3, kNoneSkipped);
    order.MoveNext(3, kNoneSkipped);
    EXPECT_EQ(copy.GetCurrent(), order.GetCurrent());
    EXPECT_EQ(copy.GetSuccessors(), order.GetSuccessors());
}

} // namespace

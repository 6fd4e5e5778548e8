// CPlayOrder: where the play queue is and where it goes next, over item
// indexes: list order, or shuffle as a random successor cycle through every
// item back to item 0, repeat, and skipped items (asked through a callback).
// A value type, so that "what would come next" can be answered on a copy
// without changing the queue.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

class CPlayOrder
{
public:
    using SkipTest = std::function<bool(LONG index)>;

    CPlayOrder();

    // The item count changed by appending; the arrays grow to fit.
    void Resize(LONG count);
    // A new shuffle cycle over count items; every played flag is cleared.
    void Reshuffle(LONG count);
    // An item was inserted before index (the list has count items now), or
    // removed at index, or moved; indexes are kept pointing at the same items.
    void OnInserted(LONG index, LONG count);
    void OnRemoved(LONG index);
    void OnMoved(LONG from, LONG to);

    // Navigation (the queue's Next, Previous, First, Last, and a select
    // without restart, which moves on past a skipped item).
    void MoveNext(LONG index, const SkipTest& skipped);
    void MovePrevious(LONG index, const SkipTest& skipped);
    void First(const SkipTest& skipped);
    void Last(const SkipTest& skipped);
    void Select(LONG index, const SkipTest& skipped);

    // Records that the current item started playing in this round.
    void MarkPlayed();
    // Makes index the start of the shuffle round (a random start).
    void SetStart(LONG index) { m_start = index; }
    LONG GetStart() const { return m_start; }

    LONG GetCurrent() const { return m_current; }
    void SetCurrent(LONG index) { m_current = index; }
    LONG GetCount() const { return static_cast<LONG>(m_next.size()); }

    bool GetShuffle() const { return m_shuffle; }
    void SetShuffleFlag(bool on) { m_shuffle = on; }
    bool GetRepeat() const { return m_repeat; }
    void SetRepeat(bool on) { m_repeat = on; }

    // Entry i: the index of the item after item i in shuffle order.
    const std::vector<LONG>& GetSuccessors() const { return m_next; }
    bool IsPlayed(LONG index) const;
    // A random number below count (count > 0), from the queue's own generator.
    LONG Random(LONG count);
    void Seed(unsigned seed) { m_random.seed(seed); }

private:
    bool Valid(LONG index) const { return index >= 0 && index < GetCount(); }
    LONG Predecessor(LONG index) const;
    void StepForward(LONG index, const SkipTest& skipped);
    void StepBack(LONG index, const SkipTest& skipped);
    void WalkCycleForward(LONG index, const SkipTest& skipped);
    void WalkCycleBack(LONG index, const SkipTest& skipped);

    std::vector<LONG> m_next;      // shuffle successor of each item, -1 unassigned
    std::vector<uint8_t> m_played; // started in the current round
    LONG m_current = -1;           // -1: none, or past the end
    LONG m_start = 0;              // where the shuffle round began
    bool m_shuffle = false;
    bool m_repeat = false;
    std::minstd_rand m_random;
};

#include "engine/queue/PlayOrder.h"

#include <algorithm>

CPlayOrder::CPlayOrder() : m_random(GetTickCount() | 1u) {}

void CPlayOrder::Resize(LONG count)
{
    const size_t size = count > 0 ? static_cast<size_t>(count) : 0;
    m_next.resize(size, -1);
    m_played.resize(size, 0);
    if (!Valid(m_current))
        m_current = -1;
}

LONG CPlayOrder::Random(LONG count)
{
    return static_cast<LONG>(m_random() % static_cast<unsigned long>(count));
}

void CPlayOrder::Reshuffle(LONG count)
{
    Resize(count);
    std::fill(m_next.begin(), m_next.end(), -1);
    std::fill(m_played.begin(), m_played.end(), 0);
    const LONG n = GetCount();
    // A chain from item 0 through every item, each step to a random item not
    // yet in the chain; its end closes the cycle back to item 0.
    LONG at = 0;
    for (LONG round = 0; round + 1 < n; ++round) {
        LONG pick = Random(n - round - 1);
        LONG chosen = -1;
        for (LONG i = 0; i < n; ++i) {
            if (m_next[i] != -1 || i == at)
                continue;
            if (pick-- == 0) {
                chosen = i;
                break;
            }
        }
        m_next[at] = chosen;
        at = chosen;
    }
    if (n > 0) {
        m_next[at] = 0;
        m_start = m_next[0];
    } else {
        m_start = 0;
    }
}

void CPlayOrder::OnInserted(LONG index, LONG count)
{
    const LONG before = GetCount();
    if (count != before + 1 || index < 0 || index > before) {
        Reshuffle(count);
        return;
    }
    for (LONG& next : m_next)
        if (next >= index)
            ++next;
    if (m_current >= index)
        ++m_current;
    if (m_start >= index)
        ++m_start;
    m_next.insert(m_next.begin() + index, index);
    m_played.insert(m_played.begin() + index, 0);
    if (before > 0) {
        // Spliced in after a random item, so the cycle still holds every item once.
        LONG after = Random(before);
        if (after >= index)
            ++after;
        m_next[index] = m_next[after];
        m_next[after] = index;
    }
}

void CPlayOrder::OnRemoved(LONG index)
{
    if (!Valid(index))
        return;
    const LONG successor = m_next[index];
    const LONG predecessor = Predecessor(index);
    if (predecessor >= 0 && predecessor != index)
        m_next[predecessor] = successor;
    if (m_start == index)
        m_start = successor == index ? 0 : successor;
    m_next.erase(m_next.begin() + index);
    m_played.erase(m_played.begin() + index);
    for (LONG& next : m_next)
        if (next > index)
            --next;
    if (m_start > index)
        --m_start;
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    if (!Valid(m_start))
        m_start = 0;
}

void CPlayOrder::OnMoved(LONG from, LONG to)
{
    const LONG n = GetCount();
    if (!Valid(from))
        return;
    // The list without the item, then the item put before position to.
    std::vector<LONG> oldAt;
    oldAt.reserve(n);
    for (LONG i = 0; i < n; ++i)
        if (i != from)
            oldAt.push_back(i);
    const LONG place = std::clamp<LONG>(to, 0, n - 1);
    oldAt.insert(oldAt.begin() + place, from);
    std::vector<LONG> newIndex(n);
    for (LONG i = 0; i < n; ++i)
        newIndex[oldAt[i]] = i;
    std::vector<LONG> next(n, -1);
    std::vector<uint8_t> played(n, 0);
    for (LONG i = 0; i < n; ++i) {
        next[newIndex[i]] = m_next[i] >= 0 && m_next[i] < n ? newIndex[m_next[i]] : -1;
        played[newIndex[i]] = m_played[i];
    }
    m_next.swap(next);
    m_played.swap(played);
    if (Valid(m_current))
        m_current = newIndex[m_current];
    if (Valid(m_start))
        m_start = newIndex[m_start];
}

LONG CPlayOrder::Predecessor(LONG index) const
{
    for (LONG i = 0; i < GetCount(); ++i)
        if (m_next[i] == index)
            return i;
    return -1;
}

bool CPlayOrder::IsPlayed(LONG index) const
{
    return Valid(index) && m_played[index] != 0;
}

void CPlayOrder::MarkPlayed()
{
    if (!Valid(m_current))
        return;
    // The first item played in a round is where the round began, so that
    // Previous ends there.
    if (std::find(m_played.begin(), m_played.end(), 1) == m_played.end())
        m_start = m_current;
    m_played[m_current] = 1;
}

void CPlayOrder::StepForward(LONG index, const SkipTest& skipped)
{
    LONG at = index < -1 ? -1 : index;
    do {
        ++at;
    } while (at < GetCount() && skipped(at));
    m_current = at < GetCount() ? at : -1;
}

void CPlayOrder::StepBack(LONG index, const SkipTest& skipped)
{
    LONG at = index > GetCount() ? GetCount() : index;
    do {
        --at;
    } while (at >= 0 && skipped(at));
    m_current = at >= 0 ? at : -1;
}

void CPlayOrder::WalkCycleForward(LONG index, const SkipTest& skipped)
{
    m_current = -1;
    LONG at = index;
    // Once round the cycle at most: a round of skipped items ends it.
    for (LONG steps = 0; steps < GetCount(); ++steps) {
        const LONG next = Valid(at) ? m_next[at] : -1;
        if (!Valid(next) || m_played[next])
            return;
        if (!skipped(next)) {
            m_current = next;
            return;
        }
        at = next;
    }
}

void CPlayOrder::WalkCycleBack(LONG index, const SkipTest& skipped)
{
    m_current = -1;
    LONG at = index;
    for (LONG steps = 0; steps < GetCount(); ++steps) {
        if (at == m_start)
            return;
        const LONG previous = Predecessor(at);
        if (!Valid(previous))
            return;
        if (!skipped(previous)) {
            m_current = previous;
            return;
        }
        at = previous;
    }
}

void CPlayOrder::MoveNext(LONG index, const SkipTest& skipped)
{
    if (m_shuffle && Valid(index))
        WalkCycleForward(index, skipped);
    else if (m_shuffle)
        First(skipped);
    else
        StepForward(index, skipped);
    if (m_current == -1 && m_repeat) {
        Reshuffle(GetCount());
        First(skipped);
    }
}

void CPlayOrder::MovePrevious(LONG index, const SkipTest& skipped)
{
    if (m_shuffle && Valid(index))
        WalkCycleBack(index, skipped);
    else if (!m_shuffle)
        StepBack(index, skipped);
    else
        m_current = -1;
    if (m_current == -1 && m_repeat) {
        Reshuffle(GetCount());
        Last(skipped);
    }
}

void CPlayOrder::First(const SkipTest& skipped)
{
    if (!m_shuffle) {
        StepForward(-1, skipped);
        return;
    }
    m_current = -1;
    if (GetCount() == 0)
        return;
    const LONG first = m_next[0];
    if (Valid(first) && !skipped(first) && !m_played[first])
        m_current = first;
    else if (Valid(first))
        WalkCycleForward(first, skipped);
}

void CPlayOrder::Last(const SkipTest& skipped)
{
    if (!m_shuffle) {
        StepBack(GetCount(), skipped);
        return;
    }
    m_current = -1;
    const LONG last = Predecessor(0);
    if (!Valid(last))
        return;
    if (!skipped(last)) {
        m_current = last;
        return;
    }
    // Back over skipped items, at most once round the cycle.
    LONG at = last;
    for (LONG steps = 0; steps < GetCount(); ++steps) {
        at = Predecessor(at);
        if (!Valid(at) || at == last)
            return;
        if (!skipped(at)) {
            m_current = at;
            return;
        }
    }
}

void CPlayOrder::Select(LONG index, const SkipTest& skipped)
{
    if (!Valid(index))
        return;
    if (skipped(index))
        MoveNext(index, skipped);
    else
        m_current = index;
}

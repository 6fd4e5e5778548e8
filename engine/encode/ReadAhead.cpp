/*
 * Reads blocks on a thread of its own into a ring of slots and hands them out in order. Run fills
 * the slot behind the last one counted and Take empties the one at m_head; m_lock guards the
 * counts, m_taken wakes the reader and m_read the taker. A failed block keeps its place in the
 * ring, so the good ones before it are still handed out.
 */
#include "engine/encode/ReadAhead.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

// Holds the lock for a scope. An SRW lock cannot be taken twice by one thread, so no method called
// under it may lock again.
class CHold
{
public:
    explicit CHold(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;
    ~CHold() { ReleaseSRWLockExclusive(&m_lock); }

private:
    SRWLOCK& m_lock;
};

} // namespace

CReadAhead::~CReadAhead()
{
    Stop();
}

HRESULT CReadAhead::Start(int64_t total, DWORD blockBytes, size_t depth, ReadFn read, EndFn end)
{
    // Joins an earlier thread, which might still be writing into the slots resized below.
    Stop();
    if (total < 0 || blockBytes == 0 || depth == 0 || !read)
        return E_INVALIDARG;
    {
        CHold hold(m_lock);
        m_slots.resize(depth);
        for (Slot& slot : m_slots) {
            slot.data.resize(blockBytes);
            slot.bytes = 0;
            slot.ok = false;
        }
        m_blockBytes = blockBytes;
        m_head = 0;
        m_count = 0;
        m_stop = false;
        m_ended = false;
    }
    try {
        m_thread = std::thread(&CReadAhead::Run, this, total, std::move(read), std::move(end));
    } catch (const std::system_error&) {
        CHold hold(m_lock);
        // Without this Take would wait for a thread that does not exist.
        m_ended = true;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

void CReadAhead::Run(int64_t total, const ReadFn& read, const EndFn& end)
{
    int64_t left = total;
    while (left > 0) {
        size_t tail = 0;
        {
            CHold hold(m_lock);
            while (!m_stop && m_count == m_slots.size()) {
                m_readerWaits = true;
                SleepConditionVariableSRW(&m_taken, &m_lock, INFINITE, 0);
            }
            m_readerWaits = false;
            if (m_stop)
                break;
            // With 16 slots, the head at 14 and 5 counted, the next free slot is 19 % 16 = 3.
            tail = (m_head + m_count) % m_slots.size();
        }
        // A slot not yet counted as read is this thread's alone.
        Slot& slot = m_slots[tail];
        const DWORD due = static_cast<DWORD>(std::min<int64_t>(left, m_blockBytes));
        const bool ok = read(slot.data.data(), m_blockBytes, due);
        slot.bytes = ok ? due : 0;
        slot.ok = ok;
        bool wake = false;
        {
            CHold hold(m_lock);
            // Counting the slot is what hands it to Take, so its data and result must be complete
            // by now.
            ++m_count;
            wake = m_takerWaits;
        }
        if (wake)
            WakeConditionVariable(&m_read);
        // Nothing after a failed block is read: it would never be handed on.
        if (!ok)
            break;
        left -= due;
    }
    // Runs on this thread however the loop ended, and outside the lock.
    if (end)
        end();
    {
        CHold hold(m_lock);
        m_ended = true;
    }
    WakeAllConditionVariable(&m_read);
}

bool CReadAhead::Take(BYTE* buffer, DWORD* bytes)
{
    if (bytes)
        *bytes = 0;
    if (!buffer || !bytes)
        return false;
    bool ok = false;
    bool wake = false;
    {
        CHold hold(m_lock);
        while (m_count == 0 && !m_ended && !m_stop) {
            m_takerWaits = true;
            SleepConditionVariableSRW(&m_read, &m_lock, INFINITE, 0);
        }
        m_takerWaits = false;
        // Blocks already read are still given out after the reader has ended, but Stop discards
        // them.
        if (m_count == 0 || m_stop)
            return false;
        const Slot& slot = m_slots[m_head];
        ok = slot.ok;
        if (ok) {
            // The buffer must hold a full block, since Take is not told its size.
            std::memcpy(buffer, slot.data.data(), slot.bytes);
            *bytes = slot.bytes;
        }
        m_head = (m_head + 1) % m_slots.size();
        // Out of 16 slots, the waiting reader is woken once 8 are left.
        --m_count;
        // The reader, once it is full, reads on only when half was taken:
        // fewer wake-ups, and its reads come in runs.
        wake = m_readerWaits && m_count <= m_slots.size() / 2;
    }
    if (wake)
        WakeConditionVariable(&m_taken);
    return ok;
}

void CReadAhead::Stop()
{
    {
        CHold hold(m_lock);
        // Set under the lock, so a thread about to sleep cannot miss the wake-up below.
        m_stop = true;
    }
    WakeAllConditionVariable(&m_taken);
    WakeAllConditionVariable(&m_read);
    // Waits out a read in progress, so Stop must not be called from the read or end function.
    // Repeated calls do no harm.
    if (m_thread.joinable())
        m_thread.join();
}

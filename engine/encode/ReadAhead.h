// CReadAhead: reads a stretch of audio block by block on a thread of its own,
// a few blocks ahead of the encoder that takes them, so that the drive reads
// while the encoder encodes instead of in turn with it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class CReadAhead
{
public:
    // Reads one block into buffer, which holds room bytes; answers whether it
    // read at least the due bytes the block must hold.
    using ReadFn = std::function<bool(BYTE* buffer, DWORD room, DWORD due)>;
    // Called on the reading thread once its reading is over, however it ended.
    using EndFn = std::function<void()>;

    CReadAhead() = default;
    CReadAhead(const CReadAhead&) = delete;
    CReadAhead& operator=(const CReadAhead&) = delete;
    ~CReadAhead();

    // Starts reading total bytes in blocks of blockBytes (the last one
    // shorter), at most depth blocks ahead of Take. Once that far ahead it
    // waits until half of them were taken, and then reads on. A reading still
    // going is stopped first.
    HRESULT Start(int64_t total, DWORD blockBytes, size_t depth, ReadFn read, EndFn end);
    // The next block into buffer (blockBytes long), waiting for it. False when
    // its read failed, when the reading was stopped before it, or when there
    // is none left.
    bool Take(BYTE* buffer, DWORD* bytes);
    // Ends the reading after the read under way and waits for its thread.
    void Stop();
    // Whether a reading was started and not stopped since (it may have ended).
    bool IsStarted() const { return m_thread.joinable(); }

private:
    struct Slot
    {
        std::vector<BYTE> data;
        DWORD bytes = 0;
        bool ok = false;
    };

    void Run(int64_t total, const ReadFn& read, const EndFn& end);

    // The slim lock and its conditions wait without a round trip to the
    // system where they can; a block is a couple of milliseconds of encoding.
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_taken = CONDITION_VARIABLE_INIT; // the reader waits for room
    CONDITION_VARIABLE m_read = CONDITION_VARIABLE_INIT;  // Take waits for a block
    bool m_readerWaits = false;
    bool m_takerWaits = false;
    std::vector<Slot> m_slots;
    size_t m_head = 0;  // the slot Take hands on next
    size_t m_count = 0; // slots read and not yet taken
    DWORD m_blockBytes = 0;
    bool m_stop = false;
    bool m_ended = true;
    std::thread m_thread;
};

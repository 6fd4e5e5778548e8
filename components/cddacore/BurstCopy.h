// Burst and sync copies: a stretch of frames read block by block, ahead of
// the caller. A sync copy lines every block up against the audio it delivered
// before, so that reads that land a little off their position still give each
// sample exactly once.
#pragma once

#include "components/cddacore/Drive.h"

#include <memory>
#include <vector>

namespace cdda {

class CBurstCopy
{
public:
    // Blocks larger than this are cut to it: nobody reads seconds at once.
    static constexpr LONG kMaxFramesPerBlock = 750;

    CBurstCopy(std::shared_ptr<IDrive> drive, LONG framesPerBlock, LONG start, LONG count);
    virtual ~CBurstCopy() = default;

    // The next block into buffer (framesPerBlock frames, fewer at the end).
    // kCddaErrRange when the stretch has been read.
    virtual LONG ReadNext(BYTE* buffer);

    LONG GetFramesPerBlock() const { return m_framesPerBlock; }

protected:
    LONG NextBlockFrames() const;

    std::shared_ptr<IDrive> m_drive;
    LONG m_framesPerBlock;
    LONG m_start;
    LONG m_end;
    LONG m_position; // first frame of the next block

private:
    // Read ahead several blocks at once: fewer, longer requests.
    static constexpr LONG kBlocksAhead = 4;
    std::vector<BYTE> m_ahead;
    LONG m_aheadStart = 0;
    LONG m_aheadFrames = 0;
};

class CSyncCopy final : public CBurstCopy
{
public:
    // Frames read on either side of a block: more than a read may land off.
    static constexpr LONG kOverlapFrames = 3;
    // Bytes of delivered audio that the next read is matched against.
    static constexpr size_t kMatchBytes = 1176;
    // Reads of one block before it is given up as kCddaErrSync. Where only
    // agreeing reads can place a block, it takes this many: of a drive that
    // lands right half the time, fewer than three in forty reads land right
    // less than once in a billion blocks.
    static constexpr int kMaxReads = 40;
    // Identical reads that are taken as landed where they were asked to...
    static constexpr int kAgreeingReads = 3;
    // ... when they are at least this many times as many as the reads that
    // agree on any other landing.
    static constexpr int kAgreeingLead = 2;

    CSyncCopy(std::shared_ptr<IDrive> drive, LONG framesPerBlock, LONG start, LONG count,
              LONG discEnd);

    LONG ReadNext(BYTE* buffer) override;

    // Reads made for the last block, for tests.
    int GetLastReadCount() const { return m_lastReads; }

private:
    // Where in a read of frames [low, ...) the block's bytes start, by the
    // delivered audio before it; -1 when it is not found, or not only once.
    long FindByHistory(const std::vector<BYTE>& read, size_t need) const;

    LONG m_discEnd;
    std::vector<BYTE> m_history; // the last kMatchBytes delivered, empty when unknown
    int m_lastReads = 0;
};

} // namespace cdda

#include "components/cddacore/BurstCopy.h"

#include <algorithm>
#include <cstring>

namespace cdda {
namespace {
constexpr size_t kSampleBytes = 4;
} // namespace

CBurstCopy::CBurstCopy(std::shared_ptr<IDrive> drive, LONG framesPerBlock, LONG start, LONG count)
    : m_drive(std::move(drive)),
      m_framesPerBlock(std::clamp<LONG>(framesPerBlock, 1, kMaxFramesPerBlock)), m_start(start),
      m_end(start + std::max<LONG>(count, 0)), m_position(start)
{}

LONG CBurstCopy::NextBlockFrames() const
{
    return std::min(m_framesPerBlock, m_end - m_position);
}

LONG CBurstCopy::ReadNext(BYTE* buffer)
{
    if (!buffer)
        return kCddaErrArgument;
    const LONG frames = NextBlockFrames();
    if (frames <= 0)
        return kCddaErrRange;
    if (m_position < m_aheadStart || m_position + frames > m_aheadStart + m_aheadFrames) {
        const LONG ahead = std::min(m_framesPerBlock * kBlocksAhead, m_end - m_position);
        m_ahead.resize(static_cast<size_t>(ahead) * kCddaFrameBytes);
        m_aheadStart = m_position;
        m_aheadFrames = 0;
        const LONG result = m_drive->ReadFrames(m_position, ahead, m_ahead.data());
        if (result != kCddaOk) {
            // The failed block counts as read, so the caller can read it another way.
            m_position += frames;
            return result;
        }
        m_aheadFrames = ahead;
    }
    std::memcpy(buffer,
                m_ahead.data() + static_cast<size_t>(m_position - m_aheadStart) * kCddaFrameBytes,
                static_cast<size_t>(frames) * kCddaFrameBytes);
    m_position += frames;
    return kCddaOk;
}

CSyncCopy::CSyncCopy(std::shared_ptr<IDrive> drive, LONG framesPerBlock, LONG start, LONG count,
                     LONG discEnd)
    : CBurstCopy(std::move(drive), framesPerBlock, start, count), m_discEnd(discEnd)
{}

long CSyncCopy::FindByHistory(const std::vector<BYTE>& read, size_t need) const
{
    if (m_history.size() != kMatchBytes || read.size() < kMatchBytes + need)
        return -1;
    long found = -1;
    for (size_t at = kMatchBytes; at + need <= read.size(); at += kSampleBytes) {
        if (std::memcmp(read.data() + at - kMatchBytes, m_history.data(), kMatchBytes) != 0)
            continue;
        if (found < 0) {
            found = static_cast<long>(at);
        } else if (std::memcmp(read.data() + at, read.data() + found, need) != 0) {
            // The history fits at two places that give different audio (a
            // silence, a repeated pattern): it cannot tell where the read landed.
            return -1;
        }
    }
    return found;
}

LONG CSyncCopy::ReadNext(BYTE* buffer)
{
    if (!buffer)
        return kCddaErrArgument;
    const LONG frames = NextBlockFrames();
    if (frames <= 0)
        return kCddaErrRange;
    const LONG low = std::max<LONG>(0, m_position - kOverlapFrames);
    const LONG high = std::min(m_discEnd, m_position + frames + kOverlapFrames);
    const size_t need = static_cast<size_t>(frames) * kCddaFrameBytes;
    const size_t expected = static_cast<size_t>(m_position - low) * kCddaFrameBytes;
    const size_t readBytes = static_cast<size_t>(high - low) * kCddaFrameBytes;

    std::vector<std::vector<BYTE>> earlier;
    long found = -1;
    std::vector<BYTE> read(readBytes);
    m_lastReads = 0;
    while (found < 0 && m_lastReads < kMaxReads) {
        ++m_lastReads;
        if (m_drive->ReadFrames(low, high - low, read.data()) != kCddaOk)
            continue;
        found = FindByHistory(read, need);
        if (found >= 0)
            break;
        // Without usable history, reads that agree byte for byte are taken
        // as landed where they were asked to: a drive that lands off does so
        // by a different amount each time.
        int agreeing = 1;
        for (const std::vector<BYTE>& other : earlier)
            if (other == read)
                ++agreeing;
        if (agreeing >= kAgreeingReads) {
            found = static_cast<long>(expected);
            break;
        }
        earlier.push_back(read);
    }
    if (found < 0) {
        // Give up on this block; the caller may read it another way. Nothing
        // is known of the audio before the next block now.
        m_history.clear();
        m_position += frames;
        return kCddaErrSync;
    }
    std::memcpy(buffer, read.data() + found, need);
    m_history.assign(buffer + need - kMatchBytes, buffer + need);
    m_position += frames;
    return kCddaOk;
}

} // namespace cdda

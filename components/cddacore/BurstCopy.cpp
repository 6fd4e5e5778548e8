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
    // History places a read only where the read holds the whole block however
    // far, within the overlap, the drive landed: then the true place is among
    // those searched, and any other place that fits is caught as ambiguous. At
    // the disc's edges the overlap is cut short; a read that landed beyond
    // could fit the history at a wrong place alone, so there reads must agree.
    const bool covered =
        m_position - low == kOverlapFrames && high - (m_position + frames) == kOverlapFrames;

    // Each distinct read so far and how many reads came out the same.
    std::vector<std::pair<std::vector<BYTE>, int>> distinct;
    long found = -1;
    std::vector<BYTE> read(readBytes);
    m_lastReads = 0;
    while (m_lastReads < kMaxReads) {
        ++m_lastReads;
        if (m_drive->ReadFrames(low, high - low, read.data()) != kCddaOk)
            continue;
        if (covered) {
            found = FindByHistory(read, need);
            if (found >= 0)
                break;
        }
        // Without history that places it (none yet, or silence that fits
        // anywhere), a read is taken as landed where it was asked to when
        // enough reads agree byte for byte, and clearly more than agree on
        // any other landing: the drive lands right more often than at any
        // one wrong place. Reads that landed apart agree only where the
        // audio does not change with the landing, which then gives the same
        // block.
        auto same = std::find_if(distinct.begin(), distinct.end(),
                                 [&](const auto& other) { return other.first == read; });
        if (same == distinct.end()) {
            distinct.emplace_back(read, 0);
            same = distinct.end() - 1;
        }
        const int agreeing = ++same->second;
        int rival = 0;
        for (const auto& other : distinct)
            if (&other != &*same)
                rival = std::max(rival, other.second);
        if (agreeing >= kAgreeingReads && agreeing >= kAgreeingLead * rival) {
            found = static_cast<long>(expected);
            break;
        }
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

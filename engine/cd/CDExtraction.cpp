// Reading a track's audio for the encoder, block by block, in the normal,
// burst, sync or analog mode.
#include "engine/cd/CDDevice.h"

#include <algorithm>
#include <cstring>

namespace {

// The spare makes m_block larger than ReadLocked needs: frames lie packed at kCddaFrameBytes apart
// there.
constexpr size_t kBlockSpare = 16; // each frame's slot in the block buffer is 2352 + 16 bytes
constexpr LONG kNoTrim = -1;
constexpr int64_t kMsPerSecond = 1000;

// A trim setting as frames to take off: -1 (and any other negative value) is none.
LONG Trim(LONG value)
{
    return value < 0 ? 0 : value;
}

// Holds a critical section for the life of a scope, so that each return in ReadAudio leaves it.
// The section is kept by reference and must outlive the holder.
class CDeviceLock
{
public:
    explicit CDeviceLock(CRITICAL_SECTION& section) : m_section(section)
    {
        EnterCriticalSection(&m_section);
    }
    CDeviceLock(const CDeviceLock&) = delete;
    CDeviceLock& operator=(const CDeviceLock&) = delete;
    ~CDeviceLock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION& m_section;
};

} // namespace

// Answers with the previous value, like the setters below. StartExtraction sizes the block buffer
// and BeginReading sets up the burst or sync copy from this number, so it has to be set before
// them.
LONG CCDDevice::SetNumBlocks(LONG blocks)
{
    const LONG old = m_numBlocks;
    m_numBlocks = std::clamp(blocks, kMinBlocks, kMaxBlocks);
    return old;
}

// Counts from the next selection: a range already selected keeps its old trims, while
// GetExtractSize uses the new value at once.
LONG CCDDevice::SetFrameBegin(LONG frames)
{
    return std::exchange(m_frameBegin, frames);
}

LONG CCDDevice::SetFrameEnd(LONG frames)
{
    return std::exchange(m_frameEnd, frames);
}

LONG CCDDevice::SetFrameDiscard(LONG frames)
{
    return std::exchange(m_frameDiscard, frames);
}

bool CCDDevice::SetFailOnSyncErrors(bool fail)
{
    return std::exchange(m_failOnSyncErrors, fail);
}

// The range lies inside the stretch the caller named whatever the trims say:
// trims longer than the stretch leave it empty, never reversed.
void CCDDevice::ApplyRange(LONG start, LONG end, CddaMsf startMsf, CddaMsf lengthMsf)
{
    start += Trim(m_frameBegin);
    end -= Trim(m_frameEnd);
    // For frames 1000 to 1500 with trims of 300 and 400, start becomes 1300 and end 1100; start is
    // then set to 1100 and the range is empty.
    if (start > end)
        start = end;
    // FrameDiscard is not added here: the first read reads and drops those
    // frames, so that they are taken off once.
    m_startFrame = start;
    m_currentFrame = start;
    m_endFrame = end;
    m_rangeStart = startMsf;
    m_rangeLength = lengthMsf;
}

HRESULT CCDDevice::SelectTrackForExtraction(LONG track)
{
    if (track < 0 || track >= static_cast<LONG>(m_toc.count))
        return E_INVALIDARG;
    const CddaTocEntry& entry = m_toc.entries[track];
    // Reads count frames from the end of the lead-in, the table of contents from its beginning:
    // with 150 lead-in frames, a track listed at frame 150 is read from frame 0.
    const LONG start = MsfToFrame(entry.start) - kCddaLeadInFrames;
    ApplyRange(start, start + MsfToFrame(entry.length), entry.start, entry.length);
    return S_OK;
}

HRESULT CCDDevice::SelectFramesForExtraction(LONG start, LONG count)
{
    if (start < 0 || count < 0)
        return E_INVALIDARG;
    ApplyRange(start, start + count, FrameToMsf(start), FrameToMsf(count));
    return S_OK;
}

// The discard is taken off here although ApplyRange leaves it in, because ReadAudio drops those
// frames: 1000 frames with trims of 10 and 20 and a discard of 5 give 965 frames, or 2,269,680
// bytes. An unknown track, or trims longer than the track, give 0.
int64_t CCDDevice::GetExtractSize(LONG track) const
{
    if (track < 0 || track >= static_cast<LONG>(m_toc.count))
        return 0;
    const int64_t frames = static_cast<int64_t>(MsfToFrame(m_toc.entries[track].length)) -
                           Trim(m_frameBegin) - Trim(m_frameEnd) - Trim(m_frameDiscard);
    return std::max<int64_t>(frames, 0) * kCddaFrameBytes;
}

// Prepares buffer and drive; BeginReading must follow before ReadAudio delivers anything. While an
// extraction is prepared, a further call changes nothing, not even the mode.
HRESULT CCDDevice::StartExtraction(LONG mode)
{
    if (m_prepared)
        return S_OK;
    if (mode < kExtractNormal || mode > kExtractAnalog)
        return E_INVALIDARG;
    // Comes before the device is closed and m_mode changes, since Stop needs the context and picks
    // StopAudio or PauseAudio by the mode.
    Stop();
    m_block.assign(static_cast<size_t>(m_numBlocks) * (kCddaFrameBytes + kBlockSpare), 0);
    m_buffered = 0;
    m_bufferedPos = 0;
    m_currentFrame = m_startFrame;
    if (!m_context)
        return E_FAIL;
    m_dll.CloseDevice(m_context);
    const bool analog = mode == kExtractAnalog;
    // A drive that cannot be opened for the reads fails here, not at the first read.
    if (FAILED(OpenDevice(!analog, analog)))
        return E_FAIL;
    m_mode = mode;
    m_prepared = true;
    m_reading = false;
    return S_OK;
}

// Without a prepared extraction, or while reading already, this just arms m_firstRead, so that the
// next ReadAudio starts its timing afresh.
HRESULT CCDDevice::BeginReading()
{
    if (!m_prepared || m_reading) {
        m_firstRead = true;
        return S_OK;
    }
    s_readState = kReadStateOk;
    m_buffered = 0;
    m_bufferedPos = 0;
    m_currentFrame = m_startFrame;
    m_firstRead = true;
    m_dll.LoadMedia(m_context, 1);
    m_dll.LockMedia(m_context, 1);
    HRESULT result = S_OK;
    const LONG count = m_endFrame - m_startFrame;
    if (m_mode == kExtractBurst || m_mode == kExtractSync) {
        CddaInitCopyFn init = m_mode == kExtractBurst ? m_dll.InitBurstCopy : m_dll.InitSyncCopy;
        // Burst and sync copies are set up for the whole range at once, and an empty range is
        // refused; in normal mode it is accepted and delivers 0 bytes.
        if (count <= 0 || init(m_context, m_numBlocks, m_startFrame, count) != kCddaOk)
            return E_FAIL;
    } else if (m_mode == kExtractAnalog) {
        result = StartCapture();
    }
    // Set even when StartCapture failed, so that StopReading still unlocks the disc and calls
    // StopCapture.
    m_reading = true;
    return result;
}

// Burst and sync reads are given no position: they go on through the range named at set-up, so
// blocks must be asked for in order.
HRESULT CCDDevice::ReadBlock(BYTE* buffer, LONG frames)
{
    switch (m_mode) {
    case kExtractBurst:
        return m_dll.ReadAudioBurst(m_context, buffer) == kCddaOk ? S_OK : E_FAIL;
    case kExtractSync: {
        const LONG result = m_dll.ReadAudioSync(m_context, buffer);
        // A sync error alone can be recovered from: the same frames are read again by position,
        // unless the caller chose to fail.
        if (result == kCddaErrSync && !m_failOnSyncErrors)
            return m_dll.ReadAudio(m_context, buffer, m_currentFrame, frames) == kCddaOk ? S_OK
                                                                                         : E_FAIL;
        return result == kCddaOk ? S_OK : E_FAIL;
    }
    case kExtractAnalog:
        return ReadCaptured(buffer, frames);
    default:
        return m_dll.ReadAudio(m_context, buffer, m_currentFrame, frames) == kCddaOk ? S_OK
                                                                                     : E_FAIL;
    }
}

// With the device lock held. Any block that fails fails the call: audio that
// was not read is never passed on as if it had been.
HRESULT CCDDevice::ReadLocked(BYTE* buffer, DWORD bytes, DWORD* read)
{
    *read = 0;
    if (!m_prepared || !m_reading)
        return S_OK;
    DWORD done = 0;
    // Bytes left over from the last block go out first, to keep the audio in order. With 10 frames
    // to a block (23,520 bytes), a request for 30,000 reads one block directly and copies 6,480
    // bytes of the next from m_block; the other 17,040 wait for the next call.
    if (m_buffered > m_bufferedPos) {
        const size_t take = std::min<size_t>(bytes, m_buffered - m_bufferedPos);
        std::memcpy(buffer, m_block.data() + m_bufferedPos, take);
        m_bufferedPos += take;
        done += static_cast<DWORD>(take);
    }
    // Reached with bytes still wanted only once the leftover is used up, so m_block can be filled
    // again without losing audio. The end of the range shows as fewer bytes with S_OK.
    while (done < bytes && m_reading && m_currentFrame < m_endFrame) {
        const LONG frames = std::min(m_numBlocks, m_endFrame - m_currentFrame);
        const size_t blockBytes = static_cast<size_t>(frames) * kCddaFrameBytes;
        const size_t wanted = bytes - done;
        if (wanted >= blockBytes) {
            // Whole blocks go straight into the caller's buffer.
            if (FAILED(ReadBlock(buffer + done, frames))) {
                *read = done;
                return E_FAIL;
            }
            done += static_cast<DWORD>(blockBytes);
        } else {
            if (FAILED(ReadBlock(m_block.data(), frames))) {
                // Forgets the failed block, so that the next call cannot hand it out as leftover.
                // m_currentFrame stays where it was.
                m_buffered = 0;
                m_bufferedPos = 0;
                *read = done;
                return E_FAIL;
            }
            m_buffered = blockBytes;
            std::memcpy(buffer + done, m_block.data(), wanted);
            m_bufferedPos = wanted;
            done += static_cast<DWORD>(wanted);
        }
        m_currentFrame += frames;
    }
    *read = done;
    return S_OK;
}

HRESULT CCDDevice::ReadAudio(void* buffer, DWORD bytes, DWORD* read)
{
    if (!read)
        return E_FAIL;
    *read = 0;
    if (!buffer && bytes > 0)
        return E_FAIL;
    CDeviceLock hold(m_lock);
    const DWORD now = timeGetTime();
    if (m_firstRead) {
        // One millisecond back, so that the first call divides by 1 and not by 0.
        m_readStart = now - 1;
        m_lastRead = now;
        m_delivered = 0;
        m_firstRead = false;
        // The discard comes off the front, at most the whole range: a discard of 5 in a range of 3
        // frames drops 3. Coming up short fails the call, as the audio after it would not start at
        // the right frame.
        if (m_frameDiscard > 0 && m_prepared && m_reading) {
            const DWORD discardBytes =
                static_cast<DWORD>(std::min(m_frameDiscard, m_endFrame - m_startFrame)) *
                kCddaFrameBytes;
            std::vector<BYTE> scratch(discardBytes);
            DWORD dropped = 0;
            if (FAILED(ReadLocked(scratch.data(), discardBytes, &dropped)) ||
                dropped != discardBytes)
                return E_FAIL;
            m_startFrame += static_cast<LONG>(discardBytes / kCddaFrameBytes);
        }
    }
    const DWORD elapsed = now - m_readStart;
    // Bytes per second before this call's own read: 176,400 delivered after 500 ms give 352,800.
    m_rate =
        elapsed ? static_cast<DWORD>(static_cast<double>(m_delivered) * kMsPerSecond / elapsed) : 0;
    m_lastRead = now;
    const HRESULT result = ReadLocked(static_cast<BYTE*>(buffer), bytes, read);
    m_delivered += *read;
    return result;
}

// Has to come before EndExtraction: once m_prepared is false it returns at once, without unlocking
// the disc or finishing the burst or sync copy.
HRESULT CCDDevice::StopReading()
{
    if (!m_prepared || !m_reading)
        return S_OK;
    m_reading = false;
    HRESULT result = S_OK;
    if (m_context) {
        m_dll.LockMedia(m_context, 0);
        if (m_mode == kExtractBurst && m_dll.DoneBurstCopy(m_context) != kCddaOk)
            result = E_FAIL;
        if (m_mode == kExtractSync && m_dll.DoneSyncCopy(m_context) != kCddaOk)
            result = E_FAIL;
    }
    if (m_mode == kExtractAnalog)
        StopCapture();
    return result;
}

HRESULT CCDDevice::EndExtraction()
{
    if (!m_prepared)
        return S_OK;
    m_prepared = false;
    m_block.clear();
    m_block.shrink_to_fit();
    m_buffered = 0;
    m_bufferedPos = 0;
    if (!m_context)
        return E_FAIL;
    HRESULT result = m_dll.CloseDevice(m_context) == kCddaOk ? S_OK : E_FAIL;
    // With m_open set, the context is opened again after the close, so that the device is not left
    // closed by an extraction.
    if (m_open && m_dll.OpenDevice(m_context, 0) != kCddaOk)
        result = E_FAIL;
    m_openedForReading = false;
    return result;
}

// Reads one frame and answers by that read alone. With no extraction prepared, BeginReading just
// arms m_firstRead and StopReading returns at once.
HRESULT CCDDevice::SpinUp()
{
    if (!m_context)
        return E_FAIL;
    OpenDevice(true, true);
    BeginReading();
    BYTE frame[kCddaFrameBytes];
    const LONG result = m_dll.ReadAudio(m_context, frame, 0, 1);
    StopReading();
    return result == kCddaOk ? S_OK : E_FAIL;
}

HRESULT CCDDevice::StartAnalogPlay()
{
    const LONG length = MsfToFrame(m_rangeLength);
    // 750 frames give 10,000 ms at 75 frames a second. CheckPosition measures against these
    // fields, so they are set before PlayRange starts the monitor.
    m_trackMs =
        static_cast<LONG>(static_cast<int64_t>(length) * kMsPerSecond / kCddaFramesPerSecond);
    m_trackStartMsf = m_rangeStart;
    m_trackStartFrame = MsfToFrame(m_rangeStart);
    m_playLength = m_rangeLength;
    if (FAILED(PlayRange(m_rangeStart, m_rangeLength)))
        return E_FAIL;
    m_paused = false;
    if (m_waveIn && waveInStart(m_waveIn) == MMSYSERR_NOERROR)
        m_captureRunning = true;
    return S_OK;
}

// Playing a CD: the drive plays (through the component's sound output) and a
// monitor thread has the UI thread check the position every 100 ms.
#include "engine/cd/CDDevice.h"

#include "common/MsgBouncer.h"

namespace {

constexpr LONG kMsPerSecond = 1000;

// Rounds toward zero: 100 frames give 1333 ms at 75 frames a second.
LONG FramesToMs(LONG frames)
{
    return static_cast<LONG>(static_cast<int64_t>(frames) * kMsPerSecond / kCddaFramesPerSecond);
}

// Runs on the UI thread, posted by the monitor.
void __cdecl CheckPositionBounced(UINT_PTR, UINT_PTR, UINT_PTR, UINT_PTR)
{
    // The call carries no device, so a check still queued after a Stop reaches the same instance,
    // where CheckPosition drops it because m_playing is false.
    CCDDevice::Instance().CheckPosition();
}

} // namespace

HRESULT CCDDevice::PlayTrack(LONG index)
{
    if (index < 0 || index >= static_cast<LONG>(m_toc.count))
        return E_INVALIDARG;
    const CddaTocEntry& entry = m_toc.entries[index];
    m_trackMs = FramesToMs(MsfToFrame(entry.length));
    m_trackStartMsf = entry.start;
    m_trackStartFrame = MsfToFrame(entry.start);
    m_playLength = entry.length;
    // A play that failed is answered as failed, so that nobody waits for its events.
    const HRESULT result = PlayRange(entry.start, entry.length);
    if (SUCCEEDED(result))
        m_paused = false;
    return result;
}

// m_trackMs holds the first track alone, m_playLength the stretch to the end of the last, gaps
// included; CheckPosition moves the track fields on as play passes into the next track. From a
// start at frame 10000 to a last track at 50000 with 8000 frames, the length is 48000.
HRESULT CCDDevice::PlayTracks(LONG first, LONG count)
{
    const LONG last = first + count - 1;
    if (first < 0 || count < 1 || last >= static_cast<LONG>(m_toc.count))
        return E_INVALIDARG;
    const CddaTocEntry& entry = m_toc.entries[first];
    const CddaTocEntry& end = m_toc.entries[last];
    m_trackMs = FramesToMs(MsfToFrame(entry.length));
    m_trackStartMsf = entry.start;
    m_trackStartFrame = MsfToFrame(entry.start);
    const LONG frames = MsfToFrame(end.start) + MsfToFrame(end.length) - m_trackStartFrame;
    m_playLength = FrameToMsf(frames);
    const HRESULT result = PlayRange(entry.start, m_playLength);
    if (SUCCEEDED(result))
        m_paused = false;
    return result;
}

HRESULT CCDDevice::MuteAudio(bool mute)
{
    if (!m_context)
        return E_FAIL;
    return m_dll.MuteAudio(m_context, mute ? 1 : 0) == kCddaOk ? S_OK : E_FAIL;
}

HRESULT CCDDevice::PlayRange(CddaMsf start, CddaMsf length)
{
    if (!m_context)
        return E_FAIL;
    if (m_playing)
        Stop();
    // Set before the monitor starts, as CheckPosition ignores a device that is not playing, and
    // taken back if the play fails.
    m_playing = true;
    if (m_dll.PlayAudio(m_context, start, length) != kCddaOk) {
        m_playing = false;
        return E_FAIL;
    }
    // A stretch that started is not paused, whoever started it: the end of a
    // play begun after a Stop would otherwise never be reported.
    m_paused = false;
    StartMonitor();
    RaiseEvent(EV_TRACK_STARTED, 0, 0);
    return S_OK;
}

// Stops the drive in analog mode and pauses it in the others. With nothing playing it leaves drive
// and flags alone.
HRESULT CCDDevice::Stop()
{
    if (!m_playing)
        return S_OK;
    if (m_context) {
        if (m_mode == kExtractAnalog)
            m_dll.StopAudio(m_context);
        else
            m_dll.PauseAudio(m_context);
    }
    EndMonitor();
    m_playing = false;
    m_paused = true;
    return S_OK;
}

HRESULT CCDDevice::Pause()
{
    if (!m_context)
        return E_FAIL;
    // Taken before the pause, for Resume to play on from. The monitor keeps running; m_paused
    // keeps CheckPosition from reporting an end meanwhile.
    m_pausedPosition = m_dll.GetPosition(m_context);
    m_paused = true;
    return m_dll.PauseAudio(m_context) == kCddaOk ? S_OK : E_FAIL;
}

HRESULT CCDDevice::Resume()
{
    if (!m_context)
        return E_FAIL;
    // For a stretch of 500 frames from 1000, paused at 1200, 300 frames remain. At or past the end
    // the length becomes one frame, not zero or less.
    LONG remaining = MsfToFrame(m_playLength) - (MsfToFrame(m_pausedPosition) - m_trackStartFrame);
    if (remaining <= 1)
        remaining = 1;
    if (m_dll.PlayAudio(m_context, m_pausedPosition, FrameToMsf(remaining)) != kCddaOk)
        return E_FAIL;
    m_paused = false;
    m_playing = true;
    // A monitor that finished at the end of the media still has its handle in m_monitorThread, and
    // StartMonitor would return at once because of it; EndMonitor clears it first.
    EndMonitor();
    StartMonitor();
    return S_OK;
}

HRESULT CCDDevice::SeekTo(LONG ms)
{
    const int64_t startMs =
        static_cast<int64_t>(m_trackStartFrame) * kMsPerSecond / kCddaFramesPerSecond;
    // Just notes the position; Resume plays from it. In a track starting at frame 7500 (100,000
    // ms), 2000 ms lead to frame 7650.
    m_pausedPosition =
        FrameToMsf(static_cast<LONG>((ms + startMs) * kCddaFramesPerSecond / kMsPerSecond));
    return S_OK;
}

HRESULT CCDDevice::SeekRelative(LONG deltaMs)
{
    if (!m_context)
        return E_FAIL;
    m_paused = true;
    const int64_t target =
        deltaMs + static_cast<int64_t>(MsfToFrame(m_dll.GetPosition(m_context))) * kMsPerSecond /
                      kCddaFramesPerSecond;
    const int64_t start =
        static_cast<int64_t>(m_trackStartFrame) * kMsPerSecond / kCddaFramesPerSecond;
    const int64_t end = start + m_trackMs;
    // A target outside the track is reported, not played: with a start of 100,000 ms and a target
    // of 95,000, EV_SEEK_BEFORE_START carries 5000.
    if (target < start) {
        RaiseEvent(EV_SEEK_BEFORE_START, static_cast<WPARAM>(start - target), 0);
        return S_OK;
    }
    if (target > end) {
        RaiseEvent(EV_SEEK_PAST_END, static_cast<WPARAM>(target - end), 0);
        return S_OK;
    }
    m_pausedPosition = FrameToMsf(static_cast<LONG>(target * kCddaFramesPerSecond / kMsPerSecond));
    const HRESULT result = Resume();
    m_paused = false;
    return result;
}

HRESULT CCDDevice::StartMonitor()
{
    if (m_monitorThread)
        return S_OK;
    // Cleared before the thread exists, as its loop looks at the flag first.
    m_monitorStop = false;
    m_monitorThread.reset(
        CreateThread(nullptr, 0, &CCDDevice::MonitorMain, this, 0, &m_monitorThreadId));
    return m_monitorThread ? S_OK : E_FAIL;
}

void CCDDevice::EndMonitor()
{
    if (!m_monitorThread)
        return;
    m_monitorStop = true;
    // The monitor only posts, so it never waits for the thread that stops it.
    WaitForSingleObject(m_monitorThread.get(), kThreadWaitMs);
    m_monitorThread.reset();
}

// Posts a check at once and then one per interval until EndMonitor, or CheckPosition at the end of
// the media, sets m_monitorStop. It asks the drive nothing itself.
DWORD WINAPI CCDDevice::MonitorMain(void* self)
{
    CCDDevice& device = *static_cast<CCDDevice*>(self);
    CMsgBouncer bouncer;
    bouncer.Acquire();
    while (!device.m_monitorStop) {
        bouncer.Post(&CheckPositionBounced, 0, 0, 0, 0);
        Sleep(kMonitorIntervalMs);
    }
    bouncer.Release();
    return 0;
}

void CCDDevice::CheckPosition()
{
    if (!m_context || !m_playing)
        return;
    // m_monitorStop also guards the event: checks already queued find it set and do not report the
    // end again.
    if (m_dll.GetDeviceStatus(m_context) == kCddaStatusPlayDone && !m_paused && !m_monitorStop) {
        m_monitorStop = true;
        RaiseEvent(EV_END_OF_MEDIA, 0, 0);
    }
    const LONG position = MsfToFrame(m_dll.GetPosition(m_context));
    LONG elapsed = FramesToMs(position - m_trackStartFrame);
    // Play has run past the current track, so the last one in the table that starts at or before
    // the position takes its place.
    if (elapsed > m_trackMs) {
        for (LONG i = static_cast<LONG>(m_toc.count) - 1; i >= 0; --i) {
            const CddaTocEntry& entry = m_toc.entries[i];
            if (MsfToFrame(entry.start) > position)
                continue;
            // Worked out while m_trackStartFrame is still the old start, so that the end stays
            // put: 5000 frames from 1000 become 3000 from 3000, both ending at 6000.
            m_playLength = FrameToMsf(MsfToFrame(m_playLength) -
                                      (MsfToFrame(entry.start) - m_trackStartFrame));
            m_trackStartMsf = entry.start;
            m_trackStartFrame = MsfToFrame(entry.start);
            m_trackMs = FramesToMs(MsfToFrame(entry.length));
            elapsed = FramesToMs(position - m_trackStartFrame);
            RaiseEvent(EV_TRACK_INDEX, 0, i);
            RaiseEvent(EV_TRACK_STARTED, 0, 0);
            break;
        }
    }
    RaiseEvent(EV_POSITION, static_cast<WPARAM>(elapsed), m_trackMs);
}

#include "components/zpasdk/PlaybackSession.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "components/zpasdk/PlaybackEngine.h"
#include "components/zpasdk/StopSignal.h"
#include "components/zpasdk/WaveOutDevice.h"

namespace {

constexpr DWORD kPositionIntervalMs = 200;
// While the device holds all it can, and while paused.
constexpr DWORD kDeviceFullWaitMs = 10;
constexpr DWORD kPausedWaitMs = 50;
// Between looks at a recording that playing has caught up with.
constexpr DWORD kFollowWaitMs = 50;
// Blocks of a tenth of a second keep seeking, pausing and stopping quick.
constexpr DWORD kBlocksPerSecond = 10;
constexpr size_t kMinBlockFrames = 256;
// A device that stops telling its time does not hold the end up longer
// than what it held, and this.
constexpr DWORD kEndSlackMs = 1000;
constexpr WORD kBitsPerSample = 16;
constexpr int kMaxPeak = 32767;

// The session's side of a device: a time report wakes the session.
class CDeviceResponse final : public CUnknownImpl<IAudioDeviceResponse>
{
public:
    ~CDeviceResponse() override
    {
        if (m_wake)
            CloseHandle(m_wake);
    }
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (GuidEquals(iid, IID_IAudioDeviceResponse))
            return HandOut(static_cast<IAudioDeviceResponse*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }
    // A handle of its own: a device may keep the response past the session.
    bool SetWake(HANDLE wake)
    {
        return DuplicateHandle(GetCurrentProcess(), wake, GetCurrentProcess(), &m_wake, 0, FALSE,
                               DUPLICATE_SAME_ACCESS) != FALSE;
    }
    HRESULT STDMETHODCALLTYPE ReportTime(DWORD) override
    {
        SetEvent(m_wake);
        return S_OK;
    }

private:
    HANDLE m_wake = nullptr;
};

struct ThreadStart
{
    std::shared_ptr<CPlaybackSession> session;
    HMODULE module;
};

} // namespace

CPlaybackSession::CPlaybackSession(std::shared_ptr<CPlayerEvents> events,
                                   std::unique_ptr<CDecoder> decoder, uint64_t startFrame,
                                   bool sendMediaInfo)
    : m_events(std::move(events)), m_decoder(std::move(decoder)), m_canSeek(m_decoder->CanSeek()),
      m_sendMediaInfo(sendMediaInfo), m_baseFrame(startFrame)
{
    m_durationMs = FrameMs(m_decoder->LengthFrames());
}

CPlaybackSession::~CPlaybackSession() = default;

HRESULT CPlaybackSession::Start()
{
    m_wake.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_wake)
        return E_OUTOFMEMORY;
    // The thread keeps the module loaded until it has ended, so that a
    // module freed while a session finishes is not pulled from under it.
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&CPlaybackSession::ThreadEntry), &module))
        return E_FAIL;
    auto* start = new (std::nothrow) ThreadStart{shared_from_this(), module};
    if (!start) {
        FreeLibrary(module);
        return E_OUTOFMEMORY;
    }
    m_thread.reset(CreateThread(nullptr, 0, ThreadEntry, start, CREATE_SUSPENDED, &m_threadId));
    if (!m_thread) {
        delete start;
        FreeLibrary(module);
        return E_OUTOFMEMORY;
    }
    ResumeThread(m_thread.get());
    return S_OK;
}

DWORD WINAPI CPlaybackSession::ThreadEntry(void* parameter)
{
    HMODULE module;
    {
        std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
        module = start->module;
        // The sound plays at the pace of the device, which must not run dry.
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
        try {
            start->session->Run();
        } catch (...) {
            // Only running out of memory gets here; the session just ends.
        }
    }
    FreeLibraryAndExitThread(module, 0);
}

void CPlaybackSession::Run()
{
    if (m_decoder->Source().IsFollowing())
        m_decoder->Source().Follow(this);
    // The information first: it needs no sound device.
    if (m_sendMediaInfo)
        EmitLive(kPlayEventMediaInfo, reinterpret_cast<ULONG_PTR>(&m_events->info), 0);
    const HRESULT opened = OpenDevice();
    if (FAILED(opened))
        Fail(opened);
    else
        PlayLoop();
    if (m_device) {
        // What is still queued after a stop or a failure is not wanted.
        m_device->Close(m_stopRequested || m_failed);
        if (m_lentDevice)
            CPlaybackEngine::Instance().ReturnOverride(m_device.get());
        m_device.reset();
    }
    // The file is let go of at once, so that it can be deleted or renamed.
    m_decoder.reset();
    m_peak = 0;
    m_ended = true;
    EmitLive(kPlayEventStateChanged, kPlayerStateStopped, 0);
    SignalPlayerStopped();
}

void CPlaybackSession::Fail(HRESULT error)
{
    m_failed = true;
    EmitLive(kPlayEventError, static_cast<ULONG_PTR>(error), 0);
}

HRESULT CPlaybackSession::OpenDevice()
{
    IUnknown* identity = nullptr;
    if (FAILED(CreateUnknownObject<CDeviceResponse>(nullptr, &identity)))
        return E_OUTOFMEMORY;
    ComPtr<IUnknown> owner(identity);
    IAudioDeviceResponse* response = nullptr;
    owner->QueryInterface(IID_IAudioDeviceResponse, reinterpret_cast<void**>(&response));
    m_response.reset(response);
    if (!m_response || !static_cast<CDeviceResponse*>(response)->SetWake(m_wake.get()))
        return E_OUTOFMEMORY;

    ComPtr<IAudioDevice> device = CPlaybackEngine::Instance().LendOverride();
    const bool lent = device != nullptr;
    if (!lent) {
        IAudioDevice* own = nullptr;
        if (FAILED(CreateWaveOutDevice(&own)))
            return E_OUTOFMEMORY;
        device.reset(own);
    }
    const PcmFormat& pcm = m_decoder->Format();
    AudioFormat format{};
    format.sampleRate = pcm.sampleRate;
    format.channels = pcm.channels;
    format.bitsPerSample = kBitsPerSample;
    format.blockAlign = static_cast<WORD>(pcm.FrameBytes());
    if (FAILED(device->Open(&format, m_response.get()))) {
        if (lent)
            CPlaybackEngine::Instance().ReturnOverride(device.get());
        return kPlayErrAudioDevice;
    }
    m_device = std::move(device);
    m_lentDevice = lent;
    return S_OK;
}

void CPlaybackSession::PlayLoop()
{
    const PcmFormat& format = m_decoder->Format();
    m_blockFrames = std::max<size_t>(format.sampleRate / kBlocksPerSecond, kMinBlockFrames);
    m_pcm.resize(m_blockFrames * format.channels);
    IBuffer* block = nullptr;
    if (FAILED(CreateBuffer(&block))) {
        Fail(E_OUTOFMEMORY);
        return;
    }
    m_block.reset(block);

    EmitLive(kPlayEventStateChanged, kPlayerStatePlaying, 0);
    bool clipStarted = false;
    for (;;) {
        if (!TakeRequests(true))
            return;
        if (m_paused) {
            Tick(false);
            Wait(kPausedWaitMs);
            continue;
        }
        if (m_pendingFrames == 0 && !m_endOfFile) {
            size_t got = 0;
            const HRESULT decoded = DecodeBlock(&got);
            if (m_stopRequested)
                return;
            if (FAILED(decoded)) {
                Fail(decoded);
                return;
            }
            if (got == 0)
                m_endOfFile = true;
            m_pendingFrames = got;
        }
        if (m_pendingFrames > 0) {
            const HRESULT written = m_device->Write(m_block.get());
            if (SUCCEEDED(written)) {
                m_writtenFrames += m_pendingFrames;
                m_peaks.push_back({m_writtenFrames, m_blockPeak});
                m_pendingFrames = 0;
                if (!clipStarted) {
                    clipStarted = true;
                    EmitLive(kPlayEventClipStarted, 0, 0);
                }
                Tick(false);
                continue;
            }
            if (written != kAudioErrNoFreeBuffer) {
                Fail(kPlayErrAudioDevice);
                return;
            }
            Tick(false);
            Wait(kDeviceFullWaitMs);
            continue;
        }
        // Everything is with the device: the end comes when it has played it.
        // Compared in the device's own unit, whole ms: frames counted back
        // from them may fall short of the last partial ms.
        const DWORD playedMs = Tick(false);
        const DWORD writtenMs = FrameMs(m_writtenFrames);
        const DWORD now = GetTickCount();
        if (!m_endDeadlineSet || playedMs != m_endPlayedMs) {
            m_endDeadlineSet = true;
            m_endPlayedMs = playedMs;
            m_endDeadline = now + (writtenMs - playedMs) + kEndSlackMs;
        }
        if (playedMs >= writtenMs || static_cast<LONG>(now - m_endDeadline) >= 0) {
            // The final position goes first, so the end is seen to come at
            // the end of the file and not early.
            const DWORD endMs = FrameMs(m_baseFrame + m_writtenFrames);
            m_durationMs = endMs;
            EmitLive(kPlayEventPosition, endMs, endMs);
            EmitLive(kPlayEventEnd, endMs, endMs);
            return;
        }
        Wait(kDeviceFullWaitMs);
    }
}

HRESULT CPlaybackSession::DecodeBlock(size_t* frames)
{
    *frames = 0;
    size_t got = 0;
    const HRESULT result = m_decoder->Read(m_pcm.data(), m_blockFrames, &got);
    if (FAILED(result) || got == 0)
        return result;
    const size_t samples = got * m_decoder->Format().channels;
    const DWORD volume = std::min<DWORD>(m_events->volume, 100);
    int peak = 0;
    for (size_t i = 0; i < samples; ++i) {
        int sample = m_pcm[i];
        if (volume < 100) {
            sample = sample * int(volume) / 100;
            m_pcm[i] = static_cast<int16_t>(sample);
        }
        peak = std::max(peak, sample < 0 ? -sample : sample);
    }
    m_blockPeak = static_cast<WORD>(std::min(peak, kMaxPeak));
    const size_t bytes = samples * sizeof(int16_t);
    if (FAILED(m_block->SetSize(bytes))) {
        // A device kept our buffer: leave it that one and take a new one.
        IBuffer* fresh = nullptr;
        if (FAILED(CreateBuffer(&fresh)))
            return E_OUTOFMEMORY;
        m_block.reset(fresh);
        if (FAILED(m_block->SetSize(bytes)))
            return E_OUTOFMEMORY;
    }
    std::memcpy(m_block->GetBuffer(), m_pcm.data(), bytes);
    *frames = got;
    return S_OK;
}

bool CPlaybackSession::TakeRequests(bool allowSeek)
{
    std::optional<uint64_t> seekMs;
    bool wantPaused;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (allowSeek)
            seekMs = std::exchange(m_seekMs, std::nullopt);
        wantPaused = m_wantPaused;
    }
    if (m_stopRequested)
        return false;
    if (seekMs) {
        m_device->Reset();
        if (m_paused)
            m_device->Pause();
        const uint64_t frame = std::min(m_decoder->MsToFrames(*seekMs), m_decoder->LengthFrames());
        const HRESULT result = m_decoder->Seek(frame);
        if (FAILED(result)) {
            Fail(result);
            return false;
        }
        m_baseFrame = frame;
        m_writtenFrames = 0;
        m_pendingFrames = 0;
        m_endOfFile = false;
        m_endDeadlineSet = false;
        m_peaks.clear();
        Tick(true);
    }
    if (wantPaused != m_paused) {
        m_paused = wantPaused;
        m_endDeadlineSet = false;
        if (m_paused) {
            m_device->Pause();
            m_peak = 0;
            EmitLive(kPlayEventStateChanged, kPlayerStatePaused, 0);
        } else {
            m_device->Resume();
            EmitLive(kPlayEventStateChanged,
                     m_waitingForData ? kPlayerStateWaitingForData : kPlayerStatePlaying, 0);
        }
    }
    return true;
}

DWORD CPlaybackSession::Tick(bool force)
{
    DWORD deviceMs = 0;
    m_device->GetCurrentAudioTime(&deviceMs);
    deviceMs = std::min(deviceMs, FrameMs(m_writtenFrames));
    const uint64_t played = std::min(m_decoder->MsToFrames(deviceMs), m_writtenFrames);
    // The peak of the block being heard now.
    auto heard = std::find_if(m_peaks.begin(), m_peaks.end(),
                              [played](const BlockPeak& block) { return block.endFrame > played; });
    m_peaks.erase(m_peaks.begin(), heard);
    m_peak = (!m_paused && !m_peaks.empty()) ? m_peaks.front().peak : 0;

    const DWORD positionMs = FrameMs(m_baseFrame + played);
    const DWORD durationMs = std::max(FrameMs(m_decoder->LengthFrames()), positionMs);
    m_durationMs = durationMs;
    const DWORD now = GetTickCount();
    if (force || now - m_lastPositionTick >= kPositionIntervalMs) {
        m_lastPositionTick = now;
        EmitLive(kPlayEventPosition, positionMs, durationMs);
    }
    return deviceMs;
}

void CPlaybackSession::Wait(DWORD ms)
{
    // A device may have made a window on this thread: its messages are served.
    HANDLE wake = m_wake.get();
    MsgWaitForMultipleObjects(1, &wake, FALSE, ms, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool CPlaybackSession::WaitForData()
{
    if (m_stopRequested)
        return false;
    if (!m_waitingForData) {
        m_waitingForData = true;
        if (!m_paused)
            EmitLive(kPlayEventStateChanged, kPlayerStateWaitingForData, 0);
    }
    if (!TakeRequests(false))
        return false;
    Tick(false);
    Wait(kFollowWaitMs);
    return !m_stopRequested;
}

void CPlaybackSession::DataArrived()
{
    m_waitingForData = false;
    if (!m_paused)
        EmitLive(kPlayEventStateChanged, kPlayerStatePlaying, 0);
}

void CPlaybackSession::EmitLive(DWORD event, ULONG_PTR a, ULONG_PTR b)
{
    // Once asked to stop, a session says nothing more: its caller has moved on.
    if (!m_stopRequested)
        m_events->Emit(event, a, b);
}

DWORD CPlaybackSession::FrameMs(uint64_t frame) const
{
    return static_cast<DWORD>(m_decoder->FramesToMs(frame));
}

void CPlaybackSession::RequestStop()
{
    m_stopRequested = true;
    if (m_wake)
        SetEvent(m_wake.get());
}

void CPlaybackSession::RequestPause()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_wantPaused = true;
    SetEvent(m_wake.get());
}

void CPlaybackSession::RequestResume()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_wantPaused = false;
    SetEvent(m_wake.get());
}

HRESULT CPlaybackSession::RequestSeek(uint64_t ms)
{
    if (!m_canSeek)
        return kPlayErrNotSeekable;
    std::lock_guard<std::mutex> hold(m_lock);
    m_seekMs = ms;
    SetEvent(m_wake.get());
    return S_OK;
}

bool CPlaybackSession::Join(DWORD timeoutMs) const
{
    if (!m_thread || IsOwnThread())
        return true;
    return WaitForSingleObject(m_thread.get(), timeoutMs) == WAIT_OBJECT_0;
}

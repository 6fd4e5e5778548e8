// Analog extraction: the drive plays the stretch and waveIn records what the
// sound card hears into the capture buffer, from which the reads take blocks.
#include "engine/cd/CDDevice.h"

#include "engine/audio/CdAudioFormat.h"

#include <algorithm>

namespace {

constexpr int kCaptureBuffers = 2;
constexpr size_t kCaptureChunks = 4; // the capture buffer holds four chunks
constexpr DWORD kQueueReadyWaitMs = 5000;

struct CaptureSlot
{
    WAVEHDR header{};
    std::vector<BYTE> data;
};

// The slots behind the two wave headers; a header's dwUser names its slot.
std::unique_ptr<CaptureSlot> g_slots[kCaptureBuffers];

} // namespace

HRESULT CCDDevice::StartCapture()
{
    m_captureStarted = true;
    m_chunk = static_cast<size_t>(m_numBlocks) * kCddaFrameBytes;
    m_total = static_cast<uint64_t>(std::max(m_endFrame - m_startFrame, 0L)) * kCddaFrameBytes;
    m_consumed = 0;
    {
        EnterCriticalSection(&m_lock);
        m_capture = std::make_unique<CCaptureBuffer>(kCaptureChunks * m_chunk);
        LeaveCriticalSection(&m_lock);
    }
    if (m_waveIn) {
        waveInReset(m_waveIn);
        waveInClose(m_waveIn);
        m_waveIn = nullptr;
    }
    if (m_captureThread) {
        WaitForSingleObject(m_captureThread.get(), kThreadWaitMs);
        m_captureThread.reset();
    }
    m_captureReady.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_captureThread.reset(
        CreateThread(nullptr, 0, &CCDDevice::CaptureMain, this, 0, &m_captureThreadId));
    if (!m_captureThread || !m_captureReady)
        return E_FAIL;
    // The thread must have its message queue before waveIn posts to it.
    WaitForSingleObject(m_captureReady.get(), kQueueReadyWaitMs);

    WAVEFORMATEX format = CdAudioFormat();
    if (waveInOpen(&m_waveIn, WAVE_MAPPER, &format, m_captureThreadId, 0, CALLBACK_THREAD) !=
        MMSYSERR_NOERROR) {
        m_waveIn = nullptr;
        s_readState = kReadStateNoCapture;
        PostThreadMessageA(m_captureThreadId, MM_WIM_CLOSE, 0, 0);
        return E_FAIL;
    }
    m_headersLive = 0;
    for (int i = 0; i < kCaptureBuffers; ++i) {
        g_slots[i] = std::make_unique<CaptureSlot>();
        CaptureSlot& slot = *g_slots[i];
        slot.data.resize(m_chunk);
        slot.header.lpData = reinterpret_cast<LPSTR>(slot.data.data());
        slot.header.dwBufferLength = static_cast<DWORD>(m_chunk);
        slot.header.dwUser = static_cast<DWORD_PTR>(i);
        m_headers[i] = &slot.header;
        ++m_headersLive;
        if (waveInPrepareHeader(m_waveIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR ||
            waveInAddBuffer(m_waveIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR) {
            s_readState = kReadStateNoCapture;
            StopCapture();
            return E_FAIL;
        }
    }
    return S_OK;
}

DWORD WINAPI CCDDevice::CaptureMain(void* self)
{
    CCDDevice& device = *static_cast<CCDDevice*>(self);
    MSG message;
    PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetEvent(device.m_captureReady.get());
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == MM_WIM_DATA)
            device.OnCaptureBufferDone(reinterpret_cast<WAVEHDR*>(message.lParam));
        else if (message.message == MM_WIM_CLOSE)
            break;
    }
    return 0;
}

// On the capture thread.
void CCDDevice::OnCaptureBufferDone(WAVEHDR* header)
{
    if (!header || !m_waveIn)
        return;
    if (m_captureRunning) {
        {
            EnterCriticalSection(&m_lock);
            if (m_capture)
                m_capture->Write(header->lpData, header->dwBytesRecorded);
            LeaveCriticalSection(&m_lock);
        }
        if (m_capture && m_capture->HasOverrun())
            s_readState = kReadStateOverrun;
        waveInUnprepareHeader(m_waveIn, header, sizeof *header);
        header->dwBufferLength = static_cast<DWORD>(m_chunk);
        header->dwFlags = 0;
        header->dwLoops = 0;
        header->dwBytesRecorded = 0;
        if (waveInPrepareHeader(m_waveIn, header, sizeof *header) == MMSYSERR_NOERROR &&
            waveInAddBuffer(m_waveIn, header, sizeof *header) == MMSYSERR_NOERROR)
            return;
    }
    waveInUnprepareHeader(m_waveIn, header, sizeof *header);
    const size_t index = static_cast<size_t>(header->dwUser);
    if (index < kCaptureBuffers && m_headers[index] == header) {
        m_headers[index] = nullptr;
        g_slots[index].reset();
        --m_headersLive;
    }
    if (m_headersLive <= 0 && m_waveIn) {
        waveInReset(m_waveIn);
        waveInClose(m_waveIn); // the driver answers with MM_WIM_CLOSE, which ends the thread
        m_waveIn = nullptr;
    }
}

void CCDDevice::StopCapture()
{
    m_captureRunning = false;
    if (m_waveIn)
        waveInReset(m_waveIn); // every queued buffer comes back, and the capture winds down
    if (m_captureThread) {
        if (WaitForSingleObject(m_captureThread.get(), kThreadWaitMs) != WAIT_OBJECT_0 &&
            m_waveIn) {
            // The driver sent nothing back: close by hand.
            PostThreadMessageA(m_captureThreadId, MM_WIM_CLOSE, 0, 0);
            WaitForSingleObject(m_captureThread.get(), kThreadWaitMs);
        }
        m_captureThread.reset();
    }
    if (m_waveIn) {
        for (int i = 0; i < kCaptureBuffers; ++i) {
            if (m_headers[i])
                waveInUnprepareHeader(m_waveIn, m_headers[i], sizeof(WAVEHDR));
            m_headers[i] = nullptr;
            g_slots[i].reset();
        }
        m_headersLive = 0;
        waveInClose(m_waveIn);
        m_waveIn = nullptr;
    }
    m_captureStarted = false;
    EnterCriticalSection(&m_lock);
    m_capture.reset();
    LeaveCriticalSection(&m_lock);
}

// With the device lock held, on the thread that pulls the audio.
HRESULT CCDDevice::ReadCaptured(BYTE* buffer, LONG frames)
{
    if (!m_capture)
        return E_FAIL;
    const size_t wanted = static_cast<size_t>(frames) * kCddaFrameBytes;
    const uint64_t left = m_total - std::min(m_consumed, m_total);
    const size_t length = static_cast<size_t>(std::min<uint64_t>(wanted, left));
    if (length == 0)
        return E_FAIL;
    size_t taken = 0;
    const DWORD start = GetTickCount();
    // The lock is let go while waiting, so that the capture thread can write.
    while ((taken = m_capture->Read(buffer, length)) == 0) {
        if (m_capture->HasOverrun() || GetTickCount() - start >= kCaptureWaitMs)
            return E_FAIL;
        LeaveCriticalSection(&m_lock);
        Sleep(kCapturePollMs);
        EnterCriticalSection(&m_lock);
        if (!m_capture)
            return E_FAIL;
    }
    m_consumed += taken;
    if (m_consumed >= m_total) {
        m_captureRunning = false;
        if (m_waveIn)
            waveInReset(m_waveIn);
    }
    return S_OK;
}

/*
 * Records sound into two small waveIn buffers and keeps the level of the latest one for readers.
 * Start launches a message-loop thread, waits for its queue and opens the device, after which each
 * filled buffer arrives as a message, is measured by OnBufferDone and is queued again. Stop clears
 * m_running and resets the device, so the buffers come back once more and are freed, and the last
 * one closes the device, which ends the thread.
 */
#include "engine/mixer/LevelMeter.h"

#include "engine/audio/CdAudioFormat.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct MeterBuffer
{
    WAVEHDR header;
    BYTE data[CLevelMeter::kBufferBytes];
};

} // namespace

CLevelMeter::~CLevelMeter()
{
    Stop();
}

SHORT CLevelMeter::LevelOf(const BYTE* data, DWORD bytes)
{
    if (!data || bytes < sizeof(SHORT))
        return 0;
    SHORT first = 0;
    std::memcpy(&first, data, sizeof(first));
    if (bytes < 5)
        return first;
    SHORT second = 0;
    std::memcpy(&second, data + sizeof(SHORT), sizeof(second));
    // A sample of -32768 has magnitude 32768, so two of them average one above what a SHORT holds;
    // the next line caps that at 32767.
    const LONG mean = (std::labs(first) + std::labs(second)) / 2;
    return static_cast<SHORT>(mean > kFullScale ? kFullScale : mean);
}

DWORD CLevelMeter::LevelPercent(SHORT level)
{
    // The factor 2 makes half of full scale read as 100: a level of 8192 gives 50.
    return static_cast<DWORD>(std::labs(level) / static_cast<double>(kFullScale) * 2 * 100);
}

DWORD CLevelMeter::GetLevelPercent() const
{
    return LevelPercent(m_lastLevel);
}

HRESULT CLevelMeter::Start()
{
    if (m_running)
        return S_OK;
    // A start that failed halfway leaves its thread and perhaps an open device behind; Stop clears
    // them, and returns at once when there is no thread.
    Stop();
    m_buffers = 0;
    m_ready.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    m_thread.reset(CreateThread(nullptr, 0, &CLevelMeter::ThreadMain, this, 0, &m_threadId));
    if (!m_thread)
        return E_FAIL;
    // waveIn posts to the thread's queue, which has to exist first.
    WaitForSingleObject(m_ready.get(), kStopWaitMs);
    std::lock_guard<std::mutex> hold(m_lock);
    WAVEFORMATEX format = CdAudioFormat();
    if (waveInOpen(&m_waveIn, WAVE_MAPPER, &format, m_threadId, 0, CALLBACK_THREAD) !=
        MMSYSERR_NOERROR) {
        m_waveIn = nullptr;
        return E_FAIL;
    }
    for (WAVEHDR*& header : m_headers) {
        auto* buffer = new (std::nothrow) MeterBuffer();
        if (!buffer)
            return E_FAIL;
        header = &buffer->header;
        header->lpData = reinterpret_cast<LPSTR>(buffer->data);
        header->dwBufferLength = kBufferBytes;
        header->dwUser = reinterpret_cast<DWORD_PTR>(buffer);
        if (waveInPrepareHeader(m_waveIn, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
            waveInAddBuffer(m_waveIn, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
            delete buffer;
            header = nullptr;
            return E_FAIL;
        }
        ++m_live;
    }
    if (waveInStart(m_waveIn) == MMSYSERR_NOERROR)
        m_running = true;
    return m_running ? S_OK : E_FAIL;
}

int CLevelMeter::Stop()
{
    if (!m_thread)
        return 0;
    // Cleared before the reset, or OnBufferDone would queue the returning buffers again instead of
    // freeing them.
    const bool wasRunning = m_running.exchange(false);
    {
        // Held only in this block: OnBufferDone needs the same lock to free the buffers, so
        // waiting for the thread with it held would stall both.
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_waveIn) {
            // The buffers come back to the thread, which frees them and
            // closes the device; without buffers it is closed here.
            waveInReset(m_waveIn);
            if (m_live == 0) {
                waveInClose(m_waveIn);
                m_waveIn = nullptr;
            }
        }
        // Covers a start whose device never opened, where no close message would come to end the
        // loop.
        if (!m_waveIn)
            PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    }
    if (WaitForSingleObject(m_thread.get(), kStopWaitMs) != WAIT_OBJECT_0)
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    m_thread.reset();
    std::lock_guard<std::mutex> hold(m_lock);
    for (WAVEHDR*& header : m_headers) {
        if (header && m_waveIn)
            waveInUnprepareHeader(m_waveIn, header, sizeof(WAVEHDR));
        delete reinterpret_cast<MeterBuffer*>(header ? header->dwUser : 0);
        header = nullptr;
    }
    m_live = 0;
    if (m_waveIn)
        waveInClose(m_waveIn);
    m_waveIn = nullptr;
    return wasRunning ? 1 : 0;
}

DWORD WINAPI CLevelMeter::ThreadMain(void* self)
{
    auto* meter = static_cast<CLevelMeter*>(self);
    MSG message;
    // A thread gets its message queue with its first message call, so this peek creates it before
    // m_ready lets Start open the device.
    PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetEvent(meter->m_ready.get());
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == MM_WIM_DATA)
            meter->OnBufferDone(reinterpret_cast<WAVEHDR*>(message.lParam));
        else if (message.message == MM_WIM_CLOSE)
            break;
    }
    return 0;
}

void CLevelMeter::OnBufferDone(WAVEHDR* header)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!header || !m_waveIn)
        return;
    if (m_running) {
        m_lastLevel =
            LevelOf(reinterpret_cast<const BYTE*>(header->lpData), header->dwBytesRecorded);
        ++m_buffers;
        waveInAddBuffer(m_waveIn, header, sizeof(WAVEHDR));
        return;
    }
    waveInUnprepareHeader(m_waveIn, header, sizeof(WAVEHDR));
    for (WAVEHDR*& slot : m_headers) {
        if (slot == header) {
            delete reinterpret_cast<MeterBuffer*>(header->dwUser);
            slot = nullptr;
            --m_live;
        }
    }
    if (m_live == 0) {
        // The close is answered with MM_WIM_CLOSE, which ends the thread.
        waveInClose(m_waveIn);
        m_waveIn = nullptr;
    }
}

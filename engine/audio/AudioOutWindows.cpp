/*
 * Plays PCM through the Windows waveOut interface from a fixed set of reusable buffers. DoWrite
 * copies data into a free buffer and queues it as pending; a done message to a hidden window
 * brings it back through OnBufferDone, which also reports the time. The lock guards the pool and
 * both lists. Done messages arrive on the thread that created the window, so that thread must
 * dispatch messages for buffers to come back.
 */
#include "engine/audio/AudioOutWindows.h"

#include <cstring>
#include <new>

namespace {

constexpr char kWindowClass[] = "AudioServicesInternal";
constexpr char kWindowTitle[] = "Audio Services Internal Messages";
constexpr char kDestroyMessageName[] = "OT_DestroyAudioServicesInternal";
constexpr DWORD kFullScale = 65535;
constexpr ULONGLONG kMsPerSecond = 1000;
// The format until a stream is opened: 8 kHz mono, 16 bits.
constexpr DWORD kIdleSampleRate = 8000;
constexpr WORD kIdleChannels = 1;
constexpr WORD kIdleBitsPerSample = 16;
// 1 channel * (16 / 8) gives 2 bytes per frame, and so 16000 bytes per second at 8 kHz.
constexpr WORD kIdleBlockAlign = kIdleChannels * (kIdleBitsPerSample / 8);

UINT DestroyMessage()
{
    // Registered once per process; later calls reuse the stored number.
    static const UINT message = RegisterWindowMessageA(kDestroyMessageName);
    return message;
}

HINSTANCE Instance()
{
    return GetModuleHandleA(nullptr);
}

} // namespace

// The caller receives the first reference and must release it; null when memory is short.
CAudioDevice* CreateAudioDevice()
{
    CAudioOutWindows* device = new (std::nothrow) CAudioOutWindows();
    if (device)
        device->AddRef();
    return device;
}

CAudioOutWindows::CAudioOutWindows()
{
    m_wave.wFormatTag = WAVE_FORMAT_PCM;
    m_wave.nChannels = kIdleChannels;
    m_wave.nSamplesPerSec = kIdleSampleRate;
    m_wave.nAvgBytesPerSec = kIdleSampleRate * kIdleBlockAlign;
    m_wave.nBlockAlign = kIdleBlockAlign;
    m_wave.wBitsPerSample = kIdleBitsPerSample;
    DestroyMessage();
}

CAudioOutWindows::~CAudioOutWindows()
{
    // Done messages are turned off and the window is detached before the buffers they refer to are
    // freed.
    m_doneEnabled = false;
    DestroyHiddenWindow();
    FreeEverything();
}

// Maps 0..scale to 0..65535 and puts the result in both halves, one for each channel. For volume
// 50 of 100 the division gives 32767, which reads back as 49, so 655 is added: 33422 reads back as
// 50. The largest product, 65535 * 65535, still fits in a DWORD.
DWORD CAudioOutWindows::VolumeToRaw(WORD volume, WORD scale)
{
    if (scale == 0)
        return 0;
    DWORD raw = static_cast<DWORD>(volume) * kFullScale / scale;
    // Rounded up, so that the volume read back is the one set.
    if (raw * scale / kFullScale < volume)
        raw += kFullScale / scale;
    // More than 16 bits would spill into the other channel's half.
    if (raw > kFullScale)
        raw = kFullScale;
    return raw | (raw << 16);
}

void CAudioOutWindows::SetVolume(WORD volume)
{
    // A value above the scale is ignored, not clamped; the earlier volume stays.
    if (volume > kVolumeScale)
        return;
    m_volume = volume;
    m_rawVolume = VolumeToRaw(volume, kVolumeScale);
    if (m_waveOut)
        waveOutSetVolume(m_waveOut, m_rawVolume);
}

HRESULT CAudioOutWindows::CreateHiddenWindow()
{
    if (m_window)
        return S_OK;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CAudioOutWindows::WaveOutWndProc;
    // Room for the device pointer that the window procedure keeps at offset 0.
    windowClass.cbWndExtra = sizeof(LONG_PTR);
    windowClass.hInstance = Instance();
    windowClass.lpszClassName = kWindowClass;
    // A class that exists already (another device made it) is fine.
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return E_OUTOFMEMORY;
    // "this" reaches the procedure as lpCreateParams in WM_NCCREATE.
    m_window = CreateWindowExA(0, kWindowClass, kWindowTitle, 0, 0, 0, 0, 0, nullptr, nullptr,
                               Instance(), this);
    if (!m_window)
        return E_OUTOFMEMORY;
    // Remembered for DestroyHiddenWindow, which must know whether it runs on the window's thread.
    m_windowThread = GetCurrentThreadId();
    return S_OK;
}

void CAudioOutWindows::DestroyHiddenWindow()
{
    HWND window = m_window;
    if (!window)
        return;
    m_window = nullptr;
    // Cuts the link to the device first: a posted window can outlive the device, and done messages
    // still in its queue then find null.
    SetWindowLongPtrA(window, 0, 0);
    if (GetCurrentThreadId() == m_windowThread) {
        DestroyWindow(window);
    } else {
        // Only the window's own thread may destroy it.
        PostMessageA(window, DestroyMessage(), 0, 0);
        // Only gives up the time slice; the window may still exist when this returns.
        Sleep(0);
    }
}

LRESULT CALLBACK CAudioOutWindows::WaveOutWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    // The pointer is stored here, and the message still goes on to DefWindowProcA, whose answer
    // lets the creation continue.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, 0, 0);
    } else if (message == MM_WOM_DONE) {
        auto* device = reinterpret_cast<CAudioOutWindows*>(GetWindowLongPtrA(window, 0));
        if (device && device->m_doneEnabled)
            device->OnBufferDone(reinterpret_cast<WAVEHDR*>(lParam));
        return 0;
    } else if (message == DestroyMessage()) {
        DestroyWindow(window);
        // Has no effect while another device's window of this class exists, since Windows refuses
        // to unregister a class in use.
        UnregisterClassA(kWindowClass, Instance());
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Moves the oldest pending buffer to the free list. A header that is not at the front, such as a
// late message after DoReset emptied the list, is ignored.
void CAudioOutWindows::OnBufferDone(WAVEHDR* header)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Buffers complete in the order they were written.
        if (m_pending.empty() || &m_pending.front()->header != header)
            return;
        Buffer* buffer = m_pending.front();
        m_pending.pop_front();
        buffer->free = true;
        m_free.push_back(buffer);
    }
    // Outside the lock, because a sink that answers by writing more would enter DoWrite and block
    // on the same mutex. During a reset no time is reported.
    if (!m_resetting)
        ReportTime(GetTimeMs());
}

HRESULT CAudioOutWindows::DoOpen(const AudioFormat& format)
{
    if (CreateHiddenWindow() != S_OK)
        return E_OUTOFMEMORY;
    // For 16-bit stereo at 44100 Hz this gives 2 bytes per sample, a block of 4 and 176400 bytes
    // per second.
    const WORD bytesPerSample = format.bitsPerSample > 8 ? 2 : 1;
    m_wave.wFormatTag = WAVE_FORMAT_PCM;
    m_wave.nChannels = format.channels;
    m_wave.nSamplesPerSec = format.sampleRate;
    m_wave.wBitsPerSample = format.bitsPerSample;
    m_wave.nBlockAlign = static_cast<WORD>(format.channels * bytesPerSample);
    m_wave.nAvgBytesPerSec = format.sampleRate * format.channels * bytesPerSample;
    m_doneEnabled = true;
    return S_OK;
}

HRESULT CAudioOutWindows::DoClose()
{
    // The pool is kept, so a later Open reuses its buffers; the destructor frees them.
    m_doneEnabled = false;
    DestroyHiddenWindow();
    return S_OK;
}

HRESULT CAudioOutWindows::DoPause()
{
    if (m_waveOut)
        waveOutPause(m_waveOut);
    return S_OK;
}

HRESULT CAudioOutWindows::DoResume()
{
    if (m_waveOut)
        waveOutRestart(m_waveOut);
    ReportTime(GetTimeMs());
    return S_OK;
}

// Called with m_lock held. The pool gets its full count before pointers to its elements are taken,
// because m_free and m_pending point into it.
HRESULT CAudioOutWindows::AllocatePool(size_t size)
{
    try {
        m_pool.resize(kBufferCount);
        for (Buffer& buffer : m_pool) {
            buffer.data.resize(size);
            buffer.free = true;
            m_free.push_back(&buffer);
        }
    } catch (const std::bad_alloc&) {
        // Leaves the pool empty again, so the next write tries once more.
        m_free.clear();
        m_pool.clear();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CAudioOutWindows::DoWrite(IBuffer* data)
{
    if (!data)
        return E_POINTER;
    BYTE* bytes = nullptr;
    size_t size = 0;
    if (data->Get(&bytes, &size) != S_OK)
        return E_FAIL;
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_pool.empty() && AllocatePool(size) != S_OK)
        return E_FAIL;
    // All buffers are pending: the caller has to try again after one has come back.
    if (m_free.empty())
        return kAudioErrNoFreeBuffer;
    // Taken off the list only after the resize, so a failed allocation does not lose the buffer.
    Buffer* buffer = m_free.front();
    try {
        // The pool is sized by the first write; a longer one gets room of its own.
        if (buffer->data.size() < size)
            buffer->data.resize(size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    m_free.pop_front();
    if (size)
        std::memcpy(buffer->data.data(), bytes, size);
    buffer->header = WAVEHDR{};
    // Set after the resize, which may move the data.
    buffer->header.lpData = reinterpret_cast<LPSTR>(buffer->data.data());
    buffer->header.dwBufferLength = static_cast<DWORD>(size);
    buffer->free = false;
    if (m_waveOut)
        waveOutWrite(m_waveOut, &buffer->header, sizeof(WAVEHDR));
    // Queued in write order, which OnBufferDone relies on. The lock is held since before
    // waveOutWrite, so a quick done message cannot be handled before its buffer is in the list.
    m_pending.push_back(buffer);
    return S_OK;
}

HRESULT CAudioOutWindows::DoReset()
{
    // Keeps OnBufferDone from reporting times while the buffers are flushed.
    m_resetting = true;
    if (m_waveOut)
        waveOutReset(m_waveOut);
    const DWORD start = GetTickCount();
    // The buffers still in the device come back as done messages; wait a
    // little for them, then take them back regardless.
    while (GetPendingCount() > 0) {
        const DWORD elapsed = GetTickCount() - start; // unsigned: wrap-around safe
        if (elapsed > kResetWaitMs)
            break;
        MSG message;
        // Takes only done messages of this window, leaving others queued. m_lock must not be held
        // here, since the dispatch leads to OnBufferDone, which locks it.
        if (m_window && PeekMessageA(&message, m_window, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
            DispatchMessageA(&message);
            continue;
        }
        // elapsed is at most kResetWaitMs here, so the timeout is at least 1 and does not wrap
        // below zero.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kResetWaitMs + 1 - elapsed, QS_POSTMESSAGE);
    }
    {
        std::lock_guard<std::mutex> hold(m_lock);
        for (Buffer* buffer : m_pending) {
            buffer->free = true;
            m_free.push_back(buffer);
        }
        m_pending.clear();
    }
    m_resetting = false;
    return S_OK;
}

DWORD CAudioOutWindows::GetTimeMs()
{
    if (!m_waveOut)
        return 0;
    MMTIME time = {};
    time.wType = TIME_MS;
    if (waveOutGetPosition(m_waveOut, &time, sizeof(time)) != MMSYSERR_NOERROR)
        return 0;
    // waveOutGetPosition may answer in another unit than the one asked for, and says which in
    // wType.
    switch (time.wType) {
    case TIME_MS:
        return time.u.ms;
    case TIME_BYTES:
        // 88200 bytes at 176400 per second give 500 ms. In 32 bits the product would overflow
        // after about 4.29 million bytes, some 24 seconds of such audio.
        return m_wave.nAvgBytesPerSec ? static_cast<DWORD>(static_cast<ULONGLONG>(time.u.cb) *
                                                           kMsPerSecond / m_wave.nAvgBytesPerSec)
                                      : 0;
    case TIME_SAMPLES:
        return m_wave.nSamplesPerSec ? static_cast<DWORD>(static_cast<ULONGLONG>(time.u.sample) *
                                                          kMsPerSecond / m_wave.nSamplesPerSec)
                                     : 0;
    default:
        return 0;
    }
}

// Locks for itself: a caller that already holds m_lock would deadlock, as the mutex is not
// recursive.
size_t CAudioOutWindows::GetPendingCount()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_pending.size();
}

size_t CAudioOutWindows::GetFreeCount()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_free.size();
}

void CAudioOutWindows::FreeEverything()
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The lists go before the pool, so no pointer to a freed buffer remains in them.
    m_pending.clear();
    m_free.clear();
    m_pool.clear();
}

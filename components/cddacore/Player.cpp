/*
 * Keeps a small ring of waveOut buffers filled from a drive on a thread of its own. Play ends the
 * previous thread, resets the device and starts Run, which refills each buffer that the device has
 * finished and sets m_done once the last one is played. m_lock covers the device and the buffers,
 * while status and position are read from atomics without it. The thread must be joined before
 * m_lock is taken, since it needs that lock to finish its round.
 */
#include "components/cddacore/Player.h"

#include <algorithm>
#include <cstring>

namespace cdda {
namespace {

constexpr DWORD kSamplesPerFrame = kCddaFrameBytes / 4;
constexpr DWORD kWaitMs = 50;
constexpr WORD kChannels = 2;
constexpr DWORD kRate = 44100;
constexpr WORD kBits = 16;

} // namespace

CPlayer::~CPlayer()
{
    Stop();
}

LONG CPlayer::OpenDevice()
{
    if (m_device)
        return kCddaOk;
    // The event outlives CloseDevice and is reused by the next open. It resets itself, so each
    // signal releases one wait.
    if (!m_event)
        m_event.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_event)
        return kCddaErrMemory;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kChannels;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = kBits;
    format.nBlockAlign = kChannels * kBits / 8;
    format.nAvgBytesPerSec = kRate * format.nBlockAlign;
    if (waveOutOpen(&m_device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(m_event.get()), 0,
                    CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        m_device = nullptr;
        return kCddaErrNoSound;
    }
    // The buffers get their final number before any header is prepared: the device keeps pointers
    // to the headers and data, so the vector must not grow while it is open.
    m_buffers.assign(kBufferCount, Buffer{});
    for (Buffer& buffer : m_buffers) {
        buffer.data.resize(static_cast<size_t>(kFramesPerBuffer) * kCddaFrameBytes);
        buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.data.data());
        buffer.header.dwBufferLength = static_cast<DWORD>(buffer.data.size());
        waveOutPrepareHeader(m_device, &buffer.header, sizeof buffer.header);
        // Marked done so that the thread fills every buffer at once.
        buffer.header.dwFlags |= WHDR_DONE;
    }
    return kCddaOk;
}

void CPlayer::CloseDevice()
{
    if (!m_device)
        return;
    // The reset hands back all queued buffers; a header still in the queue cannot be unprepared.
    // The memory is released only after the device is closed.
    waveOutReset(m_device);
    for (Buffer& buffer : m_buffers)
        waveOutUnprepareHeader(m_device, &buffer.header, sizeof buffer.header);
    waveOutClose(m_device);
    m_device = nullptr;
    m_buffers.clear();
}

void CPlayer::EndThread()
{
    // A thread that ran to its end by itself is still joinable and must be joined here before
    // m_thread can be assigned again.
    if (!m_thread.joinable())
        return;
    m_quit = true;
    // Wakes the thread from its wait, so that the join need not sit out the timeout.
    SetEvent(m_event.get());
    m_thread.join();
    m_quit = false;
}

LONG CPlayer::Play(std::shared_ptr<IDrive> drive, LONG start, LONG count)
{
    if (!drive || count <= 0 || start < 0)
        return kCddaErrArgument;
    EndThread();
    std::lock_guard<std::mutex> hold(m_lock);
    const LONG opened = OpenDevice();
    if (opened != kCddaOk)
        return opened;
    // What is still queued of an earlier stretch gives way to the new one.
    waveOutReset(m_device);
    // Lifts a pause left by the earlier stretch; otherwise the new buffers would queue up unheard.
    waveOutRestart(m_device);
    for (Buffer& buffer : m_buffers)
        buffer.header.dwFlags |= WHDR_DONE;
    m_drive = std::move(drive);
    m_start = start;
    m_end = start + count;
    m_next = start;
    // The reset has set the device's sample count back to 0, so position 0 now stands for start.
    m_baseFrame = start;
    m_paused = false;
    m_done = false;
    m_active = true;
    m_thread = std::thread(&CPlayer::Run, this);
    return kCddaOk;
}

LONG CPlayer::Pause()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_device || !m_active)
        return kCddaErrNoDevice;
    if (!m_paused)
        waveOutPause(m_device);
    m_paused = true;
    return kCddaOk;
}

LONG CPlayer::Resume()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_device || !m_active)
        return kCddaErrNoDevice;
    if (m_paused)
        waveOutRestart(m_device);
    m_paused = false;
    return kCddaOk;
}

void CPlayer::Stop()
{
    EndThread();
    std::lock_guard<std::mutex> hold(m_lock);
    // The position stays where the sound was last heard.
    m_start = GetPosition();
    CloseDevice();
    m_active = false;
    m_paused = false;
    m_done = false;
    m_drive.reset();
}

LONG CPlayer::GetStatus() const
{
    if (!m_active)
        return kCddaStatusIdle;
    if (m_done)
        return kCddaStatusPlayDone;
    return m_paused ? kCddaStatusPaused : kCddaStatusPlaying;
}

LONG CPlayer::GetPosition() const
{
    if (!m_active)
        return m_start;
    if (m_done)
        return m_end;
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    HWAVEOUT device = m_device;
    if (!device || waveOutGetPosition(device, &time, sizeof time) != MMSYSERR_NOERROR ||
        time.wType != TIME_SAMPLES)
        return m_baseFrame;
    // A frame has 2352 / 4 = 588 samples: with a base of 1000, sample 58800 is frame 1100.
    const LONG frame = m_baseFrame + static_cast<LONG>(time.u.sample / kSamplesPerFrame);
    return std::min<LONG>(frame, m_end);
}

// Runs on the player's thread, with m_lock held.
bool CPlayer::FillAndQueue(Buffer& buffer)
{
    const LONG frames = std::min(kFramesPerBuffer, m_end - m_next);
    if (frames <= 0)
        return false;
    // A failed read plays as silence of the same length, so the position keeps step with the disc.
    if (m_drive->ReadFrames(m_next, frames, buffer.data.data()) != kCddaOk)
        std::memset(buffer.data.data(), 0, static_cast<size_t>(frames) * kCddaFrameBytes);
    // Muting still reads and queues, so time goes on. Buffers already queued keep their sound: up
    // to 8 * 6 = 48 frames, or 0.64 seconds.
    if (m_mute)
        std::memset(buffer.data.data(), 0, static_cast<size_t>(frames) * kCddaFrameBytes);
    buffer.header.dwBufferLength = static_cast<DWORD>(frames) * kCddaFrameBytes;
    // Run takes a set flag to mean a free buffer. It is cleared before the write, and set again if
    // the write fails; m_next then stays put and a later round tries the same frames again.
    buffer.header.dwFlags &= ~WHDR_DONE;
    if (waveOutWrite(m_device, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
        buffer.header.dwFlags |= WHDR_DONE;
        return false;
    }
    m_next += frames;
    return true;
}

// The player's thread: keeps every buffer of the device filled until the
// stretch has been queued, then waits for the device to play it out.
void CPlayer::Run()
{
    while (!m_quit) {
        bool allDone = true;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_device)
                break;
            for (Buffer& buffer : m_buffers) {
                if (m_quit)
                    break;
                if (buffer.header.dwFlags & WHDR_DONE) {
                    if (m_next < m_end)
                        FillAndQueue(buffer);
                }
                if (!(buffer.header.dwFlags & WHDR_DONE))
                    allDone = false;
            }
        }
        // Both conditions are needed: all buffers are also done before the first fill succeeds,
        // and m_next reaches the end while sound is still queued.
        if (allDone && m_next >= m_end) {
            m_done = true;
            break;
        }
        WaitForSingleObject(m_event.get(), kWaitMs);
    }
}

} // namespace cdda

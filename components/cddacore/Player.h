// Plays a stretch of a disc through the sound card: a thread reads the frames
// from the drive and queues them to waveOut. Drives today have no audio cable
// to the sound card, so this is how a disc is heard.
#pragma once

#include "components/cddacore/Drive.h"
#include "kits/toolkit/UniqueHandle.h"

#include <mmsystem.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cdda {

class CPlayer
{
public:
    CPlayer() = default;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;
    ~CPlayer();

    // Plays count frames from the sector address start; a play already
    // running is replaced without closing the sound device, so that the next
    // stretch follows with no more than the device's own latency.
    LONG Play(std::shared_ptr<IDrive> drive, LONG start, LONG count);
    LONG Pause();
    LONG Resume();
    void Stop();
    void SetMute(bool mute) { m_mute = mute; }

    // kCddaStatusIdle, kCddaStatusPlaying, kCddaStatusPaused or kCddaStatusPlayDone.
    LONG GetStatus() const;
    // Sector address of the sound being heard (the start when nothing plays).
    LONG GetPosition() const;
    // The stretch being played: start and end (exclusive).
    LONG GetEnd() const { return m_end; }

    // Frames in one buffer of the sound device, and buffers queued.
    static constexpr LONG kFramesPerBuffer = 6;
    static constexpr int kBufferCount = 8;

private:
    struct Buffer
    {
        WAVEHDR header{};
        std::vector<BYTE> data;
    };

    LONG OpenDevice();
    void CloseDevice();
    void EndThread();
    void Run();
    bool FillAndQueue(Buffer& buffer);

    std::mutex m_lock; // guards the device against Play, Stop and the thread
    HWAVEOUT m_device = nullptr;
    UniqueKernelHandle m_event; // signalled by the device when a buffer is done
    std::vector<Buffer> m_buffers;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_mute{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_active{false};

    std::shared_ptr<IDrive> m_drive;
    std::atomic<LONG> m_start{0};
    std::atomic<LONG> m_end{0};
    LONG m_next = 0;                  // next frame to queue (thread only)
    std::atomic<LONG> m_baseFrame{0}; // the frame heard at the device's sample 0
};

} // namespace cdda

// One run of playing an open file, on a thread of its own: decoding, writing
// to the audio device, and reporting. A player starts a new session for each
// PABegin after an open or a stop; a stopped session finishes on its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/Unknown.h"
#include "components/zpasdk/Decoder.h"
#include "components/zpasdk/PlayerEvents.h"
#include "kits/toolkit/UniqueHandle.h"

class CPlaybackSession final : public std::enable_shared_from_this<CPlaybackSession>,
                               private IFollowWaiter
{
public:
    CPlaybackSession(std::shared_ptr<CPlayerEvents> events, std::unique_ptr<CDecoder> decoder,
                     uint64_t startFrame, bool sendMediaInfo);
    CPlaybackSession(const CPlaybackSession&) = delete;
    CPlaybackSession& operator=(const CPlaybackSession&) = delete;
    ~CPlaybackSession();

    // Starts the thread.
    HRESULT Start();

    // Requests, from any thread; the session acts on them on its own.
    void RequestStop();
    void RequestPause();
    void RequestResume();
    // kPlayErrNotSeekable at once for a file being recorded.
    HRESULT RequestSeek(uint64_t ms);

    // Still playing (or paused, or waiting for a recording) and not asked to stop.
    bool IsLive() const { return !m_stopRequested && !m_ended; }
    bool IsStopRequested() const { return m_stopRequested; }
    bool IsOwnThread() const { return GetCurrentThreadId() == m_threadId; }
    WORD Peak() const { return m_peak; }
    DWORD DurationMs() const { return m_durationMs; }
    // Waits for the thread to end; false after the time-out.
    bool Join(DWORD timeoutMs) const;

private:
    struct BlockPeak
    {
        uint64_t endFrame;
        WORD peak;
    };

    static DWORD WINAPI ThreadEntry(void* parameter);
    void Run();
    HRESULT OpenDevice();
    void PlayLoop();
    // Reports the error; playing ends.
    void Fail(HRESULT error);
    // Acts on the requests (seeks only where allowed); false when asked to
    // stop or when a seek failed.
    bool TakeRequests(bool allowSeek);
    // Position, peak and the position event; returns the ms played since
    // the device's time 0.
    DWORD Tick(bool force);
    HRESULT DecodeBlock(size_t* frames);
    void Wait(DWORD ms);
    void EmitLive(DWORD event, ULONG_PTR a, ULONG_PTR b);
    DWORD FrameMs(uint64_t frame) const;

    bool WaitForData() override;
    void DataArrived() override;

    std::shared_ptr<CPlayerEvents> m_events;
    std::unique_ptr<CDecoder> m_decoder;
    const bool m_canSeek;
    const bool m_sendMediaInfo;

    UniqueKernelHandle m_thread;
    DWORD m_threadId = 0;
    UniqueKernelHandle m_wake; // auto-reset: a request came, or the device played on

    std::mutex m_lock; // guards the requests below
    std::optional<uint64_t> m_seekMs;
    bool m_wantPaused = false;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_ended{false};
    std::atomic<WORD> m_peak{0};
    std::atomic<DWORD> m_durationMs{0};

    // The session thread's own state.
    ComPtr<IAudioDevice> m_device;
    bool m_lentDevice = false;
    ComPtr<IAudioDeviceResponse> m_response;
    bool m_paused = false;
    bool m_failed = false;
    bool m_waitingForData = false;
    uint64_t m_baseFrame = 0;       // the file's frame at device time 0
    uint64_t m_writtenFrames = 0;   // handed to the device since then
    std::vector<BlockPeak> m_peaks; // of the blocks written and not yet heard
    DWORD m_lastPositionTick = 0;
    size_t m_blockFrames = 0;
    std::vector<int16_t> m_pcm;
    ComPtr<IBuffer> m_block; // the decoded block for the device
    WORD m_blockPeak = 0;
    size_t m_pendingFrames = 0; // decoded, not yet taken by the device
    bool m_endOfFile = false;
    // The end waits for the device, or this deadline when it stops telling.
    bool m_endDeadlineSet = false;
    DWORD m_endPlayedMs = 0;
    DWORD m_endDeadline = 0;
};

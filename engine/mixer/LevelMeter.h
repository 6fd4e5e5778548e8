// CLevelMeter: the recording level measured by the program itself, for a
// sound card without a recording peak meter: a small waveIn capture on a
// thread of its own that looks at one stereo frame of each buffer.
#pragma once

#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <mutex>

class CLevelMeter
{
public:
    // Whole stereo frames of 16 bits: about 186 ms of sound each.
    static constexpr DWORD kBufferBytes = 32764;
    static constexpr DWORD kStopWaitMs = 5000;
    static constexpr LONG kFullScale = 32767;

    CLevelMeter() = default;
    ~CLevelMeter();
    CLevelMeter(const CLevelMeter&) = delete;
    CLevelMeter& operator=(const CLevelMeter&) = delete;

    HRESULT Start();
    // 1 when it ran.
    int Stop();
    bool IsRunning() const { return m_running; }
    // The last level: the mean of the magnitudes of a buffer's first frame.
    SHORT GetLastLevel() const { return m_lastLevel; }
    // Buffers measured since the start.
    DWORD GetBufferCount() const { return m_buffers; }
    // The level in percent of the last level, as the status window shows it
    // (a full-scale sample is 200).
    DWORD GetLevelPercent() const;

    // The level of one recorded buffer (the first sample when it holds fewer
    // than 5 bytes, else the mean of the first two samples' magnitudes).
    static SHORT LevelOf(const BYTE* data, DWORD bytes);
    static DWORD LevelPercent(SHORT level);

private:
    static DWORD WINAPI ThreadMain(void* self);
    void OnBufferDone(WAVEHDR* header);
    void CloseWaveIn();

    std::atomic<bool> m_running{false};
    std::atomic<SHORT> m_lastLevel{0};
    std::atomic<DWORD> m_buffers{0};
    std::mutex m_lock; // guards the waveIn handle and the headers
    HWAVEIN m_waveIn = nullptr;
    WAVEHDR* m_headers[2] = {};
    int m_live = 0;
    UniqueKernelHandle m_thread;
    DWORD m_threadId = 0;
    UniqueKernelHandle m_ready;
};

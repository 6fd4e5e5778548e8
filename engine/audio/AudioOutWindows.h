// CAudioOutWindows: the silent audio device that keeps a media-information
// read from being heard. It takes the stream's format and its data like a
// waveOut device would, into a pool of wave buffers, but never opens a
// waveOut device: nothing is played and no buffer ever completes, so the
// player is told to wait once the pool is full.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <windows.h>
#include <mmsystem.h>

#include <deque>
#include <mutex>
#include <vector>

class CAudioOutWindows final : public CAudioDevice
{
public:
    static constexpr size_t kBufferCount = 40;
    // How long a Reset waits for buffers still in the device.
    static constexpr DWORD kResetWaitMs = 999;
    static constexpr WORD kVolumeScale = 100;

    CAudioOutWindows();

    // The hidden window's procedure (exported under this name).
    static LRESULT CALLBACK WaveOutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const WAVEFORMATEX& GetWaveFormat() const { return m_wave; }
    size_t GetPendingCount();
    size_t GetFreeCount();
    HWND GetWindow() const { return m_window; }

    // Volume on a scale of kVolumeScale; kept, and applied only to a device
    // that is open (never, here), so the system's own volume stays as it is.
    void SetVolume(WORD volume);
    WORD GetVolume() const { return m_volume; }
    DWORD GetRawVolume() const { return m_rawVolume; }
    // The waveOut volume word for a volume: the same raw value on both channels.
    static DWORD VolumeToRaw(WORD volume, WORD scale);

protected:
    ~CAudioOutWindows() override;

    HRESULT DoOpen(const AudioFormat& format) override;
    HRESULT DoClose() override;
    HRESULT DoPause() override;
    HRESULT DoResume() override;
    HRESULT DoWrite(IBuffer* data) override;
    HRESULT DoReset() override;
    DWORD GetTimeMs() override;

private:
    struct Buffer
    {
        WAVEHDR header{};
        std::vector<BYTE> data;
        bool free = true;
    };

    HRESULT CreateHiddenWindow();
    void DestroyHiddenWindow();
    HRESULT AllocatePool(size_t size);
    void OnBufferDone(WAVEHDR* header);
    void FreeEverything();

    WAVEFORMATEX m_wave{};
    HWAVEOUT m_waveOut = nullptr; // stays none: the device is silent
    std::mutex m_lock;            // guards the pool, the free ring and the pending list
    std::vector<Buffer> m_pool;
    std::deque<Buffer*> m_free;
    std::deque<Buffer*> m_pending;
    std::atomic<bool> m_resetting{false};
    std::atomic<bool> m_doneEnabled{false};
    HWND m_window = nullptr;
    DWORD m_windowThread = 0;
    WORD m_volume = kVolumeScale;
    DWORD m_rawVolume = 0xFFFFFFFF;
};

// A new silent device with one reference, or null when memory runs out.
CAudioDevice* CreateAudioDevice();

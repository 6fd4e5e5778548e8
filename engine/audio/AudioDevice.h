// CAudioDevice: the base of the program's audio devices, which the playback
// DLL plays through while one is installed as its override (IAudioDevice,
// sdk/Playback.h). It keeps the stream's format, the player's response sink,
// the pause flag and the state; a derived device does the work.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

#include <atomic>

class CAudioDevice : public IAudioDevice
{
public:
    enum State : LONG {
        kStateClosed = 0,
        kStateOpen = 1,
        kStatePaused = 2,
        kStatePlaying = 3,
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Open(const AudioFormat* format,
                                   IAudioDeviceResponse* response) override;
    HRESULT STDMETHODCALLTYPE Close(BOOL discard) override;
    HRESULT STDMETHODCALLTYPE Resume() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Write(IBuffer* data) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE GetCurrentAudioTime(DWORD* ms) override;

    LONG GetState() const { return m_state; }
    bool IsPaused() const { return m_paused; }
    const AudioFormat& GetFormat() const { return m_format; }

protected:
    CAudioDevice() = default;
    virtual ~CAudioDevice();

    virtual HRESULT DoOpen(const AudioFormat& format) = 0;
    virtual HRESULT DoClose() = 0;
    virtual HRESULT DoPause() = 0;
    virtual HRESULT DoResume() = 0;
    virtual HRESULT DoWrite(IBuffer* data) = 0;
    virtual HRESULT DoReset() = 0;
    virtual HRESULT DoDrain() { return S_OK; }
    virtual DWORD GetTimeMs() = 0;

    // Tells the player how far the device has played (the sink's ReportTime).
    void ReportTime(DWORD ms);

private:
    std::atomic<LONG> m_references{0};
    IAudioDeviceResponse* m_response = nullptr;
    AudioFormat m_format{};
    std::atomic<bool> m_paused{false};
    std::atomic<LONG> m_state{kStateClosed};
};

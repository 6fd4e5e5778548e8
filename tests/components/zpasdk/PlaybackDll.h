// The playback component as the engine sees it: loaded from dist/ and bound
// by name, a player with an event recorder, and a fake audio device.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/Unknown.h"
#include "sdk/Playback.h"

namespace zpasdk_test {

struct Entry
{
    PACreatePlayAudioFn create;
    PADeletePlayAudioFn destroy;
    PAInitFn init;
    PAOpenFileFn openFile;
    PAOpenUrlFn openUrl;
    PABeginFn begin;
    PAStopFn stop;
    PASetEventSinkFn setEventSink;
    PASeekFn seek;
    PAPauseFn pause;
    PASetVolumeFn setVolume;
    PASetPresentationPropertiesFn setPresentationProperties;
    PAGetPlayerFn getPlayer;
    PAGetCurVolPeakFn getCurVolPeak;
    PAGetEngineFn getEngine;
    PASetUpgradeFn setUpgrade;
    PAIsDoneFn isDone;
    PAIsPlayingFn isPlaying;
    PAGetDurationFn getDuration;
};

// Loaded once per test program; every entry point must be there.
HMODULE Module();
const Entry& Dll();

// The named stop event, made the way the engine makes it before a play.
HANDLE StopEvent();

struct RecordedEvent
{
    DWORD code;
    ULONG_PTR a;
    ULONG_PTR b;
    DWORD tick;
};

// Everything a player reported, in order, from its own thread.
class CEventRecorder
{
public:
    static HRESULT CALLBACK Callback(DWORD event, ULONG_PTR a, ULONG_PTR b, void* context);

    // Waits until an event with the code (and, unless ~0, the value a) has come.
    bool WaitFor(DWORD code, DWORD timeoutMs, ULONG_PTR a = ~ULONG_PTR(0));
    std::vector<RecordedEvent> Events();
    size_t Count(DWORD code);
    MediaInfo Info();
    void Clear();
    DWORD LastThread() const { return m_thread; }

    // Called on the player's thread after recording the event (may be empty).
    std::function<void(DWORD event)> onEvent;

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<RecordedEvent> m_events;
    MediaInfo m_info{};
    std::atomic<DWORD> m_thread{0};
};

// One player with a recorder as its sink; deleted at the end.
class CTestPlayer
{
public:
    CTestPlayer();
    ~CTestPlayer();
    CTestPlayer(const CTestPlayer&) = delete;
    CTestPlayer& operator=(const CTestPlayer&) = delete;

    PlayerHandle handle() const { return m_handle; }
    HRESULT Open(const std::string& path); // as "zfile://" + path
    HRESULT Begin();
    CEventRecorder events;

private:
    PlayerHandle m_handle = nullptr;
};

// A device that plays nothing aloud and keeps what it was given. Instant: it
// has "played" everything at once. Paced: it plays in real time and holds
// at most half a second, like a sound card.
class CFakeDevice final : public CUnknownImpl<IAudioDevice>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Open(const AudioFormat* format,
                                   IAudioDeviceResponse* response) override;
    HRESULT STDMETHODCALLTYPE Close(BOOL discard) override;
    HRESULT STDMETHODCALLTYPE Resume() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Write(IBuffer* data) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE GetCurrentAudioTime(DWORD* ms) override;

    // Settings, before it is installed.
    bool paced = false;
    bool keep = true; // false: counts the sound without keeping it
    // Like the engine's silent device: it never plays, so its time stays 0,
    // it takes 40 writes, and a reset waits for the buffers it never frees.
    bool silent = false;

    // What happened, read after the player has stopped (or under Lock).
    std::mutex lock;
    AudioFormat format{};
    std::vector<std::vector<int16_t>> segments; // a new one after each Reset
    uint64_t framesWritten = 0;
    int opens = 0, closes = 0, pauses = 0, resumes = 0, resets = 0;
    bool paused = false;
    DWORD openThread = 0;

    std::vector<int16_t> All();

private:
    uint64_t PlayedFrames();
    int m_writes = 0;
    uint64_t m_sinceReset = 0;
    uint64_t m_playedBeforePause = 0;
    DWORD m_startTick = 0;
};

// Installs a device as the override for the scope.
class COverride
{
public:
    explicit COverride(IAudioDevice* device);
    ~COverride();
    COverride(const COverride&) = delete;
    COverride& operator=(const COverride&) = delete;

private:
    ComPtr<IAudioDeviceManager> m_manager;
    IAudioDevice* m_device;
};

struct FakeDeviceReleaser
{
    void operator()(CFakeDevice* device) const { static_cast<IAudioDevice*>(device)->Release(); }
};
using FakeDevicePtr = std::unique_ptr<CFakeDevice, FakeDeviceReleaser>;

// A new fake device with one reference.
FakeDevicePtr MakeFakeDevice(bool paced, bool keep = true);

// Plays a whole file through an instant fake device and returns its sound.
std::vector<int16_t> DecodeThroughPlayer(const std::string& path, DWORD seekMs = 0,
                                         AudioFormat* format = nullptr);

} // namespace zpasdk_test

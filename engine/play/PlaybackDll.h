// The playback DLL's entry points, bound by name, and the process-wide state
// that every CPlaybackSDK shares. Only the playback handle's files use it.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

#include <mutex>
#include <string>

struct PlaybackEntryPoints
{
    PACreatePlayAudioFn CreatePlayAudio = nullptr;
    PADeletePlayAudioFn DeletePlayAudio = nullptr;
    PAInitFn Init = nullptr;
    PAOpenFileFn OpenFile = nullptr;
    PAOpenUrlFn OpenUrl = nullptr;
    PABeginFn Begin = nullptr;
    PAStopFn Stop = nullptr;
    PASetEventSinkFn SetEventSink = nullptr;
    PASeekFn Seek = nullptr;
    PAPauseFn Pause = nullptr;
    PASetVolumeFn SetVolume = nullptr;
    PASetPresentationPropertiesFn SetPresentationProperties = nullptr;
    PAGetPlayerFn GetPlayer = nullptr;
    PAGetCurVolPeakFn GetCurVolPeak = nullptr;
    PAGetEngineFn GetEngine = nullptr;
    PASetUpgradeFn SetUpgrade = nullptr;
    PAIsDoneFn IsDone = nullptr;
    PAIsPlayingFn IsPlaying = nullptr;
    PAGetDurationFn GetDuration = nullptr;

    // True when the entry points every player needs are there.
    bool Bind(HMODULE module);
};

struct PlaybackState
{
    // Recursive: a call made from inside another (Load from PlayFile) holds it again.
    std::recursive_mutex lock;
    LONG references = 0;
    std::string dllName;
    HMODULE module = nullptr;
    PlaybackEntryPoints dll;
    PlayerHandle current = nullptr;
    PlayerHandle mediaPlayer = nullptr;
    // The player that holds the update engine (SetUpgrade), until it is
    // taken back or the player is deleted.
    PlayerHandle upgraded = nullptr;
    bool initialised = false;
    IUnknown* engine = nullptr;
    IAudioDeviceManager* deviceManager = nullptr;
    bool started = false;
    PlayEventCallback callback = nullptr;
    void* context = nullptr;
    LONGLONG lastFileSize = 0;
    // A reference of its own on the DLL loaded last, under its name: the
    // program makes a handle per media-information read, and a DLL freed
    // and loaded again for each one leaks what its runtime takes per load
    // until reads stop. Given back only when another DLL is asked for.
    HMODULE kept = nullptr;
    std::string keptName;

    // Releases the engine objects, deletes the players and frees the DLL.
    void Unload();
};

PlaybackState& Playback();

// "VQWaitForStop": the DLL signals it when a player has stopped.
inline constexpr char kStopEventName[] = "VQWaitForStop";

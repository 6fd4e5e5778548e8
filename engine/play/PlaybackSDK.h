// CPlaybackSDK: a handle over the playback DLL (zpasdk.dll). Handles count
// references; the DLL is loaded by the first Load and freed with the last
// handle. The DLL's state is process-wide and locked: handles on different
// threads share the current player, the engine object and the audio-device
// manager. The media-information read has a player of its own, so it never
// disturbs what the current player plays.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

#include <string>

class CAudioDevice;

class CPlaybackSDK
{
public:
    // Stop waits this long for the DLL to signal "VQWaitForStop".
    static constexpr DWORD kStopWaitMs = 2000;
    // A media-information read gives up after this.
    static constexpr DWORD kMediaInfoWaitMs = 9999;

    CPlaybackSDK();
    ~CPlaybackSDK();
    CPlaybackSDK(const CPlaybackSDK&) = delete;
    CPlaybackSDK& operator=(const CPlaybackSDK&) = delete;

    // Loads the DLL (kPlaybackDllName when none, through the DLL search
    // path) unless it is loaded already, makes the current player and
    // initialises it. S_OK when the current player is initialised.
    HRESULT Load(const char* dllName = nullptr, DWORD initFlag = 0);
    bool IsLoaded() const;
    HMODULE GetModule() const;

    HRESULT CreatePlayer(PlayerHandle* player);
    HRESULT DeletePlayer(PlayerHandle player);
    PlayerHandle SetCurrentPlayer(PlayerHandle player);
    PlayerHandle GetCurrentPlayer() const;

    // Opens the file of path (a buffer of size bytes that receives a path the
    // user located instead) and plays it from startMs. flag 1: the file may
    // still be being recorded, so when the encoder holds it, recordingPath
    // (the file being written) is played in its place.
    HRESULT PlayFile(char* path, size_t size, DWORD flag, DWORD startMs,
                     const std::string& recordingPath = std::string());
    HRESULT OpenFile(char* path, size_t size, DWORD flag,
                     const std::string& recordingPath = std::string());
    HRESULT Begin();
    // Stops and waits for the DLL to report that the sound has stopped.
    HRESULT Stop();
    HRESULT StopNow();
    HRESULT Pause();
    HRESULT Seek(DWORD ms);
    HRESULT SetVolume(DWORD percent);
    HRESULT SetPresentationProperties(DWORD properties, DWORD flags);
    WORD GetCurVolPeak();
    HRESULT GetPlayer(IUnknown** object);
    HRESULT SetEventSink(PlayEventCallback callback, void* context);
    HRESULT SetUpgrade();
    // Takes the update engine back from the player that SetUpgrade gave it
    // to. The update engine's owner calls it before it lets the engine and
    // its DLL go: a player deleted later would release it after that.
    HRESULT ClearUpgrade();

    // Whether the DLL reads URLs of the scheme of url, and having the update
    // engine add the plug-in that does.
    bool HasFileSystemPlugin(const char* url);
    HRESULT InstallFileSystemPlugin(const char* url);

    // The media information of a file, read by playing it silently on a
    // player of its own. E_FAIL with the DLL's error code (or the play
    // result) in *error when nothing came within kMediaInfoWaitMs.
    HRESULT ReadMediaInfo(MediaInfo* info, const char* path, HRESULT* error);

    // The size in bytes of the file opened last.
    static LONGLONG GetLastFileSize();

private:
    // ReadMediaInfo's start: a player of its own opens the file and begins
    // playing it on a silent device (device null where none is installed).
    HRESULT StartSilentRead(const char* path, CAudioDevice*& device, PlayerHandle& player);
    HRESULT OpenFileOn(PlayerHandle player, char* path, size_t size, DWORD flag,
                       const std::string& recordingPath);
};

// The plain answer to a site-window request (IEngineServices).
HRESULT AnswerPlaybackSiteRequest();

// CCDDevice: the one object through which the program reaches the CD drives,
// over mmcdda32.dll. Everything else reaches it through CCDAudio.
#pragma once

#include "engine/cd/CaptureBuffer.h"
#include "engine/cd/CddaLibrary.h"
#include "kits/toolkit/UniqueHandle.h"

#include <mmsystem.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The CD device's events (codes shared with the engine's events).
constexpr UINT EV_POSITION = 3025;
constexpr UINT EV_END_OF_MEDIA = 3031;
constexpr UINT EV_TRACK_STARTED = 3033;
constexpr UINT EV_SEEK_PAST_END = 3036;
constexpr UINT EV_SEEK_BEFORE_START = 3037;
constexpr UINT EV_TRACK_INDEX = 3041;

// Raised on the UI thread (or on the caller's thread, see CCDAudio); the
// answer is ignored.
using CDEventCallback = LRESULT(CALLBACK*)(UINT code, WPARAM wParam, LPARAM lParam, void* user);

// Extract modes.
constexpr LONG kExtractNormal = 0;
constexpr LONG kExtractBurst = 1;
constexpr LONG kExtractSync = 2;
constexpr LONG kExtractAnalog = 3;

// Read states (CCDAudio::GetReadState).
constexpr LONG kReadStateOk = 0;
constexpr LONG kReadStateOverrun = 1;
constexpr LONG kReadStateNoCapture = 2;

struct CDDriveEntry
{
    char name[kCddaNameLength];
    char letter;
};

class CCDDevice
{
public:
    static CCDDevice& Instance();
    ~CCDDevice();

    // Frames of the CD device's extraction blocks: at least one, and at most
    // what a read of a few seconds needs (a setting of 0 or an absurd one
    // must not stall or exhaust memory).
    static constexpr LONG kMinBlocks = 1;
    static constexpr LONG kMaxBlocks = 75 * 4;
    static constexpr DWORD kMonitorIntervalMs = 100;
    static constexpr DWORD kThreadWaitMs = 5000;
    static constexpr DWORD kCaptureWaitMs = 5000;
    static constexpr DWORD kCapturePollMs = 10;
    static constexpr DWORD kStatusPlayDone = kCddaStatusPlayDone;

    // Device (CDDevice.cpp).
    HRESULT Init();
    HRESULT Shutdown();
    LONG GetDeviceCount();
    HRESULT GetDeviceInfo(LONG index, char* name, int length, char* letter);
    LONG FindDeviceByLetter(char letter);
    HRESULT SelectDevice(LONG index);
    LONG GetDeviceIndex() const { return m_selected; }
    HRESULT SetDeviceType(LONG type);
    LONG GetDeviceType() const { return m_deviceType; }
    bool IsGenericDriver() const { return m_generic; }
    HRESULT OpenDevice(bool forReading, bool readToc);
    HRESULT CloseDevice();
    bool IsReady();
    HRESULT ReadTOC();
    HRESULT LoadMedia(LONG flag);
    const CddaToc& GetToc() const { return m_toc; }
    LONG MsfToFrame(CddaMsf msf) const;
    CddaMsf FrameToMsf(LONG frame) const;
    const std::vector<CDDriveEntry>& GetDrives() const { return m_drives; }

    // Playing (CDPlayback.cpp).
    HRESULT PlayTrack(LONG index);
    // Plays count tracks from first on as one stretch; the position check
    // reports each track change (EV_TRACK_INDEX, EV_TRACK_STARTED).
    HRESULT PlayTracks(LONG first, LONG count);
    // Silences the drive's own sound output (the CD line where the mixer has none).
    HRESULT MuteAudio(bool mute);
    HRESULT PlayRange(CddaMsf start, CddaMsf length);
    HRESULT Stop();
    HRESULT Pause();
    HRESULT Resume();
    HRESULT SeekTo(LONG ms);
    HRESULT SeekRelative(LONG deltaMs);
    HRESULT SetEventCallback(CDEventCallback callback, void* user);
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    // The position check of the play monitor; runs on the UI thread.
    void CheckPosition();

    // Extraction (CDExtraction.cpp).
    LONG SetNumBlocks(LONG blocks);
    LONG SetFrameBegin(LONG frames);
    LONG SetFrameEnd(LONG frames);
    LONG SetFrameDiscard(LONG frames);
    bool SetFailOnSyncErrors(bool fail);
    LONG GetBlockSize() const { return m_numBlocks * kCddaFrameBytes; }
    HRESULT SelectTrackForExtraction(LONG track);
    HRESULT SelectFramesForExtraction(LONG start, LONG count);
    int64_t GetExtractSize(LONG track) const;
    HRESULT StartExtraction(LONG mode);
    HRESULT BeginReading();
    HRESULT ReadAudio(void* buffer, DWORD bytes, DWORD* read);
    HRESULT StopReading();
    HRESULT EndExtraction();
    HRESULT StartAnalogPlay();
    HRESULT SpinUp();
    DWORD GetExtractionRate() const { return m_rate; }
    LONG GetReadState() const { return s_readState; }
    bool IsExtractionPrepared() const { return m_prepared; }
    bool IsReading() const { return m_reading; }

    // Analog capture (AnalogCapture.cpp).
    void OnCaptureBufferDone(WAVEHDR* header);

    static std::atomic<LONG> s_readState;

private:
    CCDDevice();
    void RaiseEvent(UINT code, WPARAM wParam, LPARAM lParam);
    void FillLeadOut();
    HRESULT StartMonitor();
    void EndMonitor();
    static DWORD WINAPI MonitorMain(void* self);
    HRESULT ReadBlock(BYTE* buffer, LONG frames);
    HRESULT ReadLocked(BYTE* buffer, DWORD bytes, DWORD* read);
    void ApplyRange(LONG start, LONG end, CddaMsf startMsf, CddaMsf lengthMsf);
    HRESULT StartCapture();
    void StopCapture();
    static DWORD WINAPI CaptureMain(void* self);
    HRESULT ReadCaptured(BYTE* buffer, LONG frames);

    // DLL context.
    CddaContext m_context = nullptr;
    LONG m_deviceType = 0;
    HMODULE m_module = nullptr;
    CddaLibrary m_dll;
    HRESULT m_initResult = S_OK;
    bool m_initDone = false;
    bool m_generic = false;

    // Flags.
    std::atomic<bool> m_playing{false};
    bool m_prepared = false;
    std::atomic<bool> m_reading{false};
    bool m_open = false;
    bool m_firstRead = false;
    bool m_openedForReading = false;

    // Extraction pacing and range.
    uint64_t m_delivered = 0;
    DWORD m_readStart = 0;
    DWORD m_lastRead = 0;
    DWORD m_rate = 0;
    LONG m_numBlocks = 10;
    LONG m_mode = kExtractNormal;
    LONG m_selected = 0;
    CddaMsf m_rangeStart = 0;
    CddaMsf m_rangeLength = 0;
    std::vector<BYTE> m_block;
    LONG m_startFrame = 0;
    LONG m_currentFrame = 0;
    LONG m_endFrame = 0;
    size_t m_buffered = 0;
    size_t m_bufferedPos = 0;

    // CD play state.
    LONG m_trackMs = 0;
    CddaMsf m_trackStartMsf = 0;
    LONG m_trackStartFrame = 0;
    CddaMsf m_playLength = 0;
    std::atomic<bool> m_monitorStop{false};

    // Analog capture.
    bool m_captureStarted = false;
    std::atomic<bool> m_captureRunning{false};
    size_t m_chunk = 0;
    uint64_t m_consumed = 0;
    uint64_t m_total = 0;
    std::unique_ptr<CCaptureBuffer> m_capture;
    HWAVEIN m_waveIn = nullptr;
    WAVEHDR* m_headers[2] = {};
    int m_headersLive = 0;
    UniqueKernelHandle m_captureThread;
    DWORD m_captureThreadId = 0;
    UniqueKernelHandle m_captureReady;

    UniqueKernelHandle m_monitorThread;
    DWORD m_monitorThreadId = 0;

    std::vector<CDDriveEntry> m_drives;
    CddaToc m_toc{};
    CRITICAL_SECTION m_lock; // the device lock: reads against the capture buffer's end

    CDEventCallback m_callback = nullptr;
    void* m_callbackUser = nullptr;
    std::atomic<bool> m_paused{false};
    CddaMsf m_pausedPosition = 0;

    bool m_failOnSyncErrors = false;
    LONG m_frameBegin = 0;
    LONG m_frameEnd = 0;
    LONG m_frameDiscard = 0;
};

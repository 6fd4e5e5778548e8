// CDriveTest: chooses the extract mode a drive handles well, from its
// section in "cdroms.cfg" or by testing it: a one-frame read, a comparison of
// a normal and a sync read of 100 frames, and a timed encode that measures
// the extraction speed. The result is 0 normal, 2 sync or 3 analog.
//
// The test runs on a thread of its own; its progress reaches the owner
// window as posted messages (only while the test window is active). The
// playback of the file being encoded is posted to the UI thread.
#pragma once

#include "engine/cd/CDAudio.h"
#include "engine/drivetest/DriveConfig.h"
#include "engine/encode/EncodeJob.h"
#include "engine/play/PlaybackSDK.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <atomic>
#include <string>

class CEngine;

// Progress messages to the owner: WM_USER with lParam one of these (the
// timed run's progress is kProgressEncoding + count), and at the end
// kDriveTestOver with wParam kDriveTestResultBase + the result mode.
constexpr UINT kDriveTestProgress = WM_USER;
constexpr UINT kDriveTestOver = WM_USER + 1;
constexpr WPARAM kDriveTestResultBase = 65536;
constexpr LPARAM kProgressOneFrame = 10;
constexpr LPARAM kProgressCompareBegins = 20;
constexpr LPARAM kProgressSecondRead = 30;
constexpr LPARAM kProgressCompared = 40;
constexpr LPARAM kProgressEncoding = 100;
constexpr LPARAM kProgressStopped = 300;

class CDriveTest
{
public:
    static constexpr DWORD kWarmUpMs = 3000;
    static constexpr DWORD kTimedRunMs = 15000;
    static constexpr double kAnalogBelow = 0.9;
    static constexpr DWORD kResultPauseMs = 1000;

    explicit CDriveTest(CEngine* engine);
    ~CDriveTest();
    CDriveTest(const CDriveTest&) = delete;
    CDriveTest& operator=(const CDriveTest&) = delete;

    // 1 when the test thread started; 0 when the drive is not ready or the
    // disc has no audio track (a warning box says so).
    int Start(HWND owner);
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    LONG GetResultMode() const { return m_result; }
    // Waits for a running test thread to end (the dialog, tests).
    bool WaitForEnd(DWORD ms);

    // drive -1: the selected drive.
    HRESULT ReadDriveConfig(LONG drive, CDriveConfig* config);
    HRESULT ApplyDriveConfig(LONG drive);
    bool NeedsTest();
    bool AllDrivesKnown();
    int Finish() { return 0; }

    // Set by the owner dialog while it shows the test.
    static void SetTestWindowActive(bool active);
    static bool IsTestWindowActive();

    // The comparison of two reads: passes when both read something and
    // every byte of the first read is the same in the second.
    static bool ReadsMatch(const BYTE* first, DWORD firstBytes, HRESULT firstResult,
                           const BYTE* second, DWORD secondBytes, HRESULT secondResult);

private:
    static DWORD WINAPI ThreadMain(void* self);
    void Run();
    bool OneFrameTest();
    bool ComparisonTest();
    double SpeedTest(LONG mode);
    HRESULT ReadFrames(LONG mode, LONG frames, BYTE* buffer, DWORD bytes, DWORD* read);
    void PostProgress(UINT message, WPARAM wParam, LPARAM lParam);
    static LONG WINAPI OnEncoderEvent(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user);
    void HandleEncoderEvent(LONG code, INT_PTR lParam);
    static void __cdecl PlayOutputBounced(UINT_PTR self, UINT_PTR, UINT_PTR, UINT_PTR);

    CEngine* m_engine;
    std::atomic<HWND> m_owner{nullptr};
    CEncodeJob m_encode;
    CCDAudio m_cd;
    LONG m_startFrame = 0;
    bool m_configured = false;
    CDriveConfig m_config;
    std::atomic<LONG> m_result{0};
    CPlaybackSDK m_playback;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_phase{0};
    DWORD m_limitMs = 0;
    std::string m_tempFile;
    std::string m_outputPath;
    DWORD m_progressCount = 0;
    DWORD m_audioStart = 0;
    std::atomic<bool> m_encodeEnded{false};
    UniqueKernelHandle m_thread;
};

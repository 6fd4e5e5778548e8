/*
 * Finds the extract mode for a drive by running up to three steps on a worker thread. Start checks
 * the disc, loads the drive's configuration and creates the thread; Run then goes from the
 * one-frame read to the comparison of two reads and on to the timed encode, and posts the result
 * to the owner window. During the encode, events come back through OnEncoderEvent, which reports
 * progress and stops the run at its limit. Values shared between threads are atomic or, like the
 * output path, guarded by g_liveLock, which also protects the pointer to the live test.
 */
#include "engine/drivetest/DriveTest.h"

#include "common/MsgBouncer.h"
#include "engine/EngineHost.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineServices.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr LONG kTestBlocks = 10;
constexpr LONG kCompareFrames = 100;
// Twice as many frames are selected as the buffer holds, so the selection does not run out before
// 100 frames are read.
constexpr LONG kCompareSelection = 200;
constexpr DWORD kCompareBytes = kCompareFrames * kCddaFrameBytes;
constexpr double kRealTimeBytesPerSecond = 174600.0;
constexpr double kRateUnit = 174.6;
constexpr DWORD kProgressRound = 200;
constexpr DWORD kThreadWaitMs = 30000;
constexpr double kMsPerSecond = 1000.0;

std::atomic<bool> g_windowActive{false};

// The test that bounced calls may still reach (one runs at a time).
std::recursive_mutex g_liveLock;
// PlayOutputBounced compares its pointer with this one before using it, so a call that arrives
// after the test has been destroyed does nothing.
CDriveTest* g_live = nullptr;

} // namespace

void CDriveTest::SetTestWindowActive(bool active)
{
    g_windowActive = active;
}

bool CDriveTest::IsTestWindowActive()
{
    return g_windowActive;
}

CDriveTest::CDriveTest(CEngine* engine) : m_engine(engine)
{
    std::lock_guard<std::recursive_mutex> hold(g_liveLock);
    g_live = this;
}

CDriveTest::~CDriveTest()
{
    Cancel();
    WaitForEnd(kThreadWaitMs);
    std::lock_guard<std::recursive_mutex> hold(g_liveLock);
    if (g_live == this)
        g_live = nullptr;
}

// Returns true at once if there is no thread. After a successful wait the handle is released,
// which is what lets Start run again; on a timeout it is kept and the result is false.
bool CDriveTest::WaitForEnd(DWORD ms)
{
    if (!m_thread)
        return true;
    if (WaitForSingleObject(m_thread.get(), ms) != WAIT_OBJECT_0)
        return false;
    m_thread.reset();
    return true;
}

HRESULT CDriveTest::ReadDriveConfig(LONG drive, CDriveConfig* config)
{
    const LONG index = drive == -1 ? m_cd.GetDeviceIndex() : drive;
    char name[MAX_PATH] = {};
    char letter = 0;
    if (m_cd.GetDeviceInfo(index, name, sizeof(name), &letter) != S_OK)
        return E_FAIL;
    return ReadDriveConfigFile(GetEngineServices().GetAppFolder() + kDriveConfigFile, name, config);
}

// Sets the mode in the engine and also stores it as a preference. Without a configured section
// both stay as they were.
HRESULT CDriveTest::ApplyDriveConfig(LONG drive)
{
    CDriveConfig config;
    if (ReadDriveConfig(drive, &config) != S_OK)
        return E_FAIL;
    if (m_engine)
        m_engine->SetExtractMode(config.mode);
    GetEngineHost().SetPrefDWORD("ExtractMode", static_cast<DWORD>(config.mode));
    return S_OK;
}

// True only if no drive at all has a configuration. This is not the opposite of AllDrivesKnown:
// with one of two drives configured both return false, and with no drives both return true.
bool CDriveTest::NeedsTest()
{
    const LONG count = m_cd.GetDeviceCount();
    for (LONG i = 0; i < count; ++i)
        if (ReadDriveConfig(i, nullptr) == S_OK)
            return false;
    return true;
}

bool CDriveTest::AllDrivesKnown()
{
    const LONG count = m_cd.GetDeviceCount();
    for (LONG i = 0; i < count; ++i)
        if (ReadDriveConfig(i, nullptr) != S_OK)
            return false;
    return true;
}

int CDriveTest::Start(HWND owner)
{
    // One test at a time: the one before must have ended.
    if (!WaitForEnd(0))
        return 0;
    m_owner = owner;
    m_cancelled = false;
    if (!m_cd.IsReady() || m_cd.OpenDevice(false) != S_OK)
        return 0;
    if (!m_cd.HasAudioTrack()) {
        GetEngineHost().ShowMessage("Please insert an audio CD to continue.", "Insert Audio CD",
                                    MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Reset first, so that nothing from a drive tested earlier remains if this one has no section.
    m_config = CDriveConfig();
    m_configured = ReadDriveConfig(-1, &m_config) == S_OK;
    if (m_engine)
        m_engine->SetPlayWhileRecording(false);
    m_thread.reset(CreateThread(nullptr, 0, &CDriveTest::ThreadMain, this, 0, nullptr));
    return m_thread ? 1 : 0;
}

DWORD WINAPI CDriveTest::ThreadMain(void* self)
{
    static_cast<CDriveTest*>(self)->Run();
    return 0;
}

void CDriveTest::PostProgress(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window is read once, so the handle tested is the one posted to even if Run clears
    // m_owner in between.
    HWND owner = m_owner;
    if (owner && g_windowActive)
        PostMessageA(owner, message, wParam, lParam);
}

void CDriveTest::Run()
{
    CEncoder encoder;
    m_encode.SetEventSink(&CDriveTest::OnEncoderEvent, this);
    m_encode.PrepareCDTrack(0, kExtractNormal, kTestBlocks);
    // The test reads whole tracks as they are on the disc.
    const LONG frameBegin = m_cd.SetFrameBegin(0);
    // Each setter returns the former value, which is put back after the tests so that other users
    // of the drive keep their trimming.
    const LONG frameEnd = m_cd.SetFrameEnd(0);
    const LONG frameDiscard = m_cd.SetFrameDiscard(0);
    m_startFrame = m_cd.GetTrackStartFrame(0);

    // Analog is the result if the drive cannot deliver even one frame. Otherwise the comparison
    // picks normal or sync, and the speed can still overrule it: a ratio of 0.8 is below 0.9 and
    // gives analog, while 2.0 keeps the chosen mode.
    LONG result = kExtractAnalog;
    if (OneFrameTest()) {
        const LONG mode = ComparisonTest() ? kExtractNormal : kExtractSync;
        const double ratio = SpeedTest(mode);
        result = ratio < kAnalogBelow ? kExtractAnalog : mode;
    } else {
        GetEngineHost().ReportError(kErrDriveCannotRead);
    }
    // Stored before the final message is posted, so an owner that reacts to it can already read
    // GetResultMode.
    m_result = result;

    m_encode.SetEventSink(nullptr, nullptr);
    m_cd.SetFrameBegin(frameBegin);
    m_cd.SetFrameEnd(frameEnd);
    m_cd.SetFrameDiscard(frameDiscard);
    PostProgress(kDriveTestOver, kDriveTestResultBase + static_cast<WPARAM>(result), 0);
    Sleep(kResultPauseMs);
    m_owner = nullptr;
}

HRESULT CDriveTest::ReadFrames(LONG mode, LONG frames, BYTE* buffer, DWORD bytes, DWORD* read)
{
    *read = 0;
    // The frames the component reads count from the first sector, without
    // the lead-in of the MSF frame numbers.
    const LONG sector = m_startFrame - kCddaLeadInFrames;
    m_cd.SelectFramesForExtraction(sector < 0 ? 0 : sector, frames);
    // Ending any open extraction before starting makes each read begin anew at the selected
    // sector, so the reads of ComparisonTest cover the same frames.
    m_cd.EndExtraction();
    m_cd.StartExtraction(mode);
    m_cd.BeginReading();
    const HRESULT result = m_cd.ReadAudio(buffer, bytes, read);
    m_cd.StopReading();
    m_cd.EndExtraction();
    return result;
}

// A configured drive is answered from its mode without touching the disc. Otherwise one frame is
// read, and the test passes if any bytes arrived and the result is not E_FAIL.
bool CDriveTest::OneFrameTest()
{
    if (m_configured)
        return m_config.mode == kExtractNormal || m_config.mode == kExtractSync;
    m_cd.OpenDevice(true);
    std::vector<BYTE> frame(kCddaFrameBytes);
    DWORD read = 0;
    const HRESULT result = ReadFrames(kExtractNormal, 1, frame.data(), kCddaFrameBytes, &read);
    PostProgress(kDriveTestProgress, 0, kProgressOneFrame);
    return result != E_FAIL && read > 0;
}

bool CDriveTest::ReadsMatch(const BYTE* first, DWORD firstBytes, HRESULT firstResult,
                            const BYTE* second, DWORD secondBytes, HRESULT secondResult)
{
    // Two reads that both failed, or read nothing, match without proving anything.
    if (FAILED(firstResult) || FAILED(secondResult) || firstBytes == 0 || secondBytes == 0)
        return false;
    const DWORD shorter = firstBytes < secondBytes ? firstBytes : secondBytes;
    DWORD same = 0;
    for (DWORD i = 0; i < shorter; ++i)
        if (first[i] == second[i])
            ++same;
    // Compared with the first count, so a longer second read is accepted but a shorter one is not:
    // 4 against 6 bytes can reach 4 matches and pass, while 6 against 4 can reach only 4 of 6 and
    // fails.
    return same == firstBytes;
}

bool CDriveTest::ComparisonTest()
{
    if (m_configured)
        return m_config.mode == kExtractNormal;
    std::vector<BYTE> normal(kCompareBytes);
    std::vector<BYTE> sync(kCompareBytes);
    m_cd.Init();
    PostProgress(kDriveTestProgress, 0, kProgressCompareBegins);
    DWORD normalRead = 0;
    const HRESULT normalResult =
        ReadFrames(kExtractNormal, kCompareSelection, normal.data(), kCompareBytes, &normalRead);
    PostProgress(kDriveTestProgress, 0, kProgressSecondRead);
    DWORD syncRead = 0;
    const HRESULT syncResult =
        ReadFrames(kExtractSync, kCompareSelection, sync.data(), kCompareBytes, &syncRead);
    PostProgress(kDriveTestProgress, 0, kProgressCompared);
    return ReadsMatch(normal.data(), normalRead, normalResult, sync.data(), syncRead, syncResult);
}

// Encodes the first track twice to the same temporary file and returns the speed as a multiple of
// real time. The first run, up to 3 seconds, only warms up the drive; the second, up to 15
// seconds, is measured. Phase and limit are set before each encode because the event handler reads
// them while it runs.
double CDriveTest::SpeedTest(LONG mode)
{
    m_encode.PrepareCDTrack(0, mode, kTestBlocks);
    char folder[MAX_PATH] = {};
    char file[MAX_PATH] = {};
    GetTempPathA(sizeof(folder), folder);
    GetTempFileNameA(folder, "zundo", 0, file);
    m_tempFile = file;
    EAClipProperties clip{};

    m_phase = 0;
    m_limitMs = kWarmUpMs;
    m_encode.EncodeCDTrack(m_tempFile.c_str(), 0, &clip);

    m_encode.PrepareCDTrack(0, mode, kTestBlocks);
    m_phase = 1;
    m_limitMs = kTimedRunMs;
    const DWORD start = GetTickCount();
    m_encode.EncodeCDTrack(m_tempFile.c_str(), 0, &clip);
    const DWORD elapsed = GetTickCount() - start;

    int64_t bytes = 0;
    m_encode.GetBytesDone(&bytes);
    // 1,746,000 bytes in 5000 ms give 349,200 bytes a second and a ratio of 2.0. An elapsed time
    // of 0 gives a rate of 0 instead of a division by zero.
    const double rate = elapsed ? static_cast<double>(bytes) * kMsPerSecond / elapsed : 0.0;
    double ratio = rate / kRealTimeBytesPerSecond;
    // Below real time the drive's own extraction rate is used instead, so that slow encoding is
    // not taken for slow reading. Dividing by 174.6 and by 1000 equals dividing by 174,600, so
    // both ratios share one scale.
    if (ratio < 1.0)
        ratio = m_cd.GetExtractionRate() / kRateUnit / kMsPerSecond;
    DeleteFileA(m_tempFile.c_str());
    m_tempFile.clear();
    return ratio;
}

LONG WINAPI CDriveTest::OnEncoderEvent(LONG code, UINT_PTR, INT_PTR lParam, void* user)
{
    if (g_windowActive)
        static_cast<CDriveTest*>(user)->HandleEncoderEvent(code, lParam);
    return 0;
}

void __cdecl CDriveTest::PlayOutputBounced(UINT_PTR self, UINT_PTR, UINT_PTR, UINT_PTR)
{
    std::lock_guard<std::recursive_mutex> hold(g_liveLock);
    auto* test = reinterpret_cast<CDriveTest*>(self);
    // The pointer comparison has to stay first, since the members after it may be read only while
    // the test is alive. Holding the lock keeps the destructor from clearing g_live halfway
    // through.
    if (test != g_live || test->m_cancelled || !g_windowActive || test->m_outputPath.empty())
        return;
    char path[MAX_PATH] = {};
    std::strncpy(path, test->m_outputPath.c_str(), MAX_PATH - 1);
    test->m_playback.PlayFile(path, sizeof(path), 1, 0);
}

void CDriveTest::HandleEncoderEvent(LONG code, INT_PTR lParam)
{
    switch (code) {
    case kEAEventStarted: {
        m_encodeEnded = false;
        std::lock_guard<std::recursive_mutex> hold(g_liveLock);
        m_outputPath = lParam ? reinterpret_cast<const char*>(lParam) : "";
        break;
    }
    case kEAEventAudioFlowing:
        // Audio reported after the end or after a cancelled stop must not start playback again.
        if (m_encodeEnded)
            break;
        m_progressCount = 0;
        // Only the timed run is played, and through a posted call, because this handler is not on
        // the UI thread.
        if (m_phase == 1 && !m_cancelled) {
            CMsgBouncer bouncer;
            bouncer.Post(&CDriveTest::PlayOutputBounced, reinterpret_cast<UINT_PTR>(this), 0, 0, 0);
        }
        m_audioStart = GetTickCount();
        break;
    case kEAEventProgress: {
        if (m_phase == 1)
            PostProgress(kDriveTestProgress, 0,
                         kProgressEncoding + static_cast<LPARAM>(m_progressCount));
        ++m_progressCount;
        // The run goes on until 200 progress events, the time limit or a cancel, whichever comes
        // first. The count is posted before it is raised, so the 200 events report 100 to 299,
        // just below kProgressStopped at 300. The unsigned tick difference stays right when the
        // counter wraps.
        const bool goOn = m_progressCount % kProgressRound != 0 &&
                          GetTickCount() - m_audioStart <= m_limitMs && !m_cancelled;
        if (goOn)
            break;
        m_playback.Stop();
        m_encode.Stop();
        m_cd.StopReading();
        if (m_phase == 1)
            PostProgress(kDriveTestProgress, 0, kProgressStopped);
        if (m_cancelled)
            m_encodeEnded = true;
        break;
    }
    case kEAEventEnded:
        m_encodeEnded = true;
        m_playback.Stop();
        m_encode.Stop();
        break;
    default:
        break;
    }
}

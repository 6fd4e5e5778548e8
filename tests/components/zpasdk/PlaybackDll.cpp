/*
 * Loads zpasdk.dll once, binds its exports by name into one table, and drives it with a player, an
 * event recorder and a fake audio device. Events arrive through a static callback into a locked
 * list, which waiting tests are woken to search. Sound reaches the fake device while COverride has
 * it installed in the engine; the device tells its time from the frames written, and from the tick
 * count as well when paced. DecodeThroughPlayer shows the order needed: device, override, then
 * player, so that they are torn down in reverse and the player is gone before its device.
 */
#include "tests/components/zpasdk/PlaybackDll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/TestEnv.h"

namespace zpasdk_test {
namespace {

// Without the component no test can run: the program ends with the reason.
[[noreturn]] void Missing(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// Fn is deduced from the table's field, and GetProcAddress checks only the name, so the field's
// type must match the real signature.
template <class Fn> void Bind(HMODULE module, Fn& entry, const char* name)
{
    entry = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!entry)
        Missing(std::string("zpasdk.dll does not export ") + name);
}

// A paced device holds this much sound at most, like a sound card.
constexpr DWORD kPacedHoldMs = 500;
constexpr int kSilentBuffers = 40;
// Long enough to show in a timing: five reads that each waited for a reset would take about 5 s,
// against the 2.5 s that the media information test allows them.
constexpr DWORD kSilentResetMs = 999;

} // namespace

HMODULE Module()
{
    // Loaded on the first call and not freed here, so the bound pointers stay good. A failed load
    // is remembered as null, which Dll turns into an exit.
    static HMODULE module = LoadLibraryA((testsupport::DistDir() + "zpasdk.dll").c_str());
    return module;
}

const Entry& Dll()
{
    // Runs once. A missing export ends the program, so callers need not check an entry for null.
    static const Entry entry = [] {
        Entry e{};
        HMODULE module = Module();
        if (!module)
            Missing("zpasdk.dll does not load from '" + testsupport::DistDir() + "'");
        Bind(module, e.create, "PACreatePlayAudio");
        Bind(module, e.destroy, "PADeletePlayAudio");
        Bind(module, e.init, "PAInit");
        Bind(module, e.openFile, "PAOpenFile");
        Bind(module, e.openUrl, "PAOpenUrl");
        Bind(module, e.begin, "PABegin");
        Bind(module, e.stop, "PAStop");
        Bind(module, e.setEventSink, "PASetEventSink");
        Bind(module, e.seek, "PASeek");
        Bind(module, e.pause, "PAPause");
        Bind(module, e.setVolume, "PASetVolume");
        Bind(module, e.setPresentationProperties, "PASetPresentationProperties");
        Bind(module, e.getPlayer, "PAGetPlayer");
        Bind(module, e.getCurVolPeak, "PAGetCurVolPeak");
        Bind(module, e.getEngine, "PAGetEngine");
        Bind(module, e.setUpgrade, "PASetUpgrade");
        Bind(module, e.isDone, "PAIsDone");
        Bind(module, e.isPlaying, "PAIsPlaying");
        Bind(module, e.getDuration, "PAGetDuration");
        return e;
    }();
    return entry;
}

HANDLE StopEvent()
{
    // Auto-reset and not signalled at first: one successful wait uses up the signal, and a second
    // wait needs another stop.
    static HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "VQWaitForStop");
    return event;
}

HRESULT CALLBACK CEventRecorder::Callback(DWORD event, ULONG_PTR a, ULONG_PTR b, void* context)
{
    auto* self = static_cast<CEventRecorder*>(context);
    // Set before the event is recorded, so a test woken by that event already finds the thread in
    // LastThread.
    self->m_thread = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> hold(self->m_lock);
        self->m_events.push_back({event, a, b, GetTickCount()});
        // The record is only valid during the call: copied, as the engine does.
        if (event == kPlayEventMediaInfo && a)
            std::memcpy(&self->m_info, reinterpret_cast<const void*>(a), sizeof(MediaInfo));
    }
    // The lock is released by now, so onEvent may call Count, Info or Events, which take the same
    // non-recursive mutex.
    self->m_changed.notify_all();
    if (self->onEvent)
        self->onEvent(event);
    return S_OK;
}

// Searches all events since the last Clear, so one that came before the call is found at once.
// Returns false when the time runs out.
bool CEventRecorder::WaitFor(DWORD code, DWORD timeoutMs, ULONG_PTR a)
{
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        for (const RecordedEvent& event : m_events)
            if (event.code == code && (a == ~ULONG_PTR(0) || event.a == a))
                return true;
        return false;
    });
}

std::vector<RecordedEvent> CEventRecorder::Events()
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_events;
}

size_t CEventRecorder::Count(DWORD code)
{
    std::lock_guard<std::mutex> hold(m_lock);
    size_t count = 0;
    for (const RecordedEvent& event : m_events)
        count += event.code == code;
    return count;
}

MediaInfo CEventRecorder::Info()
{
    // All zero until the first information event.
    std::lock_guard<std::mutex> hold(m_lock);
    return m_info;
}

void CEventRecorder::Clear()
{
    // The media information is kept, so after a Clear wait for the new event before calling Info,
    // or it gives the previous file's.
    std::lock_guard<std::mutex> hold(m_lock);
    m_events.clear();
}

CTestPlayer::CTestPlayer()
{
    EXPECT_EQ(Dll().create(&m_handle), S_OK);
    EXPECT_EQ(Dll().init(m_handle, 0), S_OK);
    EXPECT_EQ(Dll().setEventSink(m_handle, &CEventRecorder::Callback, &events), S_OK);
}

CTestPlayer::~CTestPlayer()
{
    // The body runs before the members are destroyed, so the recorder given as the sink's context
    // is still alive while the player is deleted.
    EXPECT_EQ(Dll().destroy(m_handle), S_OK);
}

HRESULT CTestPlayer::Open(const std::string& path)
{
    return Dll().openFile(m_handle, ("zfile://" + path).c_str());
}

HRESULT CTestPlayer::Begin()
{
    // Drops a signal left by an earlier play, which would otherwise end the next wait at once.
    ResetEvent(StopEvent());
    return Dll().begin(m_handle);
}

HRESULT CFakeDevice::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IAudioDevice))
        return HandOut(static_cast<IAudioDevice*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CFakeDevice::Open(const AudioFormat* requested, IAudioDeviceResponse*)
{
    std::lock_guard<std::mutex> hold(lock);
    // Copied because the later time sums need it. It also outlasts Close, so DecodeThroughPlayer
    // can read it after the play.
    format = *requested;
    ++opens;
    openThread = GetCurrentThreadId();
    segments.emplace_back();
    m_sinceReset = 0;
    m_playedBeforePause = 0;
    m_startTick = GetTickCount();
    paused = false;
    return S_OK;
}

HRESULT CFakeDevice::Close(BOOL discard)
{
    // Before the lock is taken, because Reset takes the same mutex itself.
    if (discard)
        Reset();
    std::lock_guard<std::mutex> hold(lock);
    ++closes;
    m_writes = 0;
    return S_OK;
}

// Called with the lock held. Paced at 44100 Hz, 250 ms after a start adds 11025 frames; the result
// is capped at what was written since the last reset, so it never runs ahead of the sound.
uint64_t CFakeDevice::PlayedFrames()
{
    if (!paced)
        return m_sinceReset;
    uint64_t played = m_playedBeforePause;
    if (!paused)
        played += uint64_t(GetTickCount() - m_startTick) * format.sampleRate / 1000;
    return std::min(played, m_sinceReset);
}

HRESULT CFakeDevice::Pause()
{
    std::lock_guard<std::mutex> hold(lock);
    ++pauses;
    // Must come before paused is set, or the time since the last start would be left out.
    m_playedBeforePause = PlayedFrames();
    paused = true;
    return S_OK;
}

HRESULT CFakeDevice::Resume()
{
    std::lock_guard<std::mutex> hold(lock);
    ++resumes;
    paused = false;
    // Counts from now, so the time spent paused is not taken as played.
    m_startTick = GetTickCount();
    return S_OK;
}

HRESULT CFakeDevice::Write(IBuffer* data)
{
    std::lock_guard<std::mutex> hold(lock);
    // Needs an earlier Open: the block size is a divisor here, and Open also makes the segment
    // that the samples go into.
    const size_t frames = data->GetSize() / format.blockAlign;
    if (silent && m_writes >= kSilentBuffers)
        return kAudioErrNoFreeBuffer;
    ++m_writes;
    if (paced) {
        // Measured before this buffer is added. At 44100 Hz, 22050 frames held make 500 ms and the
        // buffer is refused; with 22049 it rounds down to 499 and the buffer is taken whole.
        const uint64_t heldMs = (m_sinceReset - PlayedFrames()) * 1000 / format.sampleRate;
        if (heldMs >= kPacedHoldMs)
            return kAudioErrNoFreeBuffer;
    }
    if (keep) {
        const auto* samples = reinterpret_cast<const int16_t*>(data->GetBuffer());
        segments.back().insert(segments.back().end(), samples,
                               samples + data->GetSize() / sizeof(int16_t));
    }
    framesWritten += frames;
    m_sinceReset += frames;
    return S_OK;
}

HRESULT CFakeDevice::Reset()
{
    // Sleeps before locking, so other calls on the device are not held up. With nothing written
    // there is nothing to wait for.
    if (silent && m_writes > 0)
        Sleep(kSilentResetMs);
    std::lock_guard<std::mutex> hold(lock);
    ++resets;
    m_writes = 0;
    segments.emplace_back();
    m_sinceReset = 0;
    m_playedBeforePause = 0;
    m_startTick = GetTickCount();
    return S_OK;
}

HRESULT CFakeDevice::GetCurrentAudioTime(DWORD* ms)
{
    // The rate is zero until the first Open; the time is then given as 0 instead of dividing by
    // it.
    std::lock_guard<std::mutex> hold(lock);
    *ms = format.sampleRate && !silent
              ? static_cast<DWORD>(PlayedFrames() * 1000 / format.sampleRate)
              : 0;
    return S_OK;
}

std::vector<int16_t> CFakeDevice::All()
{
    std::lock_guard<std::mutex> hold(lock);
    std::vector<int16_t> all;
    // Joined in order with no mark between them, so sound written before a reset is still
    // included.
    for (const auto& segment : segments)
        all.insert(all.end(), segment.begin(), segment.end());
    return all;
}

FakeDevicePtr MakeFakeDevice(bool paced, bool keep)
{
    IUnknown* identity = nullptr;
    EXPECT_EQ(CreateUnknownObject<CFakeDevice>(nullptr, &identity), S_OK);
    IAudioDevice* device = nullptr;
    // Adds a reference of its own, so once the first one is released exactly one is left for the
    // returned pointer to give back.
    identity->QueryInterface(IID_IAudioDevice, reinterpret_cast<void**>(&device));
    identity->Release();
    auto* fake = static_cast<CFakeDevice*>(device);
    fake->paced = paced;
    fake->keep = keep;
    return FakeDevicePtr(fake);
}

COverride::COverride(IAudioDevice* device) : m_device(device)
{
    // A throwaway player, made only to reach the engine. The manager is asked for separately and
    // used after both are let go.
    PlayerHandle player = nullptr;
    Dll().create(&player);
    IUnknown* engine = nullptr;
    EXPECT_EQ(Dll().getEngine(player, &engine), S_OK);
    Dll().destroy(player);
    IAudioDeviceManager* manager = nullptr;
    if (engine) {
        EXPECT_EQ(
            engine->QueryInterface(IID_IAudioDeviceManager, reinterpret_cast<void**>(&manager)),
            S_OK);
        engine->Release();
    }
    m_manager.reset(manager);
    if (m_manager) {
        EXPECT_EQ(m_manager->InstallOverride(device), S_OK);
    }
}

COverride::~COverride()
{
    // Null if the manager was not found, and then nothing was installed. The device is a plain
    // pointer, so it must outlive this object.
    if (m_manager) {
        EXPECT_EQ(m_manager->RemoveOverride(m_device), S_OK);
    }
}

std::vector<int16_t> DecodeThroughPlayer(const std::string& path, DWORD seekMs, AudioFormat* format)
{
    FakeDevicePtr device = MakeFakeDevice(false);
    COverride override(device.get());
    CTestPlayer player;
    EXPECT_EQ(player.Open(path), S_OK) << path;
    if (seekMs) {
        EXPECT_EQ(Dll().seek(player.handle(), seekMs), S_OK);
    }
    EXPECT_EQ(player.Begin(), S_OK);
    EXPECT_TRUE(player.events.WaitFor(kPlayEventEnd, 20000)) << path;
    // The end event alone is not enough: the format is read below without the lock, so the play
    // must have stopped.
    EXPECT_EQ(WaitForSingleObject(StopEvent(), 5000), WAIT_OBJECT_0);
    if (format)
        *format = device->format;
    return device->All();
}

} // namespace zpasdk_test

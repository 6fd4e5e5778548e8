// A playback component for the engine's tests, built as zpasdk.dll into a
// folder of its own. It plays nothing: a player "plays" a file whose size in
// bytes is its length in milliseconds, reporting the media information, the
// start, positions (100 ms of the file every 5 ms) and the end on a thread
// of its own, as the real component does. A file whose name contains
// "damaged" fails to open; one containing "fails" reports an error after it
// began, before its media information; one containing "endless" never ends.
#include "sdk/Playback.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Playback runs far faster than real time: a 400 ms file takes four steps, about 20 ms plus
// whatever Sleep adds.
constexpr DWORD kStepMs = 100;
constexpr DWORD kTickMs = 5;

// Guards g_lastUrl, each player's sink and context, and the installed device. The counters and
// flags below are atomic and are read without it.
std::mutex g_lock;
std::string g_lastUrl;
// Both totals cover all players and are not reset while the DLL stays loaded.
std::atomic<LONG> g_overridesInstalled{0};
std::atomic<LONG> g_overridesRemoved{0};
std::atomic<LONG> g_opens{0};
std::atomic<DWORD> g_volume{100};
std::atomic<bool> g_knowsScheme{true};

// Auto-reset, so one signal releases one waiter. Because it has a name, code outside this DLL can
// wait on the same event by creating it under that name.
HANDLE StopEvent()
{
    static HANDLE event = CreateEventA(nullptr, FALSE, FALSE, "VQWaitForStop");
    return event;
}

struct Player
{
    PlayEventCallback sink = nullptr;
    void* context = nullptr;
    std::string path;
    DWORD length = 0;
    std::atomic<DWORD> position{0};
    // The three flags are how the calling thread and the playback thread talk: stop and paused are
    // requests, running is the state reported back.
    std::atomic<bool> stop{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> running{false};
    std::thread thread;
    // The media-information event passes a pointer to this member, not a copy, so it must stay
    // unchanged while the thread runs.
    MediaInfo info{};

    HRESULT Send(DWORD event, ULONG_PTR a, ULONG_PTR b)
    {
        PlayEventCallback callback;
        void* user;
        {
            // Sink and context are copied together under the lock, but the call is made after it
            // is released. A callback that sets a new sink would otherwise block on the mutex its
            // own thread holds.
            std::lock_guard<std::mutex> hold(g_lock);
            callback = sink;
            user = context;
        }
        return callback ? callback(event, a, b, user) : S_OK;
    }

    void Join()
    {
        stop = true;
        // A thread cannot join itself, so a call from inside a callback detaches it instead.
        // Either way the thread object is no longer joinable afterwards.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
        else if (thread.joinable())
            thread.detach();
        running = false;
    }

    void Run()
    {
        if (path.find("fails") != std::string::npos) {
            Send(kPlayEventError, static_cast<ULONG_PTR>(kPlayErrDamaged), 0);
            // Cleared before the event is set, so whoever wakes up already sees the player as
            // done.
            running = false;
            SetEvent(StopEvent());
            return;
        }
        Send(kPlayEventMediaInfo, reinterpret_cast<ULONG_PTR>(&info), 0);
        Send(kPlayEventClipStarted, 0, 0);
        const bool endless = path.find("endless") != std::string::npos;
        while (!stop) {
            // The loop goes on turning while paused, so a stop is still noticed within about one
            // tick.
            if (paused) {
                Sleep(kTickMs);
                continue;
            }
            const DWORD at = position;
            if (!endless && at >= length)
                break;
            Send(kPlayEventPosition, at, length);
            // The last step is cut to the length. With 250 bytes the loop sends 0, 100 and 200,
            // moves to 250 and ends; the 250 itself is sent after the loop.
            position = endless ? at + kStepMs : (at + kStepMs > length ? length : at + kStepMs);
            Sleep(kTickMs);
        }
        // A player that was stopped sends neither the final position nor the end, so a listener
        // can tell a stop from a file played out.
        if (!stop) {
            Send(kPlayEventPosition, length, length);
            Send(kPlayEventEnd, length, length);
        }
        running = false;
        SetEvent(StopEvent());
    }
};

class CEngineObject final : public IAudioDeviceManager, public IPluginDirectory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // Both interfaces derive from IUnknown, so one of them has to stand for it. Using the same
        // one each time gives the object a single COM identity.
        if (IsEqualGUID(iid, IID_IAudioDeviceManager) || IsEqualGUID(iid, IID_IUnknown))
            *out = static_cast<IAudioDeviceManager*>(this);
        else if (IsEqualGUID(iid, IID_IPluginDirectory))
            *out = static_cast<IPluginDirectory*>(this);
        else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // The object is a global and is not freed by reference counting, so the counts are constants.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE InstallOverride(IAudioDevice* device) override
    {
        // The new device is referenced before the old one is released; installing the same device
        // again therefore cannot drop its last reference in between.
        if (device)
            device->AddRef();
        ++g_overridesInstalled;
        std::lock_guard<std::mutex> hold(g_lock);
        if (m_device)
            m_device->Release();
        m_device = device;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveOverride(IAudioDevice* device) override
    {
        std::lock_guard<std::mutex> hold(g_lock);
        // Only the device now installed can be removed. Any other gives S_FALSE and is not
        // counted, so the two totals match only when installs and removals pair up.
        if (device != m_device)
            return S_FALSE;
        ++g_overridesRemoved;
        m_device->Release();
        m_device = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindPlugin(IValueList* properties) override
    {
        // A plugin is found only when two properties are given and the scheme flag is on; S_FALSE
        // means not found, not an error.
        return properties && properties->GetCount() == 2 && g_knowsScheme ? S_OK : S_FALSE;
    }

private:
    IAudioDevice* m_device = nullptr;
};

CEngineObject g_engine;

Player* P(PlayerHandle handle)
{
    return static_cast<Player*>(handle);
}

} // namespace

extern "C" {

HRESULT WINAPI PACreatePlayAudio(PlayerHandle* player)
{
    *player = new Player();
    return S_OK;
}

HRESULT WINAPI PADeletePlayAudio(PlayerHandle player)
{
    // The thread works on the player's members, so it has to end before they are freed.
    P(player)->Join();
    delete P(player);
    return S_OK;
}

HRESULT WINAPI PAInit(PlayerHandle, DWORD)
{
    return S_OK;
}

HRESULT WINAPI PAOpenFile(PlayerHandle player, const char* url)
{
    Player* p = P(player);
    // Ends the previous playback before path, length and info are overwritten, because its thread
    // reads them without a lock.
    p->Join();
    {
        std::lock_guard<std::mutex> hold(g_lock);
        // Recorded before any check, so a URL that is then refused can be seen as well. Null is
        // kept as an empty string.
        g_lastUrl = url ? url : "";
    }
    ++g_opens;
    const std::string text = url ? url : "";
    const std::string prefix = "zfile://";
    if (text.compare(0, prefix.size(), prefix) != 0)
        return kPlayErrUnsupportedUrl;
    // What follows the scheme is taken as a path unchanged, with no unescaping.
    p->path = text.substr(prefix.size());
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(p->path.c_str(), GetFileExInfoStandard, &data))
        return kPlayErrFileNotFound;
    if (p->path.find("damaged") != std::string::npos)
        return kPlayErrDamaged;
    // One byte is one millisecond; only the low 32 bits of the size are used.
    p->length = data.nFileSizeLow;
    p->position = 0;
    // Also provides the terminators: the copies below stop one byte short of each field, and
    // strncpy adds none when the text is too long.
    std::memset(&p->info, 0, sizeof(p->info));
    std::strncpy(p->info.location, p->path.c_str(), sizeof(p->info.location) - 1);
    // The title is the part after the last backslash, or the whole path if it has none.
    const size_t slash = p->path.find_last_of('\\');
    std::strncpy(p->info.title, p->path.c_str() + (slash == std::string::npos ? 0 : slash + 1),
                 sizeof(p->info.title) - 1);
    std::strcpy(p->info.artist, "Fake Artist");
    p->info.lengthMs = static_cast<LONG>(p->length);
    p->info.bitRate = 128000;
    p->info.channels = 2;
    return S_OK;
}

HRESULT WINAPI PAOpenUrl(PlayerHandle player, const char* url)
{
    return PAOpenFile(player, url);
}

HRESULT WINAPI PABegin(PlayerHandle player)
{
    Player* p = P(player);
    if (p->path.empty())
        return kPlayErrNoFile;
    // For a running player this call means resume, not restart: the position is kept.
    if (p->running) {
        p->paused = false;
        return S_OK;
    }
    // A thread that has finished is still joinable, and assigning over it would end the process.
    // Join also sets stop, so the flag must be cleared after it and not before.
    p->Join();
    p->stop = false;
    p->paused = false;
    // Set before the thread starts, so PAIsPlaying is already true when this call returns.
    p->running = true;
    p->thread = std::thread([p] { p->Run(); });
    return S_OK;
}

HRESULT WINAPI PAStop(PlayerHandle player)
{
    Player* p = P(player);
    p->stop = true;
    // From inside a callback the player stops when the callback returns.
    if (p->thread.joinable() && p->thread.get_id() == std::this_thread::get_id())
        return S_OK;
    p->Join();
    SetEvent(StopEvent());
    return S_OK;
}

HRESULT WINAPI PASetEventSink(PlayerHandle player, PlayEventCallback callback, void* context)
{
    // Send takes the same lock, so it cannot see a new callback with an old context. A callback it
    // has already copied may still run after this returns.
    std::lock_guard<std::mutex> hold(g_lock);
    P(player)->sink = callback;
    P(player)->context = context;
    return S_OK;
}

HRESULT WINAPI PASeek(PlayerHandle player, DWORD ms)
{
    P(player)->position = ms;
    return S_OK;
}

HRESULT WINAPI PAPause(PlayerHandle player)
{
    P(player)->paused = true;
    return S_OK;
}

HRESULT WINAPI PASetVolume(PlayerHandle, DWORD percent)
{
    // One volume for the whole DLL, whichever player it is set on.
    g_volume = percent;
    return S_OK;
}

HRESULT WINAPI PASetPresentationProperties(PlayerHandle, DWORD, DWORD)
{
    return S_OK;
}

HRESULT WINAPI PAGetPlayer(PlayerHandle, IUnknown** object)
{
    *object = nullptr;
    return E_NOTIMPL;
}

WORD WINAPI PAGetCurVolPeak(PlayerHandle)
{
    return 0;
}

HRESULT WINAPI PAGetEngine(PlayerHandle, IUnknown** engine)
{
    *engine = static_cast<IAudioDeviceManager*>(&g_engine);
    return S_OK;
}

HRESULT WINAPI PASetUpgrade(PlayerHandle, IUnknown*)
{
    return S_OK;
}

BOOL WINAPI PAIsDone(PlayerHandle player)
{
    // A paused player still counts as running, so it is not done.
    return !P(player)->running;
}

BOOL WINAPI PAIsPlaying(PlayerHandle player)
{
    return P(player)->running;
}

HRESULT WINAPI PAGetDuration(PlayerHandle player, DWORD* ms)
{
    *ms = P(player)->length;
    return S_OK;
}

// What the tests look at.
LONG WINAPI FakeGetLastUrl(char* buffer, LONG size)
{
    std::lock_guard<std::mutex> hold(g_lock);
    // At most size - 1 characters are copied and the end is set by hand, so size must be at least
    // 1. The result is the full length, even when the text was cut.
    std::strncpy(buffer, g_lastUrl.c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
    return static_cast<LONG>(g_lastUrl.size());
}

LONG WINAPI FakeGetOverrides(LONG* removed)
{
    *removed = g_overridesRemoved;
    return g_overridesInstalled;
}

DWORD WINAPI FakeGetVolume()
{
    return g_volume;
}

void WINAPI FakeSetKnowsScheme(BOOL knows)
{
    g_knowsScheme = knows != FALSE;
}

} // extern "C"

// Reading a file's media information: the DLL sends it as the first event
// of a play, so the file is played silently on a player of its own until it
// comes.
#include "engine/play/PlaybackSDK.h"

#include "common/Unknown.h"
#include "engine/audio/AudioOutWindows.h"
#include "engine/play/PlaybackDll.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr DWORD kSeekMs = 500;
// The properties the media-information player is left with.
constexpr DWORD kPresentationAfterRead = 0x10000000;

// What the media-information player's callback received, for the one read
// that runs.
struct MediaInfoWait
{
    std::mutex lock;
    MediaInfo record{};
    bool received = false;
    bool failed = false;
    HRESULT error = S_OK;
    HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

MediaInfoWait& Wait()
{
    static MediaInfoWait wait;
    return wait;
}

// One read at a time, process-wide.
std::mutex g_readLock;
std::atomic<DWORD> g_readingThread{0};

HRESULT CALLBACK MediaInfoCallback(DWORD event, ULONG_PTR a, ULONG_PTR, void*)
{
    MediaInfoWait& wait = Wait();
    switch (event) {
    case kPlayEventMediaInfo:
        if (a) {
            std::lock_guard<std::mutex> hold(wait.lock);
            std::memcpy(&wait.record, reinterpret_cast<const void*>(a), sizeof(MediaInfo));
            wait.received = true;
            SetEvent(wait.arrived);
        }
        return S_OK;
    case kPlayEventError: {
        std::lock_guard<std::mutex> hold(wait.lock);
        wait.failed = true;
        wait.error = static_cast<HRESULT>(a);
        SetEvent(wait.arrived);
        return S_OK;
    }
    case kPlayEventSiteWindowRequest:
        return AnswerPlaybackSiteRequest();
    default:
        return S_OK;
    }
}

// Serves the calling thread's messages until the information or an error
// came, or the time is up.
void PumpUntilArrived(HANDLE arrived, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed > ms)
            return;
        const DWORD result =
            MsgWaitForMultipleObjects(1, &arrived, FALSE, ms - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0)
            return;
        if (result != WAIT_OBJECT_0 + 1)
            return;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The loop above this one ends the thread.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void ResetWait(MediaInfoWait& wait)
{
    std::lock_guard<std::mutex> hold(wait.lock);
    std::memset(&wait.record, 0, sizeof(MediaInfo));
    wait.received = false;
    wait.failed = false;
    wait.error = S_OK;
    ResetEvent(wait.arrived);
}

// Copies what arrived into info; false with the error code (the DLL's, or
// the play result) when nothing did.
bool TakeArrived(MediaInfoWait& wait, HRESULT result, MediaInfo* info, HRESULT& code)
{
    std::lock_guard<std::mutex> hold(wait.lock);
    if (result != S_OK && wait.failed)
        wait.received = false;
    if (result != S_OK && !wait.failed)
        wait.error = result;
    code = wait.error;
    if (!wait.received)
        return false;
    std::memcpy(info, &wait.record, sizeof(MediaInfo));
    const LONGLONG size = CPlaybackSDK::GetLastFileSize();
    info->fileSize = size > LONG_MAX ? LONG_MAX : static_cast<LONG>(size);
    return true;
}

// Gives the silent device back and leaves the player as later reads expect it.
void EndSilentRead(PlaybackState& state, CAudioDevice* device, PlayerHandle player)
{
    Lock hold(state.lock);
    if (device) {
        if (state.deviceManager)
            state.deviceManager->RemoveOverride(device);
        device->Release();
    }
    if (player && state.mediaPlayer == player) {
        state.dll.SetEventSink(player, nullptr, nullptr);
        if (state.dll.SetPresentationProperties)
            state.dll.SetPresentationProperties(player, 0, kPresentationAfterRead);
    }
}

} // namespace

HRESULT CPlaybackSDK::StartSilentRead(const char* path, CAudioDevice*& device, PlayerHandle& player)
{
    PlaybackState& state = Playback();
    // Held from installing the silent device to the player's start, so
    // that no other player begins on it meanwhile.
    Lock hold(state.lock);
    Load();
    if (state.module && !state.mediaPlayer &&
        (state.dll.CreatePlayAudio(&state.mediaPlayer) != S_OK ||
         state.dll.Init(state.mediaPlayer, 0) == E_FAIL))
        state.mediaPlayer = nullptr;
    player = state.mediaPlayer;
    if (!player)
        return E_FAIL;
    state.dll.SetEventSink(player, &MediaInfoCallback, nullptr);
    if (state.deviceManager && (device = CreateAudioDevice()) != nullptr)
        state.deviceManager->InstallOverride(device);
    char file[MAX_PATH] = {};
    std::strncpy(file, path, MAX_PATH - 1);
    HRESULT result = OpenFileOn(player, file, sizeof(file), 0, std::string());
    if (result == S_OK) {
        if (state.dll.SetPresentationProperties)
            state.dll.SetPresentationProperties(player, 0, 0);
        result = state.dll.Begin(player);
    }
    if (result == S_OK)
        state.dll.Seek(player, kSeekMs);
    return result;
}

HRESULT CPlaybackSDK::ReadMediaInfo(MediaInfo* info, const char* path, HRESULT* error)
{
    if (!info || !path)
        return E_POINTER;
    std::memset(info, 0, sizeof(MediaInfo));
    // A message served while waiting may ask again; that waits for nothing.
    if (g_readingThread == GetCurrentThreadId())
        return E_FAIL;
    std::lock_guard<std::mutex> serial(g_readLock);
    g_readingThread = GetCurrentThreadId();

    MediaInfoWait& wait = Wait();
    ResetWait(wait);

    PlaybackState& state = Playback();
    CAudioDevice* device = nullptr;
    PlayerHandle player = nullptr;
    const HRESULT result = StartSilentRead(path, device, player);
    if (result == S_OK) {
        PumpUntilArrived(wait.arrived, kMediaInfoWaitMs);
        Lock hold(state.lock);
        // Without waiting: nothing of this player is heard.
        if (state.mediaPlayer == player)
            state.dll.Stop(player);
    }

    HRESULT code = S_OK;
    const bool received = TakeArrived(wait, result, info, code);
    EndSilentRead(state, device, player);
    g_readingThread = 0;
    if (received)
        return S_OK;
    if (error)
        *error = code == S_OK ? E_FAIL : code;
    return E_FAIL;
}

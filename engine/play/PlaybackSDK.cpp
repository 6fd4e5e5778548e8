#include "engine/play/PlaybackSDK.h"

#include "common/BoundedCopy.h"
#include "engine/core/EngineServices.h"
#include "engine/core/Wait.h"
#include "engine/play/PlaybackDll.h"

#include <cstring>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The event handle the program keeps, so that the named event lives on
// between a Begin and the DLL's signal.
HANDLE StopEvent()
{
    static HANDLE event = CreateEventA(nullptr, FALSE, FALSE, kStopEventName);
    return event;
}

bool CanOpen(const char* path, DWORD access)
{
    if (!path || !*path)
        return false;
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

LONGLONG FileSize(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

CPlaybackSDK::CPlaybackSDK()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (state.references++ == 0 && !state.module)
        state.dllName.clear();
}

CPlaybackSDK::~CPlaybackSDK()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (--state.references == 0)
        state.Unload();
}

HRESULT CPlaybackSDK::Load(const char* dllName, DWORD initFlag)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    const bool named = dllName && *dllName;
    const char* name = named ? dllName : kPlaybackDllName;
    // Without a name any DLL that is loaded is the one meant: the calls made
    // from inside the handle (a read, a play) must not swap or reload it.
    if (!state.module || (named && _stricmp(name, state.dllName.c_str()) != 0)) {
        state.Unload();
        if (state.kept && _stricmp(name, state.keptName.c_str()) != 0) {
            FreeLibrary(state.kept);
            state.kept = nullptr;
            state.keptName.clear();
        }
        state.module = LoadLibraryA(name);
        if (!state.module)
            return E_FAIL;
        if (!state.kept && (state.kept = LoadLibraryA(name)) != nullptr)
            state.keptName = name;
        state.dllName = name;
        if (!state.dll.Bind(state.module)) {
            state.Unload();
            return E_FAIL;
        }
        if (state.dll.CreatePlayAudio(&state.current) != S_OK)
            state.current = nullptr;
        state.initialised = false;
    }
    if (!state.initialised && state.current && state.dll.Init(state.current, initFlag) != E_FAIL)
        state.initialised = true;
    if (!state.engine && state.current && state.dll.GetEngine &&
        state.dll.GetEngine(state.current, &state.engine) != S_OK)
        state.engine = nullptr;
    if (!state.deviceManager && state.engine &&
        state.engine->QueryInterface(IID_IAudioDeviceManager,
                                     reinterpret_cast<void**>(&state.deviceManager)) != S_OK)
        state.deviceManager = nullptr;
    return state.initialised ? S_OK : E_FAIL;
}

bool CPlaybackSDK::IsLoaded() const
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.module != nullptr;
}

HMODULE CPlaybackSDK::GetModule() const
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.module;
}

HRESULT CPlaybackSDK::CreatePlayer(PlayerHandle* player)
{
    if (!player)
        return E_POINTER;
    *player = nullptr;
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    Load();
    if (!state.dll.CreatePlayAudio || state.dll.CreatePlayAudio(player) != S_OK)
        return E_FAIL;
    return state.dll.Init(*player, 0);
}

HRESULT CPlaybackSDK::DeletePlayer(PlayerHandle player)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.dll.DeletePlayAudio || !player)
        return E_FAIL;
    if (player == state.current)
        state.current = nullptr;
    if (player == state.upgraded)
        state.upgraded = nullptr;
    return state.dll.DeletePlayAudio(player);
}

PlayerHandle CPlaybackSDK::SetCurrentPlayer(PlayerHandle player)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    PlayerHandle previous = state.current;
    state.current = player;
    return previous;
}

PlayerHandle CPlaybackSDK::GetCurrentPlayer() const
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.current;
}

HRESULT CPlaybackSDK::PlayFile(char* path, size_t size, DWORD flag, DWORD startMs,
                               const std::string& recordingPath)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (Load() == E_FAIL)
        return E_FAIL;
    const HRESULT opened = OpenFile(path, size, flag, recordingPath);
    if (opened != S_OK)
        return opened;
    if (startMs != 0)
        Seek(startMs);
    SetPresentationProperties(0, 0);
    return Begin();
}

HRESULT CPlaybackSDK::OpenFile(char* path, size_t size, DWORD flag,
                               const std::string& recordingPath)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return OpenFileOn(state.current, path, size, flag, recordingPath);
}

HRESULT CPlaybackSDK::OpenFileOn(PlayerHandle player, char* path, size_t size, DWORD flag,
                                 const std::string& recordingPath)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!player)
        return E_FAIL;
    if (!path || size == 0)
        return E_POINTER;
    // The encoder may still hold a file being recorded: then the file it
    // writes is played.
    if (flag == 1 && !CanOpen(path, GENERIC_READ | GENERIC_WRITE) && !recordingPath.empty())
        CopyTextCut(path, size, recordingPath.c_str());
    if (!CanOpen(path, GENERIC_READ)) {
        char located[MAX_PATH] = {};
        if (!GetEngineServices().LocateMissingFile(path, located, sizeof(located)) ||
            !CanOpen(located, GENERIC_READ))
            return kPlayErrFileNotFound;
        // The located file is the one to play, also for the caller.
        CopyTextCut(path, size, located);
    }
    state.lastFileSize = FileSize(path);
    const std::string url = std::string(kLocalFileScheme) + "://" + path;
    if (!HasFileSystemPlugin(url.c_str())) {
        const HRESULT installed = InstallFileSystemPlugin(url.c_str());
        if (installed != S_OK)
            return installed;
    }
    HRESULT result = state.dll.OpenFile(player, url.c_str());
    if (result == kPlayErrComponentMissing && GetEngineServices().GetMainWindow() &&
        GetEngineServices().DownloadMissingComponent() == S_OK)
        result = state.dll.OpenFile(player, url.c_str());
    return result;
}

HRESULT CPlaybackSDK::Begin()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current)
        return E_FAIL;
    ResetEvent(StopEvent());
    const HRESULT result = state.dll.Begin(state.current);
    if (result == S_OK)
        state.started = true;
    return result;
}

HRESULT CPlaybackSDK::Stop()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current)
        return E_FAIL;
    if (!state.started)
        return S_OK;
    HANDLE event = StopEvent();
    const HRESULT result = state.dll.Stop(state.current);
    // The player's thread signals the event; it takes no lock of ours.
    WaitServingSentMessages(event, kStopWaitMs);
    state.started = false;
    return result;
}

HRESULT CPlaybackSDK::StopNow()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current)
        return E_FAIL;
    state.started = false;
    return state.dll.Stop(state.current);
}

HRESULT CPlaybackSDK::Pause()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.current ? state.dll.Pause(state.current) : E_FAIL;
}

HRESULT CPlaybackSDK::Seek(DWORD ms)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.current ? state.dll.Seek(state.current, ms) : E_FAIL;
}

HRESULT CPlaybackSDK::SetVolume(DWORD percent)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.SetVolume)
        return E_FAIL;
    return state.dll.SetVolume(state.current, percent);
}

HRESULT CPlaybackSDK::SetPresentationProperties(DWORD properties, DWORD flags)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.SetPresentationProperties)
        return E_FAIL;
    return state.dll.SetPresentationProperties(state.current, properties, flags);
}

WORD CPlaybackSDK::GetCurVolPeak()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.GetCurVolPeak)
        return 0;
    return state.dll.GetCurVolPeak(state.current);
}

HRESULT CPlaybackSDK::GetPlayer(IUnknown** object)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.GetPlayer)
        return E_FAIL;
    return state.dll.GetPlayer(state.current, object);
}

HRESULT CPlaybackSDK::SetEventSink(PlayEventCallback callback, void* context)
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current)
        return E_FAIL;
    state.callback = callback;
    state.context = context;
    return state.dll.SetEventSink(state.current, callback, context);
}

HRESULT CPlaybackSDK::SetUpgrade()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    if (!state.current || !state.dll.SetUpgrade)
        return E_FAIL;
    const HRESULT result =
        state.dll.SetUpgrade(state.current, GetEngineServices().GetUpdateEngine());
    if (result == S_OK)
        state.upgraded = state.current;
    return result;
}

HRESULT CPlaybackSDK::ClearUpgrade()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    PlayerHandle player = state.upgraded;
    state.upgraded = nullptr;
    if (!player || !state.module || !state.dll.SetUpgrade)
        return S_OK;
    return state.dll.SetUpgrade(player, nullptr);
}

LONGLONG CPlaybackSDK::GetLastFileSize()
{
    PlaybackState& state = Playback();
    Lock hold(state.lock);
    return state.lastFileSize;
}

HRESULT AnswerPlaybackSiteRequest()
{
    return GetEngineServices().AnswerSiteWindowRequest();
}

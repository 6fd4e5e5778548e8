#include "engine/play/PlaybackDll.h"

namespace {

template <typename Fn> bool BindOne(HMODULE module, const char* name, Fn& slot)
{
    slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return slot != nullptr;
}

} // namespace

bool PlaybackEntryPoints::Bind(HMODULE module)
{
    bool needed = true;
    needed &= BindOne(module, "PACreatePlayAudio", CreatePlayAudio);
    needed &= BindOne(module, "PADeletePlayAudio", DeletePlayAudio);
    needed &= BindOne(module, "PAInit", Init);
    needed &= BindOne(module, "PAOpenFile", OpenFile);
    needed &= BindOne(module, "PABegin", Begin);
    needed &= BindOne(module, "PAStop", Stop);
    needed &= BindOne(module, "PASetEventSink", SetEventSink);
    needed &= BindOne(module, "PASeek", Seek);
    needed &= BindOne(module, "PAPause", Pause);
    // The rest may be missing; their callers answer E_FAIL then.
    BindOne(module, "PAOpenUrl", OpenUrl);
    BindOne(module, "PASetVolume", SetVolume);
    BindOne(module, "PASetPresentationProperties", SetPresentationProperties);
    BindOne(module, "PAGetPlayer", GetPlayer);
    BindOne(module, "PAGetCurVolPeak", GetCurVolPeak);
    BindOne(module, "PAGetEngine", GetEngine);
    BindOne(module, "PASetUpgrade", SetUpgrade);
    BindOne(module, "PAIsDone", IsDone);
    BindOne(module, "PAIsPlaying", IsPlaying);
    BindOne(module, "PAGetDuration", GetDuration);
    return needed;
}

void PlaybackState::Unload()
{
    // The objects live in the DLL: they go before it does.
    if (deviceManager) {
        deviceManager->Release();
        deviceManager = nullptr;
    }
    if (engine) {
        engine->Release();
        engine = nullptr;
    }
    if (module && dll.DeletePlayAudio) {
        if (current)
            dll.DeletePlayAudio(current);
        if (mediaPlayer)
            dll.DeletePlayAudio(mediaPlayer);
    }
    current = nullptr;
    mediaPlayer = nullptr;
    upgraded = nullptr;
    initialised = false;
    started = false;
    callback = nullptr;
    context = nullptr;
    if (module)
        FreeLibrary(module);
    module = nullptr;
    dll = PlaybackEntryPoints();
}

PlaybackState& Playback()
{
    static PlaybackState state;
    return state;
}

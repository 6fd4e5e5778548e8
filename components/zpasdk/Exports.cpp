// The entry points: each finds its player and hands the call on. Nothing is
// thrown out of them.
#include <new>

#include "components/zpasdk/PlaybackEngine.h"
#include "components/zpasdk/PlayerTable.h"
#include "sdk/Playback.h"

namespace {

template <class Call> HRESULT Guarded(Call&& call)
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

template <class Call> HRESULT WithPlayer(PlayerHandle handle, Call&& call)
{
    return Guarded([&]() -> HRESULT {
        const std::shared_ptr<CPlayer> player = CPlayerTable::Instance().Find(handle);
        return player ? call(*player) : kPlayErrBadPlayer;
    });
}

} // namespace

extern "C" {

HRESULT WINAPI PACreatePlayAudio(PlayerHandle* player)
{
    if (!player)
        return E_POINTER;
    *player = nullptr;
    return Guarded([&] {
        *player = CPlayerTable::Instance().Add(std::make_shared<CPlayer>());
        return S_OK;
    });
}

HRESULT WINAPI PADeletePlayAudio(PlayerHandle player)
{
    return Guarded([&]() -> HRESULT {
        const std::shared_ptr<CPlayer> removed = CPlayerTable::Instance().Remove(player);
        if (!removed)
            return kPlayErrBadPlayer;
        removed->Shutdown();
        return S_OK;
    });
}

HRESULT WINAPI PAInit(PlayerHandle player, DWORD flags)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.Init(flags); });
}

HRESULT WINAPI PAOpenFile(PlayerHandle player, const char* url)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.OpenUrl(url); });
}

HRESULT WINAPI PAOpenUrl(PlayerHandle player, const char* url)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.OpenUrl(url); });
}

HRESULT WINAPI PABegin(PlayerHandle player)
{
    return WithPlayer(player, [](CPlayer& p) { return p.Begin(); });
}

HRESULT WINAPI PAStop(PlayerHandle player)
{
    return WithPlayer(player, [](CPlayer& p) { return p.Stop(); });
}

HRESULT WINAPI PASetEventSink(PlayerHandle player, PlayEventCallback callback, void* context)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.SetEventSink(callback, context); });
}

HRESULT WINAPI PASeek(PlayerHandle player, DWORD ms)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.Seek(ms); });
}

HRESULT WINAPI PAPause(PlayerHandle player)
{
    return WithPlayer(player, [](CPlayer& p) { return p.Pause(); });
}

HRESULT WINAPI PASetVolume(PlayerHandle player, DWORD percent)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.SetVolume(percent); });
}

HRESULT WINAPI PASetPresentationProperties(PlayerHandle player, DWORD properties, DWORD flags)
{
    return WithPlayer(player,
                      [&](CPlayer& p) { return p.SetPresentationProperties(properties, flags); });
}

HRESULT WINAPI PAGetPlayer(PlayerHandle player, IUnknown** object)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.GetPlayerObject(object, player); });
}

WORD WINAPI PAGetCurVolPeak(PlayerHandle player)
{
    WORD peak = 0;
    WithPlayer(player, [&](CPlayer& p) {
        peak = p.GetPeak();
        return S_OK;
    });
    return peak;
}

HRESULT WINAPI PAGetEngine(PlayerHandle player, IUnknown** engine)
{
    if (!engine)
        return E_POINTER;
    *engine = nullptr;
    return WithPlayer(player, [&](CPlayer&) {
        return CPlaybackEngine::Instance().QueryInterface(IID_IUnknown,
                                                          reinterpret_cast<void**>(engine));
    });
}

HRESULT WINAPI PASetUpgrade(PlayerHandle player, IUnknown* updateEngine)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.SetUpgrade(updateEngine); });
}

BOOL WINAPI PAIsDone(PlayerHandle player)
{
    BOOL done = TRUE;
    WithPlayer(player, [&](CPlayer& p) {
        done = p.IsDone();
        return S_OK;
    });
    return done;
}

BOOL WINAPI PAIsPlaying(PlayerHandle player)
{
    BOOL playing = FALSE;
    WithPlayer(player, [&](CPlayer& p) {
        playing = p.IsPlaying();
        return S_OK;
    });
    return playing;
}

HRESULT WINAPI PAGetDuration(PlayerHandle player, DWORD* ms)
{
    return WithPlayer(player, [&](CPlayer& p) { return p.GetDuration(ms); });
}

} // extern "C"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // A non-null reserved word at detaching means the process is ending.
    if (reason == DLL_PROCESS_DETACH && reserved) {
        CPlayerTable::Instance().AbandonAtExit();
        CPlaybackEngine::Instance().AbandonAtExit();
    }
    return TRUE;
}

// The engine object that every player shares (PAGetEngine): the audio-device
// override and the plug-in directory.
#pragma once

#include "common/Unknown.h"
#include "sdk/Playback.h"

#include <mutex>

class CPlaybackEngine final : public IAudioDeviceManager, public IPluginDirectory
{
public:
    // The one engine of the process. It lives as long as the module, so
    // references counted wrongly by a caller cannot free it.
    static CPlaybackEngine& Instance();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE InstallOverride(IAudioDevice* device) override;
    HRESULT STDMETHODCALLTYPE RemoveOverride(IAudioDevice* device) override;
    HRESULT STDMETHODCALLTYPE FindPlugin(IValueList* properties) override;

    // The installed override for a player that begins, when no other player
    // plays through it (one reference), else null. Any thread.
    ComPtr<IAudioDevice> LendOverride();
    // The player has closed the device it was lent.
    void ReturnOverride(IAudioDevice* device);

    // At process exit the program's device may be gone: it is not released.
    void AbandonAtExit();

private:
    CPlaybackEngine() = default;

    std::mutex m_lock; // guards the two members below
    ComPtr<IAudioDevice> m_override;
    IAudioDevice* m_lent = nullptr; // the override a player uses now
    LONG m_count = 0;
};

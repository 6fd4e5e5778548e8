/*
 * Hands each mixer call on to winmm and returns its result unchanged. The class keeps no state:
 * the handle that Open fills in stays with the caller, who passes it to the later calls and to
 * Close.
 */
#include "engine/mixer/MixerDevice.h"

namespace {

class CSystemMixerDevice final : public IMixerDevice
{
public:
    UINT GetDeviceCount() override { return mixerGetNumDevs(); }

    MMRESULT Open(UINT id, HWND callbackWindow, HMIXER* mixer) override
    {
        const DWORD_PTR callback = reinterpret_cast<DWORD_PTR>(callbackWindow);
        // Without a window there is no callback flag either, so no change messages are sent.
        return mixerOpen(mixer, id, callback, 0, callbackWindow ? CALLBACK_WINDOW : 0);
    }

    MMRESULT Close(HMIXER mixer) override { return mixerClose(mixer); }

    MMRESULT GetCaps(HMIXER mixer, MIXERCAPSA* caps) override
    {
        // Takes a device number or, as here, an open handle cast to an integer.
        return mixerGetDevCapsA(reinterpret_cast<UINT_PTR>(mixer), caps, sizeof(MIXERCAPSA));
    }

    MMRESULT GetLineInfo(HMIXER mixer, MIXERLINEA* line, DWORD flags) override
    {
        // The flag says that the object is an open handle; without it winmm would take the value
        // for a device number. The three calls below add it for the same reason.
        return mixerGetLineInfoA(reinterpret_cast<HMIXEROBJ>(mixer), line,
                                 flags | MIXER_OBJECTF_HMIXER);
    }

    MMRESULT GetLineControls(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags) override
    {
        return mixerGetLineControlsA(reinterpret_cast<HMIXEROBJ>(mixer), controls,
                                     flags | MIXER_OBJECTF_HMIXER);
    }

    MMRESULT GetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) override
    {
        return mixerGetControlDetailsA(reinterpret_cast<HMIXEROBJ>(mixer), details,
                                       flags | MIXER_OBJECTF_HMIXER);
    }

    MMRESULT SetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) override
    {
        return mixerSetControlDetails(reinterpret_cast<HMIXEROBJ>(mixer), details,
                                      flags | MIXER_OBJECTF_HMIXER);
    }
};

} // namespace

std::unique_ptr<IMixerDevice> CreateSystemMixerDevice()
{
    return std::make_unique<CSystemMixerDevice>();
}

// IMixerDevice: the Windows mixer calls that CMixer makes, behind a seam, so
// that tests can give it the lines and controls that a sound card has (Wine's
// mixer has no CD line and no peak meters).
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <memory>

class IMixerDevice
{
public:
    virtual ~IMixerDevice() = default;
    virtual UINT GetDeviceCount() = 0;
    virtual MMRESULT Open(UINT id, HWND callbackWindow, HMIXER* mixer) = 0;
    virtual MMRESULT Close(HMIXER mixer) = 0;
    virtual MMRESULT GetCaps(HMIXER mixer, MIXERCAPSA* caps) = 0;
    virtual MMRESULT GetLineInfo(HMIXER mixer, MIXERLINEA* line, DWORD flags) = 0;
    virtual MMRESULT GetLineControls(HMIXER mixer, MIXERLINECONTROLSA* controls, DWORD flags) = 0;
    virtual MMRESULT GetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) = 0;
    virtual MMRESULT SetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details, DWORD flags) = 0;
};

// The system's mixer (winmm).
std::unique_ptr<IMixerDevice> CreateSystemMixerDevice();

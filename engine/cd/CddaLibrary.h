// The entry points of the CD digital-audio DLL, bound by name.
#pragma once

#include "sdk/CdAudio.h"

// Holds plain pointers, null until Bind finds them, and does not own the module: whoever loaded it
// has to keep it loaded as long as a pointer may be called.
struct CddaLibrary
{
    CddaInitFn Init = nullptr;
    CddaContextFn Done = nullptr;
    CddaContextFn GetNumDevices = nullptr;
    CddaGetDeviceNameFn GetDeviceName = nullptr;
    CddaGetDriveLetterFn GetDriveLetter = nullptr;
    CddaContextLongFn SetDeviceID = nullptr;
    CddaSetDeviceTypeFn SetDeviceType = nullptr;
    CddaContextLongFn OpenDevice = nullptr;
    CddaContextFn CloseDevice = nullptr;
    CddaContextFn GetDeviceReady = nullptr;
    CddaContextFn GetDeviceStatus = nullptr;
    CddaReadTocFn ReadTOC = nullptr;
    CddaContextLongFn LockMedia = nullptr;
    CddaContextLongFn LoadMedia = nullptr;
    CddaGetPositionFn GetPosition = nullptr;
    CddaPlayAudioFn PlayAudio = nullptr;
    CddaContextFn StopAudio = nullptr;
    CddaContextFn PauseAudio = nullptr;
    CddaContextFn ResumeAudio = nullptr;
    CddaSeekAudioFn SeekAudio = nullptr;
    CddaContextLongFn MuteAudio = nullptr;
    CddaContextFn GetCurrentTrack = nullptr;
    CddaReadAudioFn ReadAudio = nullptr;
    // The burst functions work as a set: BeginReading names the whole range to InitBurstCopy,
    // ReadBlock fetches block after block, and StopReading calls DoneBurstCopy.
    CddaInitCopyFn InitBurstCopy = nullptr;
    CddaReadCopyFn ReadAudioBurst = nullptr;
    CddaContextFn DoneBurstCopy = nullptr;
    // The sync set is used the same way, but ReadAudioSync can answer kCddaErrSync, for which
    // ReadBlock may fall back on ReadAudio.
    CddaInitCopyFn InitSyncCopy = nullptr;
    CddaReadCopyFn ReadAudioSync = nullptr;
    CddaContextFn DoneSyncCopy = nullptr;
    CddaGetErrorTextFn GetErrorText = nullptr;
    CddaMsfToFrameFn MSFToFrame = nullptr;
    CddaFrameToMsfFn FrameToMSF = nullptr;
    CddaFrame2MsfFn Frame2MSF = nullptr;

    // Binds every entry point of module; false when one is missing.
    bool Bind(HMODULE module);
};

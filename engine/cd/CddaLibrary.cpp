/*
 * Fills a table of function pointers from a loaded DLL, looking up each export by name. Bind goes
 * through the whole list even after a miss and folds the results into one bool. After a false
 * answer the pointers that were found are set and the missing ones are null, so a caller has to
 * look at the result before using the table.
 */
#include "engine/cd/CddaLibrary.h"

namespace {

template <typename Fn> bool BindOne(HMODULE module, const char* name, Fn& fn)
{
    // Fn is deduced from the member passed in. The cast cannot check the export's real signature,
    // so the member's type has to match it, calling convention included.
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return fn != nullptr;
}

} // namespace

bool CddaLibrary::Bind(HMODULE module)
{
    bool all = true;
    // &= evaluates its right side even when all is already false; with && the first miss would
    // leave the later pointers unbound.
    all &= BindOne(module, "cdda_Init", Init);
    all &= BindOne(module, "cdda_Done", Done);
    all &= BindOne(module, "cdda_GetNumDevices", GetNumDevices);
    all &= BindOne(module, "cdda_GetDeviceName", GetDeviceName);
    all &= BindOne(module, "cdda_GetDriveLetter", GetDriveLetter);
    all &= BindOne(module, "cdda_SetDeviceID", SetDeviceID);
    all &= BindOne(module, "cdda_SetDeviceType", SetDeviceType);
    all &= BindOne(module, "cdda_OpenDevice", OpenDevice);
    all &= BindOne(module, "cdda_CloseDevice", CloseDevice);
    all &= BindOne(module, "cdda_GetDeviceReady", GetDeviceReady);
    all &= BindOne(module, "cdda_GetDeviceStatus", GetDeviceStatus);
    all &= BindOne(module, "cdda_ReadTOC", ReadTOC);
    all &= BindOne(module, "cdda_LockMedia", LockMedia);
    all &= BindOne(module, "cdda_LoadMedia", LoadMedia);
    all &= BindOne(module, "cdda_GetPosition", GetPosition);
    all &= BindOne(module, "cdda_PlayAudio", PlayAudio);
    all &= BindOne(module, "cdda_StopAudio", StopAudio);
    all &= BindOne(module, "cdda_PauseAudio", PauseAudio);
    all &= BindOne(module, "cdda_ResumeAudio", ResumeAudio);
    all &= BindOne(module, "cdda_SeekAudio", SeekAudio);
    all &= BindOne(module, "cdda_MuteAudio", MuteAudio);
    all &= BindOne(module, "cdda_GetCurrentTrack", GetCurrentTrack);
    all &= BindOne(module, "cdda_ReadAudio", ReadAudio);
    all &= BindOne(module, "cdda_InitBurstCopy", InitBurstCopy);
    all &= BindOne(module, "cdda_ReadAudioBurst", ReadAudioBurst);
    all &= BindOne(module, "cdda_DoneBurstCopy", DoneBurstCopy);
    all &= BindOne(module, "cdda_InitSyncCopy", InitSyncCopy);
    all &= BindOne(module, "cdda_ReadAudioSync", ReadAudioSync);
    all &= BindOne(module, "cdda_DoneSyncCopy", DoneSyncCopy);
    all &= BindOne(module, "cdda_GetErrorText", GetErrorText);
    all &= BindOne(module, "cdda_MSFToFrame", MSFToFrame);
    // FrameToMSF and Frame2MSF are separate exports with pointer types of their own, so the two
    // names must not be swapped.
    all &= BindOne(module, "cdda_FrameToMSF", FrameToMSF);
    all &= BindOne(module, "cdda_Frame2MSF", Frame2MSF);
    return all;
}

// The contract of mmcdda32.dll, the CD digital-audio component: drives (real
// ones and cue/bin images), their table of contents, playing through the sound
// card and reading audio frames. Both the component and the engine include it.
//
// Every entry point is __stdcall and exported undecorated. Every call but
// cdda_Init and the conversions takes the context from cdda_Init first, and
// every call that answers a result answers kCddaOk (0) for success.
#pragma once

#include <windows.h>

#include <cstdint>

// One open use of the component (pointer-sized).
using CddaContext = void*;

// Results.
constexpr LONG kCddaOk = 0;
constexpr LONG kCddaErrArgument = -1;    // a null pointer, a bad index or length
constexpr LONG kCddaErrNoDevice = -2;    // no drive is selected, or it is not open
constexpr LONG kCddaErrNoDisc = -3;      // no disc in the drive (or the image is bad)
constexpr LONG kCddaErrRead = -4;        // the drive could not read the frames
constexpr LONG kCddaErrRange = -5;       // frames outside the disc
constexpr LONG kCddaErrNotCopying = -6;  // a copy read without its Init
constexpr LONG kCddaErrNoSound = -7;     // no sound output for playing
constexpr LONG kCddaErrMemory = -8;      // out of memory
constexpr LONG kCddaErrTray = -9;        // the tray cannot move
constexpr LONG kCddaErrSync = -16;       // a sync read could not line up its frames
constexpr LONG kCddaGenericDriver = -18; // cdda_Init: running on the generic driver

// cdda_GetDeviceStatus.
constexpr LONG kCddaStatusIdle = 0;
constexpr LONG kCddaStatusPlaying = 521;
constexpr LONG kCddaStatusPaused = 522;
constexpr LONG kCddaStatusPlayDone = 525; // the last stretch has been played to its end

// Sizes.
constexpr int kCddaFrameBytes = 2352; // one frame: 588 stereo samples of 16 bits
constexpr int kCddaFramesPerSecond = 75;
constexpr int kCddaLeadInFrames = 150; // MSF 00:02:00 is the first frame of the disc
constexpr int kCddaMaxTracks = 99;
constexpr int kCddaTocEntries = 100; // the tracks and the lead-out after them
constexpr int kCddaNameLength = 260;

// An MSF value: bytes, from the lowest, minutes, seconds, frames and 0.
// Frame numbers of MSF values count from MSF 00:00:00, so the frame of a
// position on the disc is its sector address plus kCddaLeadInFrames.
using CddaMsf = DWORD;

#pragma pack(push, 1)
// One track of the table of contents, 21 bytes.
struct CddaTocEntry
{
    DWORD address;      // sector address of the start (lead-in not counted)
    CddaMsf start;      // absolute start
    CddaMsf length;     // length: up to the next track's start, or the lead-out
    BYTE type;          // kCddaTrackAudio or kCddaTrackData
    LONG preEmphasis;   // -1 when the audio is recorded with pre-emphasis, else 0
    LONG copyPermitted; // 1 when digital copying is permitted, else 0
};

// The table of contents, 2104 bytes: entries 0 to count - 1 are the tracks.
struct CddaToc
{
    DWORD count;
    CddaTocEntry entries[kCddaTocEntries];
};
#pragma pack(pop)
static_assert(sizeof(CddaTocEntry) == 21 && sizeof(CddaToc) == 2104);

constexpr BYTE kCddaTrackData = 0;
constexpr BYTE kCddaTrackAudio = 1;

extern "C" {

// Opens the component. *error: kCddaOk, kCddaGenericDriver, or a failure
// (then the result is null). genericDriver asks for the generic driver.
CddaContext WINAPI cdda_Init(LONG* error, LONG genericDriver);
// Ends the context: stops playing, closes the drive, frees everything.
LONG WINAPI cdda_Done(CddaContext context);

// Drives, numbered from 0: real CD-ROM drives first, then the images named
// in components.ini beside the component. Answers the count.
LONG WINAPI cdda_GetNumDevices(CddaContext context);
LONG WINAPI cdda_GetDeviceName(CddaContext context, LONG index, char* name, LONG length);
LONG WINAPI cdda_GetDriveLetter(CddaContext context, LONG index, char* letter);
LONG WINAPI cdda_SetDeviceID(CddaContext context, LONG index);
// The interface type of real drives; accepted and kept (there is one kind here).
LONG WINAPI cdda_SetDeviceType(CddaContext context, LONG type, LONG reserved);

// Opens the selected drive for playing (0) or for reading frames (1).
LONG WINAPI cdda_OpenDevice(CddaContext context, LONG forReading);
LONG WINAPI cdda_CloseDevice(CddaContext context);
// kCddaOk when a disc is in the open drive and can be read.
LONG WINAPI cdda_GetDeviceReady(CddaContext context);
// One of the kCddaStatus values.
LONG WINAPI cdda_GetDeviceStatus(CddaContext context);
LONG WINAPI cdda_ReadTOC(CddaContext context, CddaToc* toc);
LONG WINAPI cdda_LockMedia(CddaContext context, LONG lock);
// 1 closes the tray (and loads the disc), 0 opens it.
LONG WINAPI cdda_LoadMedia(CddaContext context, LONG load);

// Playing through the sound card. GetPosition answers the absolute MSF of
// the sound being heard.
CddaMsf WINAPI cdda_GetPosition(CddaContext context);
LONG WINAPI cdda_PlayAudio(CddaContext context, CddaMsf start, CddaMsf length);
LONG WINAPI cdda_StopAudio(CddaContext context);
LONG WINAPI cdda_PauseAudio(CddaContext context);
LONG WINAPI cdda_ResumeAudio(CddaContext context);
// Moves a running or paused play to an absolute MSF, keeping its end.
LONG WINAPI cdda_SeekAudio(CddaContext context, CddaMsf position);
LONG WINAPI cdda_MuteAudio(CddaContext context, LONG mute);
// The index of the track being played, -1 when none.
LONG WINAPI cdda_GetCurrentTrack(CddaContext context);

// Reading frames: count frames from sector address start into buffer
// (count x kCddaFrameBytes bytes).
LONG WINAPI cdda_ReadAudio(CddaContext context, void* buffer, LONG start, LONG count);
// A burst copy reads count frames from start, framesPerRead at a time, ahead
// of the caller; each ReadAudioBurst fills the next framesPerRead frames (fewer
// at the end).
LONG WINAPI cdda_InitBurstCopy(CddaContext context, LONG framesPerRead, LONG start, LONG count);
LONG WINAPI cdda_ReadAudioBurst(CddaContext context, void* buffer);
LONG WINAPI cdda_DoneBurstCopy(CddaContext context);
// A sync copy is a burst copy whose reads overlap and are lined up against
// each other, so that a drive that lands a little off its position still
// delivers every sample once. kCddaErrSync when a block cannot be lined up;
// the copy then moves on to the next block.
LONG WINAPI cdda_InitSyncCopy(CddaContext context, LONG framesPerRead, LONG start, LONG count);
LONG WINAPI cdda_ReadAudioSync(CddaContext context, void* buffer);
LONG WINAPI cdda_DoneSyncCopy(CddaContext context);

// The text of a result, for logs.
LONG WINAPI cdda_GetErrorText(CddaContext context, LONG error, char* text, LONG length);

// Conversions between MSF values and frame numbers (no context).
LONG WINAPI cdda_MSFToFrame(CddaMsf msf);
CddaMsf WINAPI cdda_FrameToMSF(LONG frame);
// A frame number split into minutes, seconds and frames.
LONG WINAPI cdda_Frame2MSF(LONG frame, LONG* minutes, LONG* seconds, LONG* frames);

} // extern "C"

// The pointer types of the entry points, for binding them by name.
using CddaInitFn = CddaContext(WINAPI*)(LONG*, LONG);
using CddaContextFn = LONG(WINAPI*)(CddaContext);
using CddaContextLongFn = LONG(WINAPI*)(CddaContext, LONG);
using CddaGetDeviceNameFn = LONG(WINAPI*)(CddaContext, LONG, char*, LONG);
using CddaGetDriveLetterFn = LONG(WINAPI*)(CddaContext, LONG, char*);
using CddaSetDeviceTypeFn = LONG(WINAPI*)(CddaContext, LONG, LONG);
using CddaReadTocFn = LONG(WINAPI*)(CddaContext, CddaToc*);
using CddaGetPositionFn = CddaMsf(WINAPI*)(CddaContext);
using CddaPlayAudioFn = LONG(WINAPI*)(CddaContext, CddaMsf, CddaMsf);
using CddaSeekAudioFn = LONG(WINAPI*)(CddaContext, CddaMsf);
using CddaReadAudioFn = LONG(WINAPI*)(CddaContext, void*, LONG, LONG);
using CddaInitCopyFn = LONG(WINAPI*)(CddaContext, LONG, LONG, LONG);
using CddaReadCopyFn = LONG(WINAPI*)(CddaContext, void*);
using CddaGetErrorTextFn = LONG(WINAPI*)(CddaContext, LONG, char*, LONG);
using CddaMsfToFrameFn = LONG(WINAPI*)(CddaMsf);
using CddaFrameToMsfFn = CddaMsf(WINAPI*)(LONG);
using CddaFrame2MsfFn = LONG(WINAPI*)(LONG, LONG*, LONG*, LONG*);

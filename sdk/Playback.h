// The contract of zpasdk.dll, the playback component: players that play local
// music files (MP3, PCM WAV and VellAudio, that is Ogg Vorbis), report through
// an event callback and read a file's media information; the engine object
// with the audio-device override and the plug-in directory; and the player
// object. Both the component and the engine include it.
//
// Every entry point is __stdcall and exported undecorated; the engine binds
// them by name at run time (kPlaybackDllName). Every call that answers a
// result answers 0 for success.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>

#include "common/Buffer.h"
#include "common/ValueList.h"

inline constexpr char kPlaybackDllName[] = "zpasdk.dll";

// One player (pointer-sized). Several may play at once.
using PlayerHandle = void*;

// ---------------------------------------------------------------------------
// Results. Their texts are in the component's message table:
// FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE, module, code, ...), see
// DescribePlaybackError below.

// A component of the player is missing (the engine offers to repair it).
inline constexpr HRESULT kPlayErrComponentMissing = static_cast<HRESULT>(0x80040011L);
// The file does not exist.
inline constexpr HRESULT kPlayErrFileNotFound = static_cast<HRESULT>(0x80040089L);
// No sound device can play the sound: there is none, or it refuses the format.
inline constexpr HRESULT kPlayErrAudioDevice = static_cast<HRESULT>(0x80040100L);
// The file is in none of the formats the player knows.
inline constexpr HRESULT kPlayErrUnknownFormat = static_cast<HRESULT>(0x80040101L);
// The file starts like a known format but its contents are damaged.
inline constexpr HRESULT kPlayErrDamaged = static_cast<HRESULT>(0x80040102L);
// The file holds no data.
inline constexpr HRESULT kPlayErrEmptyFile = static_cast<HRESULT>(0x80040103L);
// The address is not one of a local file ("zfile://" or "file://").
inline constexpr HRESULT kPlayErrUnsupportedUrl = static_cast<HRESULT>(0x80040104L);
// The file exists but cannot be read (access denied, locked, a folder).
inline constexpr HRESULT kPlayErrFileAccess = static_cast<HRESULT>(0x80040105L);
// The player has no file open.
inline constexpr HRESULT kPlayErrNoFile = static_cast<HRESULT>(0x80040106L);
// The file cannot be positioned: it is still being recorded.
inline constexpr HRESULT kPlayErrNotSeekable = static_cast<HRESULT>(0x80040107L);
// The handle is not one of a live player.
inline constexpr HRESULT kPlayErrBadPlayer = static_cast<HRESULT>(0x80040108L);

// An audio device's Write: every buffer is in use; write again later.
inline constexpr HRESULT kAudioErrNoFreeBuffer = static_cast<HRESULT>(0x8004004EL);

// ---------------------------------------------------------------------------
// Events, delivered to the player's event callback on the player's own
// thread, in order. The callback may call the entry points (PAStop from
// inside it returns at once; the player stops when the callback returns).
enum : DWORD {
    // a: position in ms, b: duration in ms. A few times a second while
    // playing, and once more with the final position (a == b) just before
    // kPlayEventEnd, so that a file played to its end is seen to end there.
    kPlayEventPosition = 3025,
    // The file has been played to its end. a: final position, b: duration.
    kPlayEventEnd = 3031,
    // The first sound of the file has been handed to the device. a, b: 0.
    kPlayEventClipStarted = 3033,
    // a: the new kPlayerState..., b: 0.
    kPlayEventStateChanged = 3034,
    // Playing failed and has stopped. a: the error code, b: 0.
    kPlayEventError = 3038,
    // a: the MediaInfo of the file, valid during the call (the record belongs
    // to the player and is rewritten by its next PAOpenFile). Sent first
    // after PABegin of a newly opened file, before any sound device is
    // opened, so it comes at once and without a sound card.
    kPlayEventMediaInfo = 3039,
    // Codes the engine handles for the presentation window: a player window
    // was created (a: its handle), and a request for the site window.
    kPlayEventPlayerWindow = 3040,
    kPlayEventSiteWindowRequest = 3042,
};

// Presentations. A file that is a SMIL document (told by its first bytes)
// opens as a presentation: PABegin makes the player window, a hidden pop-up
// of the document's root size, on the calling thread, which must serve its
// messages; the window's thread then raises kPlayEventMediaInfo,
// kPlayEventPlayerWindow (a: the window), kPlayEventClipStarted,
// kPlayEventStateChanged and kPlayEventPosition (a: ms shown, b: the
// document's duration, 0 when it has none) while the clock runs. The program
// makes the window a child of its own and shows it. A presentation makes no
// sound and takes no sound device. PAStop (or a new PAOpenFile) ends the
// window; PAPause stops its clock. Links in it open web addresses only.
inline constexpr char kPresentationWindowClass[] = "ZpaPresentation";

// States of kPlayEventStateChanged.
enum : DWORD {
    kPlayerStateStopped = 0,
    kPlayerStatePlaying = 1,
    // Playing has caught up with a file that is still being recorded and
    // waits for more of it; playing goes on (kPlayerStatePlaying) once it has.
    kPlayerStateWaitingForData = 2,
    kPlayerStatePaused = 3,
};

// The answer counts only for kPlayEventSiteWindowRequest.
using PlayEventCallback = HRESULT(CALLBACK*)(DWORD event, ULONG_PTR a, ULONG_PTR b, void* context);

// ---------------------------------------------------------------------------
// The media information of a file, 1340 bytes. Texts are zero-terminated and
// in the ANSI code page; unknown values are 0 or empty.
#pragma pack(push, 4)
struct MediaInfo
{
    char location[260]; // the file's path
    char title[260];
    char artist[260];
    char unusedText[128]; // not filled; the record's layout is fixed
    char album[128];
    char comment[128];
    char genre[128];
    LONG sampleRate; // Hz
    BYTE unused[28]; // not filled
    LONG bitRate;    // bits per second: the average over the file
    LONG channels;
    LONG lengthMs;
    LONG fileSize; // bytes (at most LONG_MAX)
};
#pragma pack(pop)
static_assert(sizeof(MediaInfo) == 1340);
static_assert(offsetof(MediaInfo, title) == 260 && offsetof(MediaInfo, artist) == 520);
static_assert(offsetof(MediaInfo, album) == 908 && offsetof(MediaInfo, genre) == 1164);
static_assert(offsetof(MediaInfo, bitRate) == 1324 && offsetof(MediaInfo, fileSize) == 1336);

// ---------------------------------------------------------------------------
// The audio-device override. A device implements IAudioDevice; while one is
// installed in the engine's IAudioDeviceManager, the next player that begins
// plays through it instead of waveOut (one player at a time; others go on
// using waveOut). The player calls the device on its own thread only.

#pragma pack(push, 2)
// 10 bytes. The player always hands over 16-bit PCM.
struct AudioFormat
{
    DWORD sampleRate;
    WORD channels;
    WORD bitsPerSample;
    WORD blockAlign; // bytes per sample frame
};
#pragma pack(pop)
static_assert(sizeof(AudioFormat) == 10);

// {5E0C3A11-7B42-4D8E-A1F3-6C2D9B7E4A01}
inline constexpr GUID IID_IAudioDeviceResponse = {
    0x5e0c3a11, 0x7b42, 0x4d8e, {0xa1, 0xf3, 0x6c, 0x2d, 0x9b, 0x7e, 0x4a, 0x01}};
// {5E0C3A12-7B42-4D8E-A1F3-6C2D9B7E4A01}
inline constexpr GUID IID_IAudioDevice = {
    0x5e0c3a12, 0x7b42, 0x4d8e, {0xa1, 0xf3, 0x6c, 0x2d, 0x9b, 0x7e, 0x4a, 0x01}};
// {5E0C3A13-7B42-4D8E-A1F3-6C2D9B7E4A01}
inline constexpr GUID IID_IAudioDeviceManager = {
    0x5e0c3a13, 0x7b42, 0x4d8e, {0xa1, 0xf3, 0x6c, 0x2d, 0x9b, 0x7e, 0x4a, 0x01}};
// {5E0C3A14-7B42-4D8E-A1F3-6C2D9B7E4A01}
inline constexpr GUID IID_IPluginDirectory = {
    0x5e0c3a14, 0x7b42, 0x4d8e, {0xa1, 0xf3, 0x6c, 0x2d, 0x9b, 0x7e, 0x4a, 0x01}};

// The player's side of an open device.
struct IAudioDeviceResponse : public IUnknown
{
    // The device tells how far it has played (the same ms as
    // GetCurrentAudioTime); the player wakes up to write more.
    virtual HRESULT STDMETHODCALLTYPE ReportTime(DWORD ms) = 0;
};

struct IAudioDevice : public IUnknown
{
    // Starts a stream of this format. The device may keep a reference to
    // the response until Close, and report its time through it.
    virtual HRESULT STDMETHODCALLTYPE Open(const AudioFormat* format,
                                           IAudioDeviceResponse* response) = 0;
    // Ends the stream: discard set drops what has not been played yet, else
    // it is played out first.
    virtual HRESULT STDMETHODCALLTYPE Close(BOOL discard) = 0;
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    // Queues a copy of the data (whole sample frames). kAudioErrNoFreeBuffer
    // when the device holds all it can: the player writes again later.
    virtual HRESULT STDMETHODCALLTYPE Write(IBuffer* data) = 0;
    // Drops everything queued; the time starts again from 0.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    // ms played since Open or the last Reset (0 when the device cannot tell).
    virtual HRESULT STDMETHODCALLTYPE GetCurrentAudioTime(DWORD* ms) = 0;
};

// Asked from the engine object (PAGetEngine) by IID_IAudioDeviceManager.
struct IAudioDeviceManager : public IUnknown
{
    // Installs the device (one reference kept), replacing any other.
    virtual HRESULT STDMETHODCALLTYPE InstallOverride(IAudioDevice* device) = 0;
    // Removes it again; S_FALSE when it was not the one installed. A player
    // that plays through it keeps its own reference until it stops.
    virtual HRESULT STDMETHODCALLTYPE RemoveOverride(IAudioDevice* device) = 0;
};

// Asked from the engine object by IID_IPluginDirectory: what the player can
// read. Built in are the file-system plug-ins for the URL schemes "zfile"
// and "file".
struct IPluginDirectory : public IUnknown
{
    // Each entry of the list is one property, its text "Name=Value" (the
    // numbers are not used), e.g. "PluginType=PLUGIN_FILE_SYSTEM" and
    // "FileProtocol=zfile". S_OK when a plug-in has all of them, else
    // S_FALSE. Names compare exactly, values without regard to case.
    virtual HRESULT STDMETHODCALLTYPE FindPlugin(IValueList* properties) = 0;
};

inline constexpr char kPluginTypeProperty[] = "PluginType";
inline constexpr char kPluginTypeFileSystem[] = "PLUGIN_FILE_SYSTEM";
inline constexpr char kFileProtocolProperty[] = "FileProtocol";

// The URL scheme that the engine uses for local files: "zfile://" followed by
// the path as it stands (no escaping).
inline constexpr char kLocalFileScheme[] = "zfile";

// ---------------------------------------------------------------------------
// Entry points.

extern "C" {

// A new player (stopped, no file).
HRESULT WINAPI PACreatePlayAudio(PlayerHandle* player);
// Stops the player and frees it; the handle is dead afterwards.
HRESULT WINAPI PADeletePlayAudio(PlayerHandle player);
// Readies the player for use. No flags are defined: pass 0 (anything else is
// E_INVALIDARG). Calling it again does nothing.
HRESULT WINAPI PAInit(PlayerHandle player, DWORD flags);
// Opens a local file by its "zfile://" (or "file://") address, stopping what
// the player played before. The file is checked at once: a missing, empty,
// damaged or unknown file fails here. A file that another program still
// writes (a recording) is followed as it grows.
HRESULT WINAPI PAOpenFile(PlayerHandle player, const char* url);
// The same for any address; schemes other than those of PAOpenFile fail with
// kPlayErrUnsupportedUrl.
HRESULT WINAPI PAOpenUrl(PlayerHandle player, const char* url);
// Starts playing the open file, or resumes it when paused. A file that was
// played to its end or stopped starts again (from a position set since).
HRESULT WINAPI PABegin(PlayerHandle player);
// Stops playing without waiting; the named event "VQWaitForStop" is signalled
// once the sound has stopped.
HRESULT WINAPI PAStop(PlayerHandle player);
HRESULT WINAPI PASetEventSink(PlayerHandle player, PlayEventCallback callback, void* context);
// Moves to ms from the start of the file, exactly; before PABegin it sets
// where playing starts.
HRESULT WINAPI PASeek(PlayerHandle player, DWORD ms);
HRESULT WINAPI PAPause(PlayerHandle player);
// 0 to 100 (more counts as 100); applies at once, also while playing.
HRESULT WINAPI PASetVolume(PlayerHandle player, DWORD percent);
// The properties of the presentation window, kept for it.
HRESULT WINAPI PASetPresentationProperties(PlayerHandle player, DWORD properties, DWORD flags);
// The player object (one reference).
HRESULT WINAPI PAGetPlayer(PlayerHandle player, IUnknown** object);
// The peak (0 to 32767) of the sound being heard; 0 when silent or stopped.
WORD WINAPI PAGetCurVolPeak(PlayerHandle player);
// The engine object (one reference), shared by every player.
HRESULT WINAPI PAGetEngine(PlayerHandle player, IUnknown** engine);
// Gives the player the program's update engine (one reference kept until the
// player is deleted).
HRESULT WINAPI PASetUpgrade(PlayerHandle player, IUnknown* updateEngine);
// Whether the player has nothing to play: no file, stopped or played to the end.
BOOL WINAPI PAIsDone(PlayerHandle player);
// Whether it plays (also while paused or waiting for a recording).
BOOL WINAPI PAIsPlaying(PlayerHandle player);
// The duration of the open file in ms (so far, for a file being recorded).
HRESULT WINAPI PAGetDuration(PlayerHandle player, DWORD* ms);

} // extern "C"

// The types of the entry points, for binding them with GetProcAddress.
using PACreatePlayAudioFn = decltype(&PACreatePlayAudio);
using PADeletePlayAudioFn = decltype(&PADeletePlayAudio);
using PAInitFn = decltype(&PAInit);
using PAOpenFileFn = decltype(&PAOpenFile);
using PAOpenUrlFn = decltype(&PAOpenUrl);
using PABeginFn = decltype(&PABegin);
using PAStopFn = decltype(&PAStop);
using PASetEventSinkFn = decltype(&PASetEventSink);
using PASeekFn = decltype(&PASeek);
using PAPauseFn = decltype(&PAPause);
using PASetVolumeFn = decltype(&PASetVolume);
using PASetPresentationPropertiesFn = decltype(&PASetPresentationProperties);
using PAGetPlayerFn = decltype(&PAGetPlayer);
using PAGetCurVolPeakFn = decltype(&PAGetCurVolPeak);
using PAGetEngineFn = decltype(&PAGetEngine);
using PASetUpgradeFn = decltype(&PASetUpgrade);
using PAIsDoneFn = decltype(&PAIsDone);
using PAIsPlayingFn = decltype(&PAIsPlaying);
using PAGetDurationFn = decltype(&PAGetDuration);

// The text of a result of the component, from its message table (or the
// system's); an empty text when there is none. Returns the text's length.
inline DWORD DescribePlaybackError(HMODULE component, HRESULT code, char* text, DWORD size)
{
    if (!text || size == 0)
        return 0;
    text[0] = '\0';
    const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS |
                        (component ? FORMAT_MESSAGE_FROM_HMODULE : 0);
    DWORD length =
        FormatMessageA(flags, component, static_cast<DWORD>(code), 0, text, size, nullptr);
    // Message texts end in a line break, which a caller does not want.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        text[--length] = '\0';
    return length;
}

// The contract of the encoder components zeawave.dll (WAV), zeamp3.dll (MP3)
// and zeasdk.dll (VellAudio: Ogg Vorbis). The program loads one of them, hands
// it the format and a set of callbacks through which the encoder pulls the
// audio, and starts a run that writes one file.
//
// Every entry point is __stdcall and exported undecorated; every one answers
// kEAOk (0) for success or a failure result (an HRESULT).
#pragma once

#include <windows.h>

#include <cstring>

// One encoder instance (pointer-sized).
using EAInstance = void*;

constexpr LONG kEAOk = 0;

// Events, the first argument of the event callback.
constexpr LONG kEAEventProgress = 1125;     // more audio was encoded
constexpr LONG kEAEventEnded = 1126;        // wParam: the run's result (0 success)
constexpr LONG kEAEventStarted = 1127;      // lParam: the path of the file being written
constexpr LONG kEAEventAudioFlowing = 1128; // the first audio arrived
constexpr LONG kEAEventState = 1129;        // wParam: one of kEAState...

// A run reports a state only when it fails, just before it ends; the program
// takes each value as the kind of trouble it names.
constexpr LONG kEAStateSourceFailed = 0;  // a sample callback answered a failure
constexpr LONG kEAStateEncoderFailed = 2; // the audio could not be encoded or written

// Flags a sample callback answers.
constexpr LONG kEASampleMore = 0;
constexpr LONG kEASampleLast = 2; // this block is the last one

// Codec identifiers (FourCC) and flavours.
constexpr DWORD kEACodecDefault = 0;            // zeawave.dll, zeamp3.dll
constexpr DWORD kEACodecVellAudio = 0x616c6576; // "vela", zeasdk.dll
constexpr LONG kEAFlavorDefault = 0;

#pragma pack(push, 1)
// The texts of the clip being encoded (EASetClipProperties): 1481 bytes, texts
// zero-terminated in the ANSI code page.
struct EAClipProperties
{
    char notice[260]; // copyright notice
    char title[260];  // track title
    char album[260];  // disc title
    char artist[388]; // track artist
    char genre[176];
    char clientId[128];
    LONG preEmphasis; // 1 when the track was recorded with pre-emphasis
    BYTE trackNumber; // the track's number on its disc, from 1; 0 when not known
    LONG reserved2;
};
#pragma pack(pop)
static_assert(sizeof(EAClipProperties) == 1481);

// What EAGetCodecInfo tells about one flavour.
struct EACodecInfo
{
    char description[512]; // e.g. "128 kbit/s Stereo Music"
    LONG bitsPerSecond;    // of the encoded stream
    LONG channels;         // of the encoded stream: 1 or 2
    LONG sampleRate;
    DWORD codecId;
    LONG flavor;
};

// The sample callbacks: the encoder's thread (or the start call) calls them.
// user is the value of EASetAudioCallbackUserData. A callback fills buffer
// with *bytes bytes (at most the block size of the first call), sets *time to
// the position of the block in ms and *flags to kEASampleMore or kEASampleLast,
// and answers 0; anything else ends the run with a failure.
using EAGetFirstSampleFn = LONG(WINAPI*)(void* buffer, LONG blockBytes, LONG* time, LONG* bytes,
                                         LONG* flags, void* user);
using EAGetNextSampleFn = LONG(WINAPI*)(void* buffer, LONG* time, LONG* bytes, LONG* flags,
                                        void* user);
using EAGetTimeFn = LONG(WINAPI*)(LONG* ms, void* user);
// The event callback; its answer is ignored.
using EAEventFn = LONG(WINAPI*)(LONG code, UINT_PTR wParam, INT_PTR lParam, void* user);

extern "C" {

LONG WINAPI EACreateEncodeAudio(EAInstance* instance);
LONG WINAPI EADeleteEncodeAudio(EAInstance instance);

// Starts a run that writes outputPath. The file is first written as an "enc"
// file in the temporary folder (its path comes with kEAEventStarted, so that
// it can be heard while it grows) and moved to outputPath only when the run
// succeeded; a failed or stopped run removes it and leaves an existing
// outputPath as it was. ownThread 1: the run goes on on a thread of the
// encoder's and the call returns at once; 0: the call returns when the run
// has ended. Either way kEAEventEnded ends the run once it has started.
LONG WINAPI EAStartEncoding(EAInstance instance, const char* outputPath, LONG ownThread);
// Ends a running run with a failure (E_ABORT); waits for it unless called from
// the run's own callbacks.
LONG WINAPI EAStopEncoding(EAInstance instance);

LONG WINAPI EASetProperties(EAInstance instance, LONG channels, LONG rate, LONG bits);
LONG WINAPI EASetTotalAudioTime(EAInstance instance, LONG ms);
LONG WINAPI EASetGetFirstAudioSample(EAInstance instance, EAGetFirstSampleFn callback);
LONG WINAPI EASetGetNextAudioSample(EAInstance instance, EAGetNextSampleFn callback);
LONG WINAPI EASetGetCurrAudioTime(EAInstance instance, EAGetTimeFn callback);
LONG WINAPI EASetClipProperties(EAInstance instance, const EAClipProperties* clip);
LONG WINAPI EASetEventSink(EAInstance instance, EAEventFn callback, void* user);
LONG WINAPI EASetAudioCallbackUserData(EAInstance instance, void* user);
// The folder of the "enc" files (with a trailing backslash); the system's
// temporary folder until it is set.
LONG WINAPI EASetTempPath(EAInstance instance, const char* folder);
// A thread priority (THREAD_PRIORITY_...) for the run's thread.
LONG WINAPI EASetThreadPriority(EAInstance instance, LONG priority);

LONG WINAPI EASetCodec(EAInstance instance, DWORD codecId, LONG flavor);
LONG WINAPI EAGetCodecInfo(EAInstance instance, DWORD codecId, LONG flavor, EACodecInfo* info);
// The number of flavour indexes of the codec (some may have no flavour:
// EAGetCodecInfo fails for them); negative for an unknown codec.
LONG WINAPI EAGetCodecNumFlavors(EAInstance instance, DWORD codecId);

} // extern "C"

using EACreateEncodeAudioFn = LONG(WINAPI*)(EAInstance*);
using EAInstanceFn = LONG(WINAPI*)(EAInstance);
using EAStartEncodingFn = LONG(WINAPI*)(EAInstance, const char*, LONG);
using EASetPropertiesFn = LONG(WINAPI*)(EAInstance, LONG, LONG, LONG);
using EAInstanceLongFn = LONG(WINAPI*)(EAInstance, LONG);
using EASetGetFirstAudioSampleFn = LONG(WINAPI*)(EAInstance, EAGetFirstSampleFn);
using EASetGetNextAudioSampleFn = LONG(WINAPI*)(EAInstance, EAGetNextSampleFn);
using EASetGetCurrAudioTimeFn = LONG(WINAPI*)(EAInstance, EAGetTimeFn);
using EASetClipPropertiesFn = LONG(WINAPI*)(EAInstance, const EAClipProperties*);
using EASetEventSinkFn = LONG(WINAPI*)(EAInstance, EAEventFn, void*);
using EASetUserDataFn = LONG(WINAPI*)(EAInstance, void*);
using EASetTempPathFn = LONG(WINAPI*)(EAInstance, const char*);
using EASetCodecFn = LONG(WINAPI*)(EAInstance, DWORD, LONG);
using EAGetCodecInfoFn = LONG(WINAPI*)(EAInstance, DWORD, LONG, EACodecInfo*);
using EAGetCodecNumFlavorsFn = LONG(WINAPI*)(EAInstance, DWORD);

// The names of the "enc" files: "enc", eight upper-case hexadecimal digits,
// "~" and the output's extension ("encA1B2C3D4~.mp3"). The program deletes
// left-over files of this form from the temporary folder, and no others.
constexpr size_t kEATempStemLength = 12; // "enc" + 8 digits + "~"

inline bool IsEncoderTempFileName(const char* name)
{
    if (!name || std::strlen(name) < kEATempStemLength + 2)
        return false;
    if ((name[0] | 0x20) != 'e' || (name[1] | 0x20) != 'n' || (name[2] | 0x20) != 'c')
        return false;
    for (size_t i = 3; i < 11; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return name[11] == '~' && name[12] == '.' && std::strchr(name + 13, '.') == nullptr &&
           std::strchr(name, '\\') == nullptr;
}

// CEncoder: a handle over the one loaded encoder DLL and its one instance.
// Handles count references; the last one deletes the instance and frees the
// DLL. The encoder state is process-wide and locked; callers on different
// threads share it.
#pragma once

#include "sdk/AudioEncoder.h"

#include <string>

class CEncoder
{
public:
    CEncoder();
    CEncoder(const CEncoder&) = delete;
    CEncoder& operator=(const CEncoder&) = delete;
    ~CEncoder();

    // Loads the named encoder ("zeawave.dll" when none) from the program's
    // folder, unless it is the one loaded already (names compare without case).
    HRESULT Load(const char* dllName = nullptr);
    HRESULT Start(const char* outputPath, LONG flag);
    HRESULT Stop();
    bool IsLoaded() const;

    HRESULT SetCodec(DWORD codecId, LONG flavor);
    DWORD GetCodecID() const;
    LONG GetFlavor() const;
    HRESULT GetCodecInfo(DWORD codecId, LONG flavor, EACodecInfo* info);
    LONG GetCodecNumFlavors(DWORD codecId);

    HRESULT SetTempPath(const char* folder);
    // Deletes the encoders' left-over "enc" files of the temp folder, and no
    // other file that happens to start with those letters.
    HRESULT DeleteTempFiles();
    HRESULT SetThreadPriority(LONG priority);
    LONG GetThreadPriority() const;

    // The extension of the encoder named (".vqj", ".wav", ".mp3"); false and
    // the buffer untouched for any other name.
    static bool GetOutputExtension(const char* dllName, char* buffer, size_t length);
    bool GetOutputExtension(char* buffer, size_t length) const;
    std::string GetLastOutputPath() const;
    std::string GetDllName() const;

    HRESULT SetProperties(LONG channels, LONG rate, LONG bits);
    HRESULT SetTotalAudioTime(LONG ms);
    HRESULT SetGetFirstAudioSample(EAGetFirstSampleFn callback);
    HRESULT SetGetNextAudioSample(EAGetNextSampleFn callback);
    HRESULT SetGetCurrAudioTime(EAGetTimeFn callback);
    HRESULT SetClipProperties(const EAClipProperties* clip);
    HRESULT SetEventSink(EAEventFn callback, void* user);
    HRESULT SetAudioCallbackUserData(void* user);

    // The folder encoders are loaded from: the program's own, unless set
    // (tests load the built components from where they were built).
    static void SetDllFolder(const std::string& folder);
};

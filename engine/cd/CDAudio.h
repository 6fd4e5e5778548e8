// CCDAudio: a handle over the one CD device. It has no data of its own: any
// object makes one where it needs the drive, calls it and drops it. Results
// are S_OK or E_FAIL unless told otherwise.
//
// Play operations run on the UI thread; events they raise (track started,
// seeks) are raised on the caller's thread, and the position check's events
// on the UI thread through the message bouncer. Extraction reads run on the
// thread that pulls the audio, under the device lock.
#pragma once

#include "engine/cd/CDDevice.h"

class CCDAudio
{
public:
    // Loads mmcdda32.dll and opens drive 0; a later call answers what the
    // first one found.
    HRESULT Init();
    LONG GetDeviceCount();
    HRESULT GetDeviceInfo(LONG index, char* name, int length, char* letter);
    LONG FindDeviceByLetter(char letter);
    HRESULT SelectDevice(LONG index);
    LONG GetDeviceIndex();
    HRESULT SetDeviceType(LONG type);
    LONG GetDeviceType();
    bool IsGenericDriver();
    HRESULT OpenDevice(bool forReading);
    HRESULT CloseDevice();
    bool IsReady();
    HRESULT ReadTOC();
    HRESULT LoadMedia(LONG flag);

    LONG GetTrackCount();
    BYTE GetTrackType(LONG track);
    bool HasAudioTrack();
    bool IsTrackFlagged(LONG track);
    LONG GetTrackStartFrame(LONG track);
    int64_t GetTrackSize(LONG track);
    int64_t GetDiscSize();
    // Both clear the buffer first and answer true when the whole text fit.
    bool GetTOCString(char* buffer, int length);
    bool GetDiscID(char* buffer, int length);

    HRESULT PlayTrack(LONG track);
    HRESULT PlayTracks(LONG first, LONG count);
    HRESULT MuteAudio(bool mute);
    HRESULT PlayRange(CddaMsf start, CddaMsf length);
    HRESULT Stop();
    HRESULT Pause();
    HRESULT Resume();
    HRESULT SeekTo(LONG ms);
    HRESULT SeekRelative(LONG deltaMs);
    HRESULT SetEventCallback(CDEventCallback callback, void* user);

    LONG SetNumBlocks(LONG blocks);
    HRESULT SelectTrackForExtraction(LONG track);
    HRESULT SelectFramesForExtraction(LONG start, LONG count);
    HRESULT StartExtraction(LONG mode);
    HRESULT BeginReading();
    HRESULT ReadAudio(void* buffer, DWORD bytes, DWORD* read);
    HRESULT StopReading();
    HRESULT EndExtraction();
    HRESULT StartAnalogPlay();
    HRESULT SpinUp();
    LONG SetFrameBegin(LONG frames);
    LONG SetFrameEnd(LONG frames);
    LONG SetFrameDiscard(LONG frames);
    bool SetFailOnSyncErrors(bool fail);
    int64_t GetExtractSize(LONG track);
    LONG GetBlockSize();
    DWORD GetExtractionRate();
    LONG GetReadState();

private:
    static CCDDevice& Device() { return CCDDevice::Instance(); }
};

// The table-of-contents text and the disc identifier of a table of contents
// (the conversions of the component are passed in, so tests can check them
// on a made-up table).
bool FormatTocString(const CddaToc& toc, char* buffer, int length);
bool FormatDiscId(const CddaToc& toc, LONG (*msfToFrame)(CddaMsf), char* buffer, int length);

// CEncodeJob: feeds one source to the encoder: a CD track read through the CD
// device, or a WAV file read through CWaveAudio.
#pragma once

#include "engine/cd/CDAudio.h"
#include "engine/encode/Encoder.h"
#include "engine/encode/ReadAhead.h"
#include "engine/wav/WaveAudio.h"
#include "kits/toolkit/UniqueHandle.h"

#include <memory>
#include <string>

// winbase.h's old alias of GetTickCount would rename the member below.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif
#include <vector>

// What the WAV conversion records of the source (the channels field of the
// library's media information, filled when the caller gives one).
struct EncodeSourceInfo
{
    LONG channels = 0;
};

class CEncodeJob
{
public:
    // A read of one block that takes longer fails the job.
    static constexpr DWORD kReadTimeoutMs = 10000;
    static constexpr DWORD kAnalogStartWaitMs = 10000;
    // Blocks read ahead of the encoder from a drive read digitally.
    static constexpr size_t kReadAheadBlocks = 16;

    CEncodeJob();
    CEncodeJob(const CEncodeJob&) = delete;
    CEncodeJob& operator=(const CEncodeJob&) = delete;
    ~CEncodeJob();

    void SetEventSink(EAEventFn callback, void* user);
    HRESULT PrepareCDTrack(LONG track, LONG mode, LONG blocksPerRead);
    // Starts the encoder on the prepared track. A failure to load or start it
    // is answered, and also reported to the event sink as the job's end, so
    // that a caller waiting for the end does not wait for ever.
    HRESULT EncodeCDTrack(const char* outputPath, LONG flag, const EAClipProperties* clip);
    // Converts a WAV file beside itself, into the encoder's format; the output
    // never replaces the source.
    HRESULT EncodeWaveFile(const char* wavePath, const EAClipProperties* clip,
                           std::string* outputPath, EncodeSourceInfo* info);
    HRESULT Stop();

    HRESULT GetAudioProperties(LONG* channels, LONG* rate, LONG* bits) const;
    HRESULT GetTotalTime(LONG* ms) const;
    HRESULT GetCurrentTime(LONG* ms) const;
    HRESULT GetBytesDone(int64_t* bytes) const;
    int64_t GetTotalBytes() const { return m_totalBytes; }

    // The CD reader's callbacks' work (on the encoder's thread).
    HRESULT FirstSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags);
    HRESULT NextSample(void* buffer, LONG* time, LONG* bytes, LONG* flags);

private:
    void ReportEnd(HRESULT result);
    // One block from the drive; whether it holds at least due bytes, read in time.
    bool ReadBlock(BYTE* buffer, DWORD room, DWORD due);
    // Ends the reading ahead and then the drive's reading.
    void StopReading();

    EAEventFn m_sink = nullptr;
    void* m_sinkUser = nullptr;
    CCDAudio m_cd;
    LONG m_totalMs = 0;
    LONG m_blockAlign = 4;
    LONG m_blockSize = 0;
    std::vector<BYTE> m_buffer;
    int64_t m_delivered = 0;
    LONG m_currentMs = 0;
    LONG m_channels = 2;
    LONG m_rate = 44100;
    LONG m_bits = 16;
    LONG m_cdBlockBytes = 0;
    LONG m_track = -1;
    int64_t m_toRead = 0;
    int64_t m_totalBytes = 0;
    bool m_prepared = false;
    LONG m_mode = kExtractNormal;
    std::unique_ptr<CWaveAudio> m_wave;
    CEncoder m_encoder;
    UniqueKernelHandle m_analogStart;
    // Last: its thread reads through m_cd, and is stopped before m_cd goes.
    CReadAhead m_readAhead;
};

extern "C" {
// The CD reader's sample callbacks; user is the CEncodeJob.
LONG WINAPI CDRGetAudioProperties(LONG* channels, LONG* rate, LONG* bits, void* user);
LONG WINAPI CDRGetFirstAudioSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags,
                                   void* user);
LONG WINAPI CDRGetNextAudioSample(void* buffer, LONG* time, LONG* bytes, LONG* flags, void* user);
LONG WINAPI CDRGetCurrAudioTime(LONG* ms, void* user);
LONG WINAPI CDRGetTotalAudioTime(LONG* ms, void* user);
}

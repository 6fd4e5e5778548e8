// CWaveAudio: a whole WAV file in memory, handed to the encoder through the
// WW sample callbacks when a WAV file is converted.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>

// winbase.h's old alias of GetTickCount would rename the member below.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif
#include <vector>

class CWaveAudio
{
public:
    CWaveAudio();
    CWaveAudio(const CWaveAudio&) = delete;
    CWaveAudio& operator=(const CWaveAudio&) = delete;
    ~CWaveAudio();

    // The largest data chunk read: a WAV file of a whole CD is well below it.
    static constexpr DWORD kMaxDataBytes = 1024u * 1024u * 1024u;
    static constexpr DWORD kMaxFormatBytes = 4096;

    // Reads the file's format and its whole data chunk. A problem is told in
    // a message box (through the engine host) and answered with E_FAIL.
    HRESULT Load(const char* path);
    HRESULT GetFormat(LONG* channels, LONG* rate, LONG* bits) const;
    HRESULT GetTotalTime(LONG* ms) const;
    // The message of the last failed Load.
    const std::string& GetLoadError() const { return m_error; }

    // The sample callbacks' work.
    HRESULT FirstSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags);
    HRESULT NextSample(void* buffer, LONG* time, LONG* bytes, LONG* flags);
    HRESULT GetCurrentTime(LONG* ms) const;

private:
    HRESULT Fail(HMMIO file, const char* message);

    PCMWAVEFORMAT m_format{};
    std::vector<BYTE> m_data;
    DWORD m_dataSize = 0;
    LONG m_totalMs = 0;
    DWORD m_bytesPerSecond = 0;
    LONG m_blockSize = 0;
    std::vector<BYTE> m_block;
    LONG m_blocks = 0;
    DWORD m_position = 0;
    LONG m_currentMs = 0;
    std::string m_error;
    CRITICAL_SECTION m_formatLock;
    CRITICAL_SECTION m_readLock;
};

extern "C" {
// The WAV reader's sample callbacks; user is the CWaveAudio.
LONG WINAPI WWAudioGetProperties(LONG* channels, LONG* rate, LONG* bits, void* user);
LONG WINAPI WWGetFirstAudioSample(void* buffer, LONG size, LONG* time, LONG* bytes, LONG* flags,
                                  void* user);
LONG WINAPI WWGetNextAudioSample(void* buffer, LONG* time, LONG* bytes, LONG* flags, void* user);
LONG WINAPI WWGetCurrAudioTime(LONG* ms, void* user);
LONG WINAPI WWGetTotalAudioTime(LONG* ms, void* user);
}

// The sound of an audio CD: 44.1 kHz, 16-bit stereo PCM.
#pragma once

#include <windows.h>
#include <mmsystem.h>

inline constexpr DWORD kCdSampleRate = 44100;
inline constexpr WORD kCdChannels = 2;
inline constexpr WORD kCdBitsPerSample = 16;
inline constexpr WORD kCdBlockAlign = kCdChannels * (kCdBitsPerSample / 8);
inline constexpr DWORD kCdBytesPerSecond = kCdSampleRate * kCdBlockAlign;

inline WAVEFORMATEX CdAudioFormat()
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = kCdChannels;
    format.nSamplesPerSec = kCdSampleRate;
    format.nAvgBytesPerSec = kCdBytesPerSecond;
    format.nBlockAlign = kCdBlockAlign;
    format.wBitsPerSample = kCdBitsPerSample;
    return format;
}

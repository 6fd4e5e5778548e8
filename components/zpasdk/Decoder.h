// One open music file turned into 16-bit PCM, whatever its format.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "components/zpasdk/FileSource.h"
#include "sdk/Playback.h"

struct PcmFormat
{
    DWORD sampleRate = 0;
    WORD channels = 0;

    size_t FrameBytes() const { return channels * sizeof(int16_t); }
};

// A decoder owns its file. It is used by one thread at a time: the caller's
// while it is being opened, then the player's.
class CDecoder
{
public:
    explicit CDecoder(std::unique_ptr<CFileSource> source) : m_source(std::move(source)) {}
    CDecoder(const CDecoder&) = delete;
    CDecoder& operator=(const CDecoder&) = delete;
    virtual ~CDecoder() = default;

    const PcmFormat& Format() const { return m_format; }
    CFileSource& Source() { return *m_source; }

    // Decodes up to frames sample frames; *got 0 is the end of the file.
    // A failure is kPlayErrDamaged.
    virtual HRESULT Read(int16_t* pcm, size_t frames, size_t* got) = 0;
    // Moves to the sample frame, exactly.
    virtual HRESULT Seek(uint64_t frame) = 0;
    virtual bool CanSeek() const = 0;
    // The number of sample frames, as far as it is known now: a file being
    // recorded grows, and its length is estimated from its size.
    virtual uint64_t LengthFrames() = 0;
    // Fills title, artist, album, comment, genre, bit rate and channels.
    virtual void Describe(MediaInfo& info) = 0;

    uint64_t FramesToMs(uint64_t frames) const
    {
        return m_format.sampleRate ? frames * 1000 / m_format.sampleRate : 0;
    }
    uint64_t MsToFrames(uint64_t ms) const { return ms * m_format.sampleRate / 1000; }

protected:
    std::unique_ptr<CFileSource> m_source;
    PcmFormat m_format;
};

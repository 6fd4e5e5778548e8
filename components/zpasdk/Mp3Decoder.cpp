// MP3 (and the other MPEG audio layers) from a complete file: exact length
// and exact positioning, constant or variable bit rate.
#include "components/zpasdk/Decoders.h"
#include "components/zpasdk/FormatProbe.h"
#include "components/zpasdk/Mpg123Handle.h"

#include <cstdio>

namespace {

// Size of the tag at the end of a file, left out when the average bit rate is worked out.
constexpr int64_t kId3v1Bytes = 128;

mpg123_ssize_t ReadCallback(void* source, void* data, size_t size)
{
    // The source's 0 at the end of the file is also what mpg123 takes as the end of input.
    return static_cast<mpg123_ssize_t>(static_cast<CFileSource*>(source)->Read(data, size));
}

// mpg123 expects the new absolute position back, or -1 on failure.
off_t SeekCallback(void* source, off_t offset, int origin)
{
    auto* file = static_cast<CFileSource*>(source);
    if (!file->Seek(offset, origin))
        return -1;
    return static_cast<off_t>(file->Tell());
}

class CMp3Decoder final : public CDecoder
{
public:
    using CDecoder::CDecoder;
    // The callbacks hold a bare pointer to m_source. That belongs to the base class, which is
    // destroyed after this body and m_handle, so the source is still alive while the stream
    // closes.
    ~CMp3Decoder() override
    {
        if (m_handle)
            mpg123_close(m_handle.get());
    }

    HRESULT Open();
    HRESULT Read(int16_t* pcm, size_t frames, size_t* got) override;
    HRESULT Seek(uint64_t frame) override;
    bool CanSeek() const override { return true; }
    uint64_t LengthFrames() override { return m_length; }
    void Describe(MediaInfo& info) override;

private:
    UniqueMpg123 m_handle;
    uint64_t m_length = 0;
    int64_t m_tagBytes = 0; // ID3v2 at the start
    bool m_ended = false;
};

HRESULT CMp3Decoder::Open()
{
    uint8_t head[16] = {};
    // Sixteen bytes suffice because the tag's ten-byte header states its full size. The source is
    // then rewound so that mpg123 sees the file from its first byte.
    m_tagBytes = int64_t(Id3v2TagSize(head, m_source->Read(head, sizeof(head))));
    if (!m_source->Seek(0, SEEK_SET))
        return kPlayErrDamaged;

    m_handle = NewMpg123Handle();
    if (!m_handle)
        return E_OUTOFMEMORY;
    mpg123_handle* handle = m_handle.get();
    // The callbacks have to be in place before the open call, which already reads through them.
    if (mpg123_replace_reader_handle(handle, ReadCallback, SeekCallback, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, m_source.get()) != MPG123_OK)
        return kPlayErrDamaged;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2)
        return kPlayErrDamaged;
    // Fixed here for the life of the decoder: Read sizes its output by this format and ends the
    // stream if it changes.
    m_format.sampleRate = static_cast<DWORD>(rate);
    m_format.channels = static_cast<WORD>(channels);

    // Without a frame count in its first frame, the length of a variable-rate
    // file is only known by walking its frame headers (no decoding).
    mpg123_frameinfo frame{};
    if (mpg123_info(handle, &frame) == MPG123_OK && frame.vbr != MPG123_CBR)
        mpg123_scan(handle);
    // Counted in sample frames, not bytes; a negative result means unknown and is stored as 0.
    const off_t length = mpg123_length(handle);
    m_length = length > 0 ? uint64_t(length) : 0;
    return S_OK;
}

HRESULT CMp3Decoder::Read(int16_t* pcm, size_t frames, size_t* got)
{
    *got = 0;
    auto* out = reinterpret_cast<unsigned char*>(pcm);
    const size_t wanted = frames * m_format.FrameBytes();
    size_t filled = 0;
    // One call may deliver less than asked, or only announce a format, so the loop runs until the
    // buffer is full or the stream ends.
    while (!m_ended && filled < wanted) {
        size_t done = 0;
        const int result = mpg123_read(m_handle.get(), out + filled, wanted - filled, &done);
        // Added before the result is looked at, because the last samples can come together with
        // MPG123_DONE.
        filled += done;
        if (result == MPG123_DONE) {
            m_ended = true;
        } else if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(m_handle.get(), &rate, &channels, &encoding);
            // A stream that changes its format midway ends there.
            if (rate != long(m_format.sampleRate) || channels != m_format.channels)
                m_ended = true;
        } else if (result != MPG123_OK) {
            return kPlayErrDamaged;
        }
    }
    *got = filled / m_format.FrameBytes();
    // The end is no error: it shows as success with fewer frames than asked, finally 0.
    return S_OK;
}

HRESULT CMp3Decoder::Seek(uint64_t frame)
{
    if (frame > m_length)
        frame = m_length;
    if (mpg123_seek(m_handle.get(), off_t(frame), SEEK_SET) < 0)
        return kPlayErrDamaged;
    // Without this, a seek back after the end would leave Read returning nothing.
    m_ended = false;
    return S_OK;
}

void CMp3Decoder::Describe(MediaInfo& info)
{
    DescribeMpeg(m_handle.get(), info);
    mpg123_frameinfo frame{};
    if (mpg123_info(m_handle.get(), &frame) != MPG123_OK)
        return;
    // A constant rate needs no averaging; mpg123 gives it in kbit/s.
    if (frame.vbr == MPG123_CBR) {
        info.bitRate = frame.bitrate * 1000;
        return;
    }
    // The average: the audio's bytes over its duration.
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    mpg123_id3(m_handle.get(), &v1, &v2);
    // If no tags can be read, v1 stays null and nothing is taken off for it.
    const int64_t audioBytes = m_source->Size() - m_tagBytes - (v1 ? kId3v1Bytes : 0);
    const uint64_t ms = FramesToMs(m_length);
    // For example, 4,800,000 bytes over 200,000 ms give 192,000 bit/s. The product is formed in 64
    // bits, as it would overflow 32.
    if (audioBytes > 0 && ms > 0)
        info.bitRate = static_cast<LONG>(uint64_t(audioBytes) * 8 * 1000 / ms);
}

} // namespace

HRESULT OpenMp3Decoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder)
{
    auto mp3 = std::make_unique<CMp3Decoder>(std::move(source));
    const HRESULT result = mp3->Open();
    // The caller's pointer is set only on success; on failure the decoder is destroyed here, along
    // with the source it took over.
    if (SUCCEEDED(result))
        decoder = std::move(mp3);
    return result;
}

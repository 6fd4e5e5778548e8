// MP3 from a file that is still being recorded. The decoder is fed the bytes
// as they arrive: one that opens the file itself stops at the size it saw
// first. Such a file has no known length yet and cannot be positioned.
#include "components/zpasdk/Decoders.h"
#include "components/zpasdk/FormatProbe.h"
#include "components/zpasdk/Mpg123Handle.h"

#include <vector>

namespace {

constexpr size_t kFeedChunk = size_t{16} * 1024;

class CMp3FollowDecoder final : public CDecoder
{
public:
    using CDecoder::CDecoder;

    HRESULT Open();
    HRESULT Read(int16_t* pcm, size_t frames, size_t* got) override;
    HRESULT Seek(uint64_t) override { return kPlayErrNotSeekable; }
    bool CanSeek() const override { return false; }
    uint64_t LengthFrames() override;
    void Describe(MediaInfo& info) override;

private:
    // Hands the decoder the next bytes of the file; false at its end.
    bool Feed();

    UniqueMpg123 m_handle;
    std::vector<uint8_t> m_chunk = std::vector<uint8_t>(kFeedChunk);
    int64_t m_tagBytes = 0;
    int m_bitrate = 0; // kbit/s of the first frame
    uint64_t m_position = 0;
    bool m_inputEnded = false;
    bool m_ended = false;
};

bool CMp3FollowDecoder::Feed()
{
    if (m_inputEnded)
        return false;
    const size_t got = m_source->Read(m_chunk.data(), m_chunk.size());
    if (got == 0) {
        m_inputEnded = true;
        return false;
    }
    if (m_source->Tell() == int64_t(got))
        m_tagBytes = int64_t(Id3v2TagSize(m_chunk.data(), got));
    return mpg123_feed(m_handle.get(), m_chunk.data(), got) == MPG123_OK;
}

HRESULT CMp3FollowDecoder::Open()
{
    m_handle = NewMpg123Handle();
    if (!m_handle || mpg123_open_feed(m_handle.get()) != MPG123_OK)
        return E_OUTOFMEMORY;
    long rate = 0;
    int channels = 0, encoding = 0;
    for (;;) {
        const int result = mpg123_getformat(m_handle.get(), &rate, &channels, &encoding);
        if (result == MPG123_OK)
            break;
        if (result != MPG123_NEED_MORE || !Feed())
            return kPlayErrDamaged;
    }
    if (rate <= 0 || channels < 1 || channels > 2)
        return kPlayErrDamaged;
    m_format.sampleRate = static_cast<DWORD>(rate);
    m_format.channels = static_cast<WORD>(channels);
    mpg123_frameinfo frame{};
    if (mpg123_info(m_handle.get(), &frame) == MPG123_OK)
        m_bitrate = frame.bitrate;
    return S_OK;
}

HRESULT CMp3FollowDecoder::Read(int16_t* pcm, size_t frames, size_t* got)
{
    *got = 0;
    auto* out = reinterpret_cast<unsigned char*>(pcm);
    const size_t wanted = frames * m_format.FrameBytes();
    size_t filled = 0;
    while (!m_ended && filled < wanted) {
        size_t done = 0;
        const int result = mpg123_read(m_handle.get(), out + filled, wanted - filled, &done);
        filled += done;
        if (result == MPG123_NEED_MORE) {
            // Whatever has been decoded goes out before waiting for the writer.
            if (filled > 0 && m_source->IsFollowing() && !m_inputEnded)
                break;
            if (!Feed())
                m_ended = true;
        } else if (result == MPG123_DONE) {
            m_ended = true;
        } else if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(m_handle.get(), &rate, &channels, &encoding);
            if (rate != long(m_format.sampleRate) || channels != m_format.channels)
                m_ended = true;
        } else if (result != MPG123_OK) {
            return kPlayErrDamaged;
        }
    }
    *got = filled / m_format.FrameBytes();
    m_position += *got;
    return S_OK;
}

uint64_t CMp3FollowDecoder::LengthFrames()
{
    // Estimated from the size so far at the first frame's bit rate.
    uint64_t estimate = 0;
    const int64_t audioBytes = m_source->Size() - m_tagBytes;
    if (m_bitrate > 0 && audioBytes > 0)
        estimate = uint64_t(audioBytes) * 8 * m_format.sampleRate / (uint64_t(m_bitrate) * 1000);
    if (m_ended || estimate < m_position)
        return m_position;
    return estimate;
}

void CMp3FollowDecoder::Describe(MediaInfo& info)
{
    DescribeMpeg(m_handle.get(), info);
    info.bitRate = m_bitrate * 1000;
}

} // namespace

HRESULT OpenMp3FollowDecoder(std::unique_ptr<CFileSource> source,
                             std::unique_ptr<CDecoder>& decoder)
{
    auto mp3 = std::make_unique<CMp3FollowDecoder>(std::move(source));
    const HRESULT result = mp3->Open();
    if (SUCCEEDED(result))
        decoder = std::move(mp3);
    return result;
}

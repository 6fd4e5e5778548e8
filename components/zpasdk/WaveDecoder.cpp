// PCM WAV: 8, 16, 24 or 32-bit integer samples, mono or stereo.
#include "components/zpasdk/Decoders.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kWaveFormatPcm = 1;
constexpr WORD kWaveFormatExtensible = 0xFFFE;
constexpr size_t kFmtMinBytes = 16;
// The subformat starts at offset 24 and takes 16 bytes, so an extensible chunk needs at least 40.
constexpr size_t kFmtExtensibleBytes = 40;
constexpr size_t kSubFormatOffset = 24;
constexpr DWORD kMaxSampleRate = 384000;
// A file whose chunks go on longer than this before "data" is not a WAV
// file we play.
constexpr int kMaxChunks = 256;
// A data size a writer leaves while it is still recording.
constexpr uint32_t kSizeStillOpen = 0xFFFFFFFFu;

// The PCM subformat of WAVE_FORMAT_EXTENSIBLE:
// {00000001-0000-0010-8000-00aa00389b71}.
constexpr BYTE kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

uint32_t Le32(const BYTE* p)
{
    // The top byte is widened to unsigned first, because shifting it as an int could reach the
    // sign bit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const BYTE* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads samples straight from the source and turns them into 16-bit ones. Open must succeed first:
// it leaves the source at the first sample and m_blockAlign above zero, which the divisions in the
// other methods rely on.
class CWaveDecoder final : public CDecoder
{
public:
    using CDecoder::CDecoder;

    HRESULT Open();
    HRESULT Read(int16_t* pcm, size_t frames, size_t* got) override;
    HRESULT Seek(uint64_t frame) override;
    bool CanSeek() const override { return !m_source->IsFollowing(); }
    uint64_t LengthFrames() override;
    void Describe(MediaInfo& info) override;

private:
    HRESULT ReadFormat(const BYTE* fmt, size_t size);
    // Called from Read when the writer is done; may replace an m_dataSize of -1 by the size in the
    // header.
    void TakeFinalSize();
    int64_t DataEnd();

    WORD m_bits = 0;
    WORD m_blockAlign = 0;
    int64_t m_dataStart = 0;
    int64_t m_dataSize = 0;  // -1: up to the end of the file (still being written)
    uint64_t m_position = 0; // in frames
    // Holds the bytes as they are in the file until Read converts them; kept between calls to
    // reuse its memory.
    std::vector<BYTE> m_raw;
};

HRESULT CWaveDecoder::ReadFormat(const BYTE* fmt, size_t size)
{
    if (size < kFmtMinBytes)
        return kPlayErrDamaged;
    const WORD tag = Le16(fmt);
    // The size is tested before the subformat is compared, so the 16 bytes at offset 24 are known
    // to be there.
    if (tag == kWaveFormatExtensible &&
        (size < kFmtExtensibleBytes || std::memcmp(fmt + kSubFormatOffset, kPcmSubFormat, 16) != 0))
        return kPlayErrUnknownFormat;
    if (tag != kWaveFormatPcm && tag != kWaveFormatExtensible)
        return kPlayErrUnknownFormat;
    m_format.channels = Le16(fmt + 2);
    m_format.sampleRate = Le32(fmt + 4);
    m_blockAlign = Le16(fmt + 12);
    m_bits = Le16(fmt + 14);
    if (m_format.channels < 1 || m_format.channels > 2)
        return kPlayErrUnknownFormat;
    if (m_bits != 8 && m_bits != 16 && m_bits != 24 && m_bits != 32)
        return kPlayErrUnknownFormat;
    // The block size must be exactly one packed sample per channel: 16-bit stereo needs 2 * 2 = 4.
    // Read steps through the data by m_bits / 8 and would lose its place with padded samples.
    if (m_format.sampleRate == 0 || m_format.sampleRate > kMaxSampleRate ||
        m_blockAlign != m_format.channels * (m_bits / 8))
        return kPlayErrDamaged;
    return S_OK;
}

HRESULT CWaveDecoder::Open()
{
    BYTE header[12];
    if (m_source->Read(header, sizeof(header)) != sizeof(header))
        return kPlayErrDamaged;
    bool haveFormat = false;
    // Chunks may come in any order as long as "fmt " precedes "data"; the walk ends at "data" with
    // the source on the first sample.
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        BYTE chunkHeader[8];
        if (m_source->Read(chunkHeader, sizeof(chunkHeader)) != sizeof(chunkHeader))
            return kPlayErrDamaged;
        const uint32_t size = Le32(chunkHeader + 4);
        if (std::memcmp(chunkHeader, "fmt ", 4) == 0) {
            // Bounds the allocation below, since the size comes from the file.
            if (size > 1024)
                return kPlayErrDamaged;
            std::vector<BYTE> fmt(size);
            if (m_source->Read(fmt.data(), size) != size)
                return kPlayErrDamaged;
            const HRESULT result = ReadFormat(fmt.data(), size);
            if (FAILED(result))
                return result;
            haveFormat = true;
            // Chunks start at even offsets, so an odd size is followed by one padding byte.
            if (size & 1)
                m_source->Seek(1, SEEK_CUR);
            continue;
        }
        if (std::memcmp(chunkHeader, "data", 4) == 0) {
            if (!haveFormat)
                return kPlayErrDamaged;
            m_dataStart = m_source->Tell();
            // A file cut short holds less than its header says, so the smaller of the two sizes is
            // used below.
            const int64_t onDisk = m_source->Size() - m_dataStart;
            // While recording, the size in the header is not yet the real one.
            if (m_source->IsFollowing() || size == kSizeStillOpen)
                m_dataSize = -1;
            else
                m_dataSize = size <= onDisk ? size : onDisk;
            return S_OK;
        }
        // Another chunk (LIST, fact ...): skip it, padded to an even size.
        if (!m_source->Seek(int64_t(size) + (size & 1), SEEK_CUR) ||
            m_source->Tell() > m_source->Size())
            return kPlayErrDamaged;
    }
    return kPlayErrDamaged;
}

// Once the writer has closed a followed file its header holds the real
// size, so chunks written after the samples are not played.
void CWaveDecoder::TakeFinalSize()
{
    // Read continues from where it was, so the position is put back at the end whether or not a
    // size was found.
    const int64_t resume = m_source->Tell();
    BYTE size[4];
    // The four bytes before the samples are the size field of the "data" chunk header.
    if (m_source->Seek(m_dataStart - 4, SEEK_SET) && m_source->Read(size, 4) == 4) {
        const uint32_t bytes = Le32(size);
        // A header that is still unfilled, or claims more than the file holds, leaves m_dataSize
        // at -1, and the end of the file stays the end of the sound.
        if (bytes != 0 && bytes != kSizeStillOpen && bytes <= m_source->Size() - m_dataStart)
            m_dataSize = bytes;
    }
    m_source->Seek(resume, SEEK_SET);
}

int64_t CWaveDecoder::DataEnd()
{
    if (m_dataSize >= 0)
        return m_dataStart + m_dataSize;
    return m_source->Size();
}

uint64_t CWaveDecoder::LengthFrames()
{
    const int64_t bytes = DataEnd() - m_dataStart;
    // Rounded down, so an incomplete last frame does not count.
    return bytes > 0 ? uint64_t(bytes) / m_blockAlign : 0;
}

HRESULT CWaveDecoder::Read(int16_t* pcm, size_t frames, size_t* got)
{
    *got = 0;
    // With a known size the request is cut to what is left, so bytes of a later chunk are not read
    // as sound.
    if (m_dataSize >= 0) {
        const uint64_t total = LengthFrames();
        if (m_position >= total)
            return S_OK;
        if (frames > total - m_position)
            frames = size_t(total - m_position);
    }
    m_raw.resize(frames * m_blockAlign);
    // A followed file may stop on a partial frame: keep reading up to a whole one.
    size_t bytes = m_source->Read(m_raw.data(), m_raw.size());
    // With 4-byte frames and 4094 bytes read, the remainder is 2 and 2 more bytes are asked for.
    // If none come, the incomplete frame is dropped.
    while (bytes % m_blockAlign != 0) {
        const size_t more =
            m_source->Read(m_raw.data() + bytes, m_blockAlign - bytes % m_blockAlign);
        if (more == 0) {
            bytes -= bytes % m_blockAlign;
            break;
        }
        bytes += more;
    }
    size_t count = bytes / m_blockAlign;
    // The block just read may already reach into chunks behind the samples. With m_position at
    // 1000, 500 frames read and a final total of 1200, only 200 are kept.
    if (m_dataSize < 0 && m_source->WriterDone()) {
        TakeFinalSize();
        const uint64_t total = LengthFrames();
        count = m_position >= total ? 0 : size_t(std::min<uint64_t>(count, total - m_position));
    }
    const size_t samples = count * m_format.channels;
    const BYTE* in = m_raw.data();
    const size_t width = m_bits / 8;
    for (size_t i = 0; i < samples; ++i, in += width) {
        switch (m_bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            pcm[i] = static_cast<int16_t>((in[0] - 128) * 256);
            break;
        case 16:
            pcm[i] = static_cast<int16_t>(Le16(in));
            break;
        // The low byte comes first, so the top two bytes are the last ones: offset 1 of a 24-bit
        // sample, offset 2 of a 32-bit one.
        default:
            // 24 and 32 bits: the top 16 bits.
            pcm[i] = static_cast<int16_t>(Le16(in + width - 2));
            break;
        }
    }
    m_position += count;
    *got = count;
    return S_OK;
}

HRESULT CWaveDecoder::Seek(uint64_t frame)
{
    if (!CanSeek())
        return kPlayErrNotSeekable;
    // A target past the end is moved to the end, where the next Read gives 0 frames.
    const uint64_t total = LengthFrames();
    if (frame > total)
        frame = total;
    if (!m_source->Seek(m_dataStart + int64_t(frame * m_blockAlign), SEEK_SET))
        return kPlayErrDamaged;
    m_position = frame;
    return S_OK;
}

void CWaveDecoder::Describe(MediaInfo& info)
{
    info.channels = m_format.channels;
    // For 44100 Hz in 16-bit stereo this is 44100 * 4 * 8 = 1411200 bit/s. The limits on rate and
    // block size keep the product within a LONG.
    info.bitRate = static_cast<LONG>(m_format.sampleRate * m_blockAlign * 8);
}

} // namespace

HRESULT OpenWaveDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder)
{
    // The decoder object takes the source over even when Open fails; the caller's decoder pointer
    // is set only on success.
    auto wave = std::make_unique<CWaveDecoder>(std::move(source));
    const HRESULT result = wave->Open();
    if (SUCCEEDED(result))
        decoder = std::move(wave);
    return result;
}

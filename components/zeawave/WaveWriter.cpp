// zeawave.dll: PCM in a RIFF WAVE file, exactly as the audio arrived.
#include "components/eacore/FormatWriter.h"

#include <cstring>
#include <limits>

namespace {

constexpr uint32_t kFormatPcm = 1;
constexpr size_t kHeaderBytes = 44;
constexpr size_t kRiffSizeOffset = 4;
constexpr size_t kDataSizeOffset = 40;
// What the RIFF header can count; a longer stream is refused rather than
// written with sizes that wrapped.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderBytes;

void PutLE(BYTE* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<BYTE>(value >> (8 * i));
}

// A chunk identifier: four characters, with no terminator.
void PutTag(BYTE* at, const char (&tag)[5])
{
    std::memcpy(at, tag, 4);
}

class CWaveWriter final : public ea::IFormatWriter
{
public:
    HRESULT Begin(ea::IByteSink& sink, const ea::PcmFormat& format,
                  const EAClipProperties&) override
    {
        const uint32_t blockAlign = static_cast<uint32_t>(format.channels * format.bits / 8);
        BYTE header[kHeaderBytes] = {};
        PutTag(header, "RIFF");
        PutLE(header + kRiffSizeOffset, static_cast<uint32_t>(kHeaderBytes - 8), 4);
        PutTag(header + 8, "WAVE");
        PutTag(header + 12, "fmt ");
        PutLE(header + 16, 16, 4);
        PutLE(header + 20, kFormatPcm, 2);
        PutLE(header + 22, static_cast<uint32_t>(format.channels), 2);
        PutLE(header + 24, static_cast<uint32_t>(format.rate), 4);
        PutLE(header + 28, static_cast<uint32_t>(format.rate) * blockAlign, 4);
        PutLE(header + 32, blockAlign, 2);
        PutLE(header + 34, static_cast<uint32_t>(format.bits), 2);
        PutTag(header + 36, "data");
        m_dataBytes = 0;
        return sink.Write(header, sizeof header);
    }

    HRESULT Encode(ea::IByteSink& sink, const BYTE* pcm, size_t bytes) override
    {
        if (m_dataBytes + bytes > kMaxDataBytes)
            return HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
        m_dataBytes += bytes;
        return sink.Write(pcm, bytes);
    }

    HRESULT Finish(ea::IByteSink& sink) override
    {
        BYTE size[4];
        PutLE(size, static_cast<uint32_t>(m_dataBytes + kHeaderBytes - 8), 4);
        HRESULT result = sink.WriteAt(kRiffSizeOffset, size, 4);
        if (FAILED(result))
            return result;
        PutLE(size, static_cast<uint32_t>(m_dataBytes), 4);
        return sink.WriteAt(kDataSizeOffset, size, 4);
    }

private:
    uint64_t m_dataBytes = 0;
};

std::unique_ptr<ea::IFormatWriter> CreateWaveWriter(const ea::Flavor&)
{
    return std::make_unique<CWaveWriter>();
}

} // namespace

const ea::EncoderDescription& GetEncoderDescription()
{
    static const ea::EncoderDescription description = [] {
        ea::EncoderDescription d;
        d.codecId = kEACodecDefault;
        d.defaultFlavor = kEAFlavorDefault;
        d.flavorSlots = 1;
        d.flavors = {{0, "1411 kbit/s Stereo Music, uncompressed", 1411200, 2}};
        d.extension = ".wav";
        d.createWriter = &CreateWaveWriter;
        return d;
    }();
    return description;
}

#include "components/zpasdk/FormatProbe.h"

#include <cstring>

namespace {

// Frames in a row that make untagged bytes MPEG audio: chance agreement of
// three headers in other data is negligible.
constexpr int kFramesToAgree = 3;

constexpr size_t kId3HeaderBytes = 10;

// kbit/s by [MPEG-1 or not][layer 1..3 - 1][index].
constexpr uint16_t kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
};
// Hz of MPEG-1 by index; MPEG-2 halves them and MPEG-2.5 quarters them.
constexpr uint32_t kSampleRates[3] = {44100, 48000, 32000};

} // namespace

size_t MpegFrameLength(const uint8_t* h)
{
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (h[1] >> 3) & 3;   // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    const int layerBits = (h[1] >> 1) & 3; // 3 layer I, 2 layer II, 1 layer III
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    // Free-format streams (index 0) are not supported by the length rule.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;
    const int layer = 4 - layerBits;
    const bool mpeg1 = version == 3;
    const uint32_t bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000u;
    uint32_t rate = kSampleRates[rateIndex];
    if (version == 2)
        rate /= 2;
    else if (version == 0)
        rate /= 4;
    if (layer == 1)
        return (12 * bitrate / rate + padding) * size_t{4};
    if (layer == 3 && !mpeg1)
        return 72 * bitrate / rate + padding;
    return 144 * bitrate / rate + padding;
}

size_t Id3v2TagSize(const uint8_t* bytes, size_t size)
{
    if (size < kId3HeaderBytes || std::memcmp(bytes, "ID3", 3) != 0 || bytes[3] == 0xFF ||
        bytes[4] == 0xFF)
        return 0;
    // The size is four 7-bit bytes; a set top bit means it is no tag.
    size_t body = 0;
    for (int i = 6; i < 10; ++i) {
        if (bytes[i] & 0x80)
            return 0;
        body = (body << 7) | bytes[i];
    }
    const bool footer = (bytes[5] & 0x10) != 0;
    return kId3HeaderBytes + body + (footer ? kId3HeaderBytes : 0);
}

FileFormat ProbeFormat(const uint8_t* bytes, size_t size, bool wholeFile)
{
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return FileFormat::Wave;
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0)
        return FileFormat::Ogg;
    if (Id3v2TagSize(bytes, size) > 0)
        return FileFormat::Mpeg;
    // Untagged MPEG audio: look for agreeing frames near the start.
    for (size_t start = 0; start + 4 <= size; ++start) {
        size_t at = start;
        int agreed = 0;
        while (agreed < kFramesToAgree && at + 4 <= size) {
            const size_t length = MpegFrameLength(bytes + at);
            if (length == 0 ||
                (agreed > 0 && (bytes[at + 1] != bytes[start + 1] ||
                                (bytes[at + 2] & 0x0C) != (bytes[start + 2] & 0x0C))))
                break;
            ++agreed;
            at += length;
        }
        // A short file of one or two good frames that end with it counts too.
        if (agreed == kFramesToAgree || (wholeFile && agreed > 0 && at == size))
            return FileFormat::Mpeg;
    }
    return FileFormat::Unknown;
}

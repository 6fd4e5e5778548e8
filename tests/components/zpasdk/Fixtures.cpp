/*
 * Makes a repeatable test signal, turns it into WAV, MP3 or Ogg Vorbis bytes in memory, and
 * measures how far decoded sound strays from it. The samples from MakeSignal go into one of the
 * three writers, WriteBytes puts the result at a path from ScratchFile, and SnrDb or MaxDifference
 * compares what comes back. Samples are interleaved throughout, so sizes count the samples of both
 * channels and are divided by the channel count to get frames. The functions share no state, and
 * they report failures through gtest.
 */
#include "tests/components/zpasdk/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include <lame.h>
#include <vorbis/vorbisenc.h>

#include "tests/support/TestEnv.h"

namespace zpasdk_test {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Tone and noise together reach at most 9300, well inside the 16-bit range, so the signal never
// clips.
constexpr double kToneLevel = 9000.0;
constexpr double kNoiseLevel = 300.0;

// Writes the low byte first, as WAV requires: 0x1234 becomes 34 12. Higher bits of the value are
// dropped.
void Put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

// Channels must be 1 or 2, since the phase and frequency arrays have two entries. Two seconds of
// stereo at 44100 Hz give 88200 frames, or 176400 samples.
std::vector<int16_t> MakeSignal(DWORD rate, int channels, double seconds, uint32_t seed)
{
    const size_t frames = size_t(seconds * rate);
    std::vector<int16_t> pcm(frames * channels);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-kNoiseLevel, kNoiseLevel);
    double phase[2] = {0, kPi / 2};
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        // 300 to 600 Hz on the left, 700 to 400 Hz on the right, gliding back and forth.
        const double glide = 0.5 + 0.5 * std::sin(2 * kPi * t / 3.1);
        // The glide swings between 0 and 1 every 3.1 seconds. It starts at 0.5, which gives 450 Hz
        // on the left and 550 Hz on the right.
        const double frequency[2] = {300 + 300 * glide, 700 - 300 * glide};
        for (int c = 0; c < channels; ++c) {
            // The phase is added up sample by sample because the frequency keeps changing; working
            // it out from the time alone would bend the pitch away from the intended one.
            phase[c] += 2 * kPi * frequency[c] / rate;
            double value = kToneLevel * std::sin(phase[c]) + noise(random);
            // Never exactly silent, so that silence in a capture can be told apart.
            if (std::fabs(value) < 1)
                value = 1;
            // With magnitudes below 1 already replaced, rounding can no longer give zero.
            pcm[i * channels + c] = int16_t(std::lround(value));
        }
    }
    return pcm;
}

// Bits must be 8, 16 or 24: the header is worked out from this number, while the default branch
// below writes two bytes per sample.
std::vector<uint8_t> WaveBytes(const std::vector<int16_t>& pcm, DWORD rate, int channels, int bits)
{
    const uint32_t bytesPerSample = uint32_t(bits / 8);
    const uint32_t dataBytes = uint32_t(pcm.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, then the samples. One second of 16-bit stereo at 44100 Hz has 176400 data
    // bytes, so 176436 is written.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, uint32_t(channels));
    Put32(out, rate);
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, uint32_t(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (int16_t sample : pcm) {
        // 8-bit WAV samples are unsigned with silence at 128, so -256 becomes 127. For 24 bits a
        // zero low byte goes first, which multiplies the sample by 256 and loses nothing.
        switch (bits) {
        case 8:
            out.push_back(uint8_t((sample >> 8) + 128));
            break;
        case 24:
            out.push_back(0);
            Put16(out, uint16_t(sample));
            break;
        default:
            Put16(out, uint16_t(sample));
            break;
        }
    }
    return out;
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, DWORD rate, int channels,
                               const Mp3Options& options)
{
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, int(rate));
    // Set explicitly because LAME may otherwise pick a lower output rate to suit the bit rate.
    lame_set_out_samplerate(lame, int(rate));
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame, 7);
    if (options.cbrKbps > 0) {
        lame_set_VBR(lame, vbr_off);
        lame_set_brate(lame, options.cbrKbps);
    } else {
        lame_set_VBR(lame, vbr_default);
        lame_set_VBR_quality(lame, 4);
    }
    // The tags are put in place by hand below, around the frames.
    lame_set_write_id3tag_automatic(lame, 0);
    id3tag_init(lame);
    const bool v2 =
        !options.v2Title.empty() || !options.v2Artist.empty() || !options.v2ArtistWide.empty();
    const bool v1 = !options.v1Title.empty() || !options.v1Artist.empty();
    if (v2 && !v1)
        id3tag_v2_only(lame);
    else if (v1 && !v2)
        id3tag_v1_only(lame);
    else if (v1 && v2)
        id3tag_add_v2(lame);
    if (!options.v2Title.empty())
        id3tag_set_textinfo_latin1(lame, "TIT2", options.v2Title.c_str());
    if (!options.v2Artist.empty())
        id3tag_set_textinfo_latin1(lame, "TPE1", options.v2Artist.c_str());
    if (!options.v2ArtistWide.empty()) {
        // LAME expects UTF-16 text to start with a byte order mark and to end with a zero. On
        // Windows a wchar_t is one UTF-16 unit, so the characters can be copied one by one.
        std::vector<unsigned short> text{0xFEFF};
        text.insert(text.end(), options.v2ArtistWide.begin(), options.v2ArtistWide.end());
        text.push_back(0);
        id3tag_set_textinfo_utf16(lame, "TPE1", text.data());
    }
    EXPECT_EQ(lame_init_params(lame), 0);

    // LAME's worst case is 1.25 bytes per sample plus 7200. The extra room also covers what the
    // flush adds.
    std::vector<uint8_t> frames(pcm.size() * 5 / 4 + size_t{7200} * 4);
    const int frameCount = int(pcm.size() / channels);
    // LAME's interleaved call is for stereo, so mono goes through the other one, with the same
    // samples given as left and right.
    int written =
        channels == 2
            ? lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frameCount,
                                             frames.data(), int(frames.size()))
            : lame_encode_buffer(lame, pcm.data(), pcm.data(), frameCount, frames.data(),
                                 int(frames.size()));
    EXPECT_GE(written, 0);
    // Pushes out the samples LAME still holds back, right behind the frames written so far.
    written += lame_encode_flush(lame, frames.data() + written, int(frames.size()) - written);
    frames.resize(size_t(written));
    // The first frame is a placeholder for the frame count and the gapless
    // information, known only now.
    std::vector<uint8_t> tagFrame(8192);
    // Has to come after the flush, when the totals are final, and before lame_close frees them.
    const size_t tagBytes = lame_get_lametag_frame(lame, tagFrame.data(), tagFrame.size());
    // Overwrites the placeholder in place, so the frames behind it do not move. With no tag frame,
    // or one larger than the output, the frames stay as they are.
    if (tagBytes > 0 && tagBytes <= frames.size())
        std::memcpy(frames.data(), tagFrame.data(), tagBytes);

    std::vector<uint8_t> file(65536);
    const size_t v2Bytes = v2 ? lame_get_id3v2_tag(lame, file.data(), file.size()) : 0;
    file.resize(v2Bytes);
    file.insert(file.end(), frames.begin(), frames.end());
    if (v1) {
        // LAME writes ID3v1 texts as they are, cut to 30 bytes.
        uint8_t tag[128] = {'T', 'A', 'G'};
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result): fixed-width fields
        std::memcpy(tag + 3, options.v1Title.data(), std::min<size_t>(30, options.v1Title.size()));
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        std::memcpy(tag + 33, options.v1Artist.data(),
                    std::min<size_t>(30, options.v1Artist.size()));
        // Genre 255 means none. The title starts at 3 and the artist at 33, and unused bytes stay
        // zero from the initialiser.
        tag[127] = 255;
        file.insert(file.end(), tag, tag + sizeof(tag));
    }
    lame_close(lame);
    return file;
}

std::vector<uint8_t> EncodeVorbis(const std::vector<int16_t>& pcm, DWORD rate, int channels,
                                  const std::vector<std::pair<std::string, std::string>>& comments)
{
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, long(rate), 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const auto& [name, value] : comments)
        vorbis_comment_add_tag(&comment, name.c_str(), value.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The fixed serial number keeps the pages the same from run to run.
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Vorbis requires the audio to begin on a fresh page, so the three headers are flushed out
    // before any of it is added.
    while (ogg_stream_flush(&stream, &page))
        writePage();

    const size_t frames = pcm.size() / channels;
    constexpr size_t kChunk = 4096;
    // Ends through the break below, not a condition. 44100 frames make ten chunks of 4096, one of
    // 3140, and a last pass with a count of zero.
    for (size_t at = 0;; at += kChunk) {
        // The comparison comes first because the subtraction is unsigned and would wrap once the
        // position has passed the end.
        const size_t count = at < frames ? std::min(kChunk, frames - at) : 0;
        if (count == 0) {
            // Writing zero samples tells libvorbis that the input is over, so that it releases its
            // last blocks and marks the final packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = static_cast<float>(pcm[(at + i) * channels + c]) / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(count));
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is passed because the bitrate manager takes the block and hands the
            // packets out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Gives pages as they fill up; a remainder waits for the flush after the loop.
                while (ogg_stream_pageout(&stream, &page))
                    writePage();
            }
        }
        // Checked only after the blocks are drained, since the closing pass still yields the tail
        // of the sound.
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page))
        writePage();
    ogg_stream_clear(&stream);
    // The block and the encoder state refer to the info, so that one is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A failed assertion returns from this function only; the calling test carries on. Empty input
// still creates an empty file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Each test gets a folder of its own, so equal names in different tests do not collide. The same
// name within one test gives the same path again.
std::string ScratchFile(const std::string& name)
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string folder =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "shared";
    for (char& c : folder)
        if (c == '/')
            c = '_';
    return testsupport::MakeScratchSubdir(folder) + name;
}

double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test)
{
    const size_t count = std::min(reference.size(), test.size());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < count; ++i) {
        // Converted to double before multiplying, to keep the sums from overflowing.
        signal += double(reference[i]) * reference[i];
        const double difference = double(reference[i]) - test[i];
        noise += difference * difference;
    }
    // Equal signals, or an empty overlap, would divide by zero; 200 stands for "no difference".
    // Otherwise an error a hundredth the size of the signal gives 40 dB.
    if (noise == 0)
        return 200;
    return 10 * std::log10(signal / noise);
}

// The offset shifts the reference alone: the first test sample is compared with
// reference[referenceOffset]. With no overlap the result is 0, so callers need to check lengths
// separately.
int MaxDifference(const std::vector<int16_t>& reference, size_t referenceOffset,
                  const std::vector<int16_t>& test)
{
    int worst = 0;
    // Widened to int because a difference can reach 65535, which 16 bits cannot hold.
    for (size_t i = 0; i < test.size() && referenceOffset + i < reference.size(); ++i)
        worst = std::max(worst, std::abs(int(reference[referenceOffset + i]) - int(test[i])));
    return worst;
}

std::string ToAnsi(const std::wstring& text)
{
    // The first call only asks for the size. The length is passed explicitly, so no terminating
    // zero is counted, and empty text gives size 0 and an empty result.
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string ansi(size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), int(text.size()), ansi.data(), size, nullptr,
                        nullptr);
    return ansi;
}

} // namespace zpasdk_test

// zeasdk.dll: VellAudio, an Ogg Vorbis stream whose comments hold the clip's
// texts, so that any Vorbis player can read what was recorded.
#include "components/eacore/FormatWriter.h"

#include <vorbis/vorbisenc.h>

#include <string>
#include <vector>

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;

// Vorbis comments are UTF-8; the clip's texts are in the ANSI code page.
std::string ToUtf8(const char* ansi)
{
    const int wide = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (wide <= 1)
        return std::string();
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, text.data(), wide);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(bytes - 1));
    return utf8;
}

class CVorbisWriter final : public ea::IFormatWriter
{
public:
    explicit CVorbisWriter(const ea::Flavor& flavor)
        : m_bitrate(flavor.bitsPerSecond), m_outChannels(static_cast<int>(flavor.channels))
    {}
    ~CVorbisWriter() override
    {
        if (m_streamReady)
            ogg_stream_clear(&m_stream);
        if (m_analysisReady) {
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        if (m_infoReady) {
            vorbis_comment_clear(&m_comment);
            vorbis_info_clear(&m_info);
        }
    }

    HRESULT Begin(ea::IByteSink& sink, const ea::PcmFormat& format,
                  const EAClipProperties& clip) override
    {
        if (format.bits != 16)
            return E_INVALIDARG;
        m_inChannels = format.channels;
        if (m_inChannels == 1)
            m_outChannels = 1;
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
        m_infoReady = true;
        // An average bit rate without the strict bit-rate manager: the same
        // size, and several times faster.
        if (vorbis_encode_setup_managed(&m_info, m_outChannels, format.rate, -1, m_bitrate, -1) !=
                0 ||
            vorbis_encode_ctl(&m_info, OV_ECTL_RATEMANAGE2_SET, nullptr) != 0 ||
            vorbis_encode_setup_init(&m_info) != 0)
            return E_INVALIDARG;
        AddComment("TITLE", clip.title);
        AddComment("ARTIST", clip.artist);
        AddComment("ALBUM", clip.album);
        AddComment("GENRE", clip.genre);
        AddComment("COPYRIGHT", clip.notice);
        if (vorbis_analysis_init(&m_dsp, &m_info) != 0 || vorbis_block_init(&m_dsp, &m_block) != 0)
            return E_FAIL;
        m_analysisReady = true;
        ogg_stream_init(&m_stream, static_cast<int>(GetTickCount() ^ GetCurrentThreadId()));
        m_streamReady = true;

        ogg_packet header;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        // The headers get pages of their own, as the Ogg Vorbis rules ask.
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page)) {
            const HRESULT result = WritePage(sink, page);
            if (FAILED(result))
                return result;
        }
        return S_OK;
    }

    HRESULT Encode(ea::IByteSink& sink, const BYTE* pcm, size_t bytes) override
    {
        const int samples = static_cast<int>(bytes / (2 * static_cast<size_t>(m_inChannels)));
        const short* in = reinterpret_cast<const short*>(pcm);
        float** buffer = vorbis_analysis_buffer(&m_dsp, samples);
        for (int i = 0; i < samples; ++i) {
            const short* frame = in + static_cast<size_t>(i) * static_cast<size_t>(m_inChannels);
            if (m_inChannels == 2 && m_outChannels == 2) {
                buffer[0][i] = static_cast<float>(frame[0]) * kSampleScale;
                buffer[1][i] = static_cast<float>(frame[1]) * kSampleScale;
            } else if (m_inChannels == 2) {
                buffer[0][i] = static_cast<float>(frame[0] + frame[1]) * (kSampleScale / 2);
            } else {
                buffer[0][i] = static_cast<float>(frame[0]) * kSampleScale;
            }
        }
        vorbis_analysis_wrote(&m_dsp, samples);
        return Drain(sink);
    }

    HRESULT Finish(ea::IByteSink& sink) override
    {
        vorbis_analysis_wrote(&m_dsp, 0);
        m_ended = true;
        return Drain(sink);
    }

private:
    void AddComment(const char* tag, const char* text)
    {
        const std::string value = ToUtf8(text);
        if (!value.empty())
            vorbis_comment_add_tag(&m_comment, tag, value.c_str());
    }

    HRESULT WritePage(ea::IByteSink& sink, const ogg_page& page)
    {
        HRESULT result = sink.Write(page.header, static_cast<size_t>(page.header_len));
        if (SUCCEEDED(result))
            result = sink.Write(page.body, static_cast<size_t>(page.body_len));
        return result;
    }

    HRESULT Drain(ea::IByteSink& sink)
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet)) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page)) {
                    const HRESULT result = WritePage(sink, page);
                    if (FAILED(result))
                        return result;
                }
            }
        }
        // The last page comes out only with the end of the stream.
        ogg_page page;
        while (ogg_stream_eos(&m_stream) == 0 && m_ended && ogg_stream_flush(&m_stream, &page)) {
            const HRESULT result = WritePage(sink, page);
            if (FAILED(result))
                return result;
        }
        return S_OK;
    }

    long m_bitrate;
    int m_outChannels;
    int m_inChannels = 2;
    bool m_ended = false;
    bool m_infoReady = false;
    bool m_analysisReady = false;
    bool m_streamReady = false;
    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
};

std::unique_ptr<ea::IFormatWriter> CreateVorbisWriter(const ea::Flavor& flavor)
{
    return std::make_unique<CVorbisWriter>(flavor);
}

} // namespace

const ea::EncoderDescription& GetEncoderDescription()
{
    static const ea::EncoderDescription description = [] {
        ea::EncoderDescription d;
        d.codecId = kEACodecVellAudio;
        d.defaultFlavor = 13;
        // Flavour indexes run to 13; those without a flavour are not offered.
        d.flavorSlots = 14;
        d.flavors = {
            {4, "32 kbit/s Music, VellAudio", 32000, 1},
            {11, "48 kbit/s Stereo Music, VellAudio", 48000, 2},
            {12, "64 kbit/s Stereo Music, VellAudio", 64000, 2},
            {13, "96 kbit/s Stereo Music, VellAudio", 96000, 2},
        };
        d.extension = ".vqj";
        d.createWriter = &CreateVorbisWriter;
        return d;
    }();
    return description;
}

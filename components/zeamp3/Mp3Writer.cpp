// zeamp3.dll: MP3 through LAME, at a constant bit rate, with an ID3v1 tag
// made from the clip's texts.
#include "components/eacore/FormatWriter.h"

#include <lame.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kId3v1Bytes = 128;
constexpr int kMaxTagFrame = 2880; // the largest MP3 frame, which the info tag fills

// LAME's bound for its output of n samples.
size_t OutputBound(size_t samples)
{
    return samples + samples / 4 + 7200;
}

class CMp3Writer final : public ea::IFormatWriter
{
public:
    explicit CMp3Writer(const ea::Flavor& flavor) : m_kbps(flavor.bitsPerSecond / 1000) {}
    ~CMp3Writer() override
    {
        if (m_lame)
            lame_close(m_lame);
    }

    HRESULT Begin(ea::IByteSink&, const ea::PcmFormat& format,
                  const EAClipProperties& clip) override
    {
        if (format.bits != 16)
            return E_INVALIDARG;
        m_lame = lame_init();
        if (!m_lame)
            return E_OUTOFMEMORY;
        m_channels = format.channels;
        lame_set_in_samplerate(m_lame, format.rate);
        // LAME would drop to a lower rate for the small bit rates; recordings
        // keep the CD's rate, which every player and the library expect.
        lame_set_out_samplerate(m_lame, format.rate);
        lame_set_num_channels(m_lame, format.channels);
        lame_set_brate(m_lame, m_kbps);
        lame_set_mode(m_lame, format.channels == 2 ? JOINT_STEREO : MONO);
        // The info tag in the first frame carries the encoder's delay and
        // padding, so that players give the track its exact length.
        lame_set_bWriteVbrTag(m_lame, 1);
        lame_set_write_id3tag_automatic(m_lame, 0);
        id3tag_init(m_lame);
        id3tag_v1_only(m_lame);
        if (clip.title[0])
            id3tag_set_title(m_lame, clip.title);
        if (clip.artist[0])
            id3tag_set_artist(m_lame, clip.artist);
        if (clip.album[0])
            id3tag_set_album(m_lame, clip.album);
        // A genre outside the ID3v1 list is left out rather than guessed.
        if (clip.genre[0])
            id3tag_set_genre(m_lame, clip.genre);
        // A track number makes the tag ID3v1.1, which shortens the comment.
        if (clip.trackNumber) {
            char number[4];
            std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(clip.trackNumber));
            id3tag_set_track(m_lame, number);
        }
        if (lame_init_params(m_lame) < 0)
            return E_INVALIDARG;
        return S_OK;
    }

    HRESULT Encode(ea::IByteSink& sink, const BYTE* pcm, size_t bytes) override
    {
        const size_t samples = bytes / (2 * static_cast<size_t>(m_channels));
        m_out.resize(OutputBound(samples));
        const short* data = reinterpret_cast<const short*>(pcm);
        const int produced = m_channels == 2
                                 ? lame_encode_buffer_interleaved(
                                       m_lame, const_cast<short*>(data), static_cast<int>(samples),
                                       m_out.data(), static_cast<int>(m_out.size()))
                                 : lame_encode_buffer(m_lame, data, data, static_cast<int>(samples),
                                                      m_out.data(), static_cast<int>(m_out.size()));
        if (produced < 0)
            return E_FAIL;
        return produced ? sink.Write(m_out.data(), static_cast<size_t>(produced)) : S_OK;
    }

    HRESULT Finish(ea::IByteSink& sink) override
    {
        m_out.resize(OutputBound(0));
        const int produced =
            lame_encode_flush(m_lame, m_out.data(), static_cast<int>(m_out.size()));
        if (produced < 0)
            return E_FAIL;
        HRESULT result = produced ? sink.Write(m_out.data(), static_cast<size_t>(produced)) : S_OK;
        if (FAILED(result))
            return result;
        unsigned char tag[kId3v1Bytes];
        const size_t tagBytes = lame_get_id3v1_tag(m_lame, tag, sizeof tag);
        if (tagBytes > 0 && tagBytes <= sizeof tag) {
            result = sink.Write(tag, tagBytes);
            if (FAILED(result))
                return result;
        }
        // The first frame was a placeholder; now that the lengths are known it
        // becomes the info tag.
        unsigned char frame[kMaxTagFrame];
        const size_t frameBytes = lame_get_lametag_frame(m_lame, frame, sizeof frame);
        if (frameBytes > 0 && frameBytes <= sizeof frame)
            result = sink.WriteAt(0, frame, frameBytes);
        return result;
    }

private:
    int m_kbps;
    int m_channels = 2;
    lame_global_flags* m_lame = nullptr;
    std::vector<unsigned char> m_out;
};

std::unique_ptr<ea::IFormatWriter> CreateMp3Writer(const ea::Flavor& flavor)
{
    return std::make_unique<CMp3Writer>(flavor);
}

} // namespace

const ea::EncoderDescription& GetEncoderDescription()
{
    static const ea::EncoderDescription description = [] {
        ea::EncoderDescription d;
        d.codecId = kEACodecDefault;
        d.defaultFlavor = kEAFlavorDefault;
        d.flavorSlots = 4;
        d.flavors = {
            {0, "128 kbit/s Stereo Music, MP3", 128000, 2},
            {1, "128 kbit/s Stereo Music, MP3", 128000, 2},
            {2, "96 kbit/s Stereo Music, MP3", 96000, 2},
            {3, "64 kbit/s Stereo Music, MP3", 64000, 2},
        };
        d.extension = ".mp3";
        d.createWriter = &CreateMp3Writer;
        return d;
    }();
    return description;
}

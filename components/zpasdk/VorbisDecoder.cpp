// VellAudio (".vqj", ".vq", ".xu") and other Ogg Vorbis files. The clip's texts
// are the stream's comments.
#include "components/zpasdk/Decoders.h"
#include "components/zpasdk/TagText.h"

#include <cstdio>
#include <cstring>
#include <string_view>

// Only our own callbacks are used: the library's stdio ones would be unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace {

// Sample layout asked of ov_read: low byte first, two bytes a sample, signed. This matches the
// int16_t buffer that Read fills on Windows.
constexpr int kOvLittleEndian = 0;
constexpr int kOvWord16 = 2;
constexpr int kOvSigned = 1;

size_t ReadCallback(void* data, size_t size, size_t count, void* source)
{
    // Keeps the division below away from zero. The result is a number of whole items, as fread
    // gives it, not a number of bytes.
    if (size == 0)
        return 0;
    return static_cast<CFileSource*>(source)->Read(data, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    // vorbisfile expects the convention of fseek: 0 for success, -1 for failure.
    return static_cast<CFileSource*>(source)->Seek(offset, origin) ? 0 : -1;
}

long TellCallback(void* source)
{
    return static_cast<long>(static_cast<CFileSource*>(source)->Tell());
}

// "NAME=value" with the name compared without regard to case.
bool CommentValue(std::string_view comment, std::string_view name, std::string_view& value)
{
    // The size test comes first, so that looking for '=' at name.size() stays inside the comment.
    // "TITLE=" still matches and gives an empty value.
    if (comment.size() <= name.size() || comment[name.size()] != '=')
        return false;
    // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41), so the name passed in must consist of
    // upper case letters.
    for (size_t i = 0; i < name.size(); ++i)
        if ((comment[i] & ~0x20) != name[i])
            return false;
    value = comment.substr(name.size() + 1);
    return true;
}

// Whether the file is a sound Ogg stream of some other codec (Opus, FLAC ...):
// its first page is whole and its first packet is no Vorbis header.
bool IsForeignOggStream(CFileSource& source)
{
    // An Ogg page takes at most 65307 bytes, so this much data holds the whole first page.
    constexpr size_t kLookBytes = size_t{64} * 1024;
    constexpr char kVorbisHeader[] = "\x01vorbis";
    if (!source.Seek(0, SEEK_SET))
        return false;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, kLookBytes);
    const size_t got = buffer ? source.Read(buffer, kLookBytes) : 0;
    ogg_sync_wrote(&sync, long(got));
    ogg_page page;
    // 1 means a complete page right at the start. Skipped bytes give -1 and too little data gives
    // 0; in both cases the caller reports a damaged file, not an unknown format.
    const bool whole = ogg_sync_pageout(&sync, &page) == 1;
    const bool vorbis =
        whole && page.body_len >= 7 && std::memcmp(page.body, kVorbisHeader, 7) == 0;
    // The page points into the buffer owned by sync, so this has to come after the last look at
    // page.body.
    ogg_sync_clear(&sync);
    return whole && !vorbis;
}

class CVorbisDecoder final : public CDecoder
{
public:
    using CDecoder::CDecoder;
    ~CVorbisDecoder() override
    {
        // The source belongs to the base class and is still alive here. A failed ov_open_callbacks
        // cleans up by itself, so only an opened file is cleared.
        if (m_open)
            ov_clear(&m_file);
    }

    HRESULT Open();
    HRESULT Read(int16_t* pcm, size_t frames, size_t* got) override;
    HRESULT Seek(uint64_t frame) override;
    bool CanSeek() const override { return m_seekable; }
    uint64_t LengthFrames() override;
    void Describe(MediaInfo& info) override;

private:
    long NominalBitrate();

    OggVorbis_File m_file{};
    bool m_open = false;
    bool m_seekable = false;
    // Set at the end of the stream or at a change of format. Read then gives 0 frames with S_OK
    // until Seek clears it.
    bool m_ended = false;
    // Counted in frames: Read advances it and Seek sets it.
    uint64_t m_position = 0;
};

HRESULT CVorbisDecoder::Open()
{
    // The callbacks left null have a meaning: without close_func vorbisfile leaves the source to
    // this object, and without seek_func it treats the input as a stream that cannot seek.
    ov_callbacks callbacks{};
    callbacks.read_func = ReadCallback;
    // A file that is still being written is read as a stream: its end is
    // not known yet.
    m_seekable = !m_source->IsFollowing();
    if (m_seekable) {
        callbacks.seek_func = SeekCallback;
        callbacks.tell_func = TellCallback;
    }
    const int result = ov_open_callbacks(m_source.get(), &m_file, nullptr, 0, callbacks);
    // OV_ENOTVORBIS does not tell another codec from a broken file, so the first page is looked at
    // again from the start of the source.
    if (result != 0)
        return result == OV_ENOTVORBIS && IsForeignOggStream(*m_source) ? kPlayErrUnknownFormat
                                                                        : kPlayErrDamaged;
    // Set before the checks below, so that the destructor releases the vorbisfile state when one
    // of them fails.
    m_open = true;
    const vorbis_info* info = ov_info(&m_file, -1);
    if (!info || info->rate <= 0)
        return kPlayErrDamaged;
    if (info->channels < 1 || info->channels > 2)
        return kPlayErrUnknownFormat;
    m_format.sampleRate = static_cast<DWORD>(info->rate);
    m_format.channels = static_cast<WORD>(info->channels);
    if (m_seekable && ov_pcm_total(&m_file, -1) < 0)
        return kPlayErrDamaged;
    return S_OK;
}

HRESULT CVorbisDecoder::Read(int16_t* pcm, size_t frames, size_t* got)
{
    *got = 0;
    const size_t frameBytes = m_format.FrameBytes();
    char* out = reinterpret_cast<char*>(pcm);
    size_t filled = 0;
    const size_t wanted = frames * frameBytes;
    // ov_read may return less than asked for, so it is called until the buffer is full. For 1024
    // stereo frames wanted is 4096 bytes, and each call continues at out + filled.
    while (!m_ended && filled < wanted) {
        int link = 0;
        const long result = ov_read(&m_file, out + filled, static_cast<int>(wanted - filled),
                                    kOvLittleEndian, kOvWord16, kOvSigned, &link);
        if (result == OV_HOLE)
            continue; // a gap in the data: playing goes on after it
        if (result < 0)
            return kPlayErrDamaged;
        if (result == 0) {
            m_ended = true;
            break;
        }
        // link names the chained section these bytes came from. It is checked before filled grows,
        // so sound in another format is not counted although it already lies in the buffer.
        const vorbis_info* info = ov_info(&m_file, link);
        if (!info || info->channels != m_format.channels ||
            info->rate != long(m_format.sampleRate)) {
            // A chained stream that changes its format: what follows is not
            // this clip's sound any more.
            m_ended = true;
            break;
        }
        filled += static_cast<size_t>(result);
    }
    *got = filled / frameBytes;
    m_position += *got;
    return S_OK;
}

HRESULT CVorbisDecoder::Seek(uint64_t frame)
{
    if (!m_seekable)
        return kPlayErrNotSeekable;
    // A target past the end is moved to the end, since ov_pcm_seek refuses positions beyond the
    // total.
    const ogg_int64_t total = ov_pcm_total(&m_file, -1);
    if (ogg_int64_t(frame) > total)
        frame = uint64_t(total);
    if (ov_pcm_seek(&m_file, ogg_int64_t(frame)) != 0)
        return kPlayErrDamaged;
    m_position = frame;
    // Decoding may go on after a seek back from the end.
    m_ended = false;
    return S_OK;
}

long CVorbisDecoder::NominalBitrate()
{
    // ov_bitrate gives a negative code when the stream states no rate; callers get 0 for unknown.
    const long nominal = ov_bitrate(&m_file, 0);
    return nominal > 0 ? nominal : 0;
}

uint64_t CVorbisDecoder::LengthFrames()
{
    if (m_seekable) {
        const ogg_int64_t total = ov_pcm_total(&m_file, -1);
        return total > 0 ? uint64_t(total) : 0;
    }
    // Still being written: estimated from the size so far.
    const long bitrate = NominalBitrate();
    uint64_t estimate = 0;
    // Bytes to bits, bits to seconds, seconds to frames: 160000 bytes at 128000 bit/s last 10
    // seconds, which is 441000 frames at 44100 Hz. The multiplications come first to keep the
    // fraction.
    if (bitrate > 0)
        estimate = uint64_t(m_source->Size()) * 8 * m_format.sampleRate / uint64_t(bitrate);
    // The estimate can fall behind what was already decoded; the length is never given as less
    // than the position.
    return estimate > m_position ? estimate : m_position;
}

void CVorbisDecoder::Describe(MediaInfo& info)
{
    info.channels = m_format.channels;
    // The average rate is the size divided by the playing time, so it is asked for only when the
    // length is above zero.
    const bool hasLength = m_seekable && ov_pcm_total(&m_file, -1) > 0;
    const long bitrate = hasLength ? ov_bitrate(&m_file, -1) : NominalBitrate();
    info.bitRate = bitrate > 0 ? bitrate : 0;

    const vorbis_comment* comments = ov_comment(&m_file, -1);
    if (!comments)
        return;
    struct Field
    {
        std::string_view name;
        char* text;
        size_t size;
    };
    // COMMENT and DESCRIPTION share one field, so whichever comes first in the stream with a text
    // fills it.
    const Field fields[] = {
        {"TITLE", info.title, sizeof(info.title)},
        {"ARTIST", info.artist, sizeof(info.artist)},
        {"ALBUM", info.album, sizeof(info.album)},
        {"GENRE", info.genre, sizeof(info.genre)},
        {"COMMENT", info.comment, sizeof(info.comment)},
        {"DESCRIPTION", info.comment, sizeof(info.comment)},
    };
    // A field counts as free while its first character is zero, so info has to arrive with these
    // texts empty. A comment with an empty value leaves its field free for a later one.
    for (int i = 0; i < comments->comments; ++i) {
        if (!comments->user_comments[i] || comments->comment_lengths[i] < 0)
            continue;
        const std::string_view comment(comments->user_comments[i],
                                       size_t(comments->comment_lengths[i]));
        for (const Field& field : fields) {
            std::string_view value;
            // The first of several values counts.
            if (field.text[0] == '\0' && CommentValue(comment, field.name, value))
                CopyUtf8AsAnsi(field.text, field.size, value.data(), value.size());
        }
    }
}

} // namespace

HRESULT OpenVorbisDecoder(std::unique_ptr<CFileSource> source, std::unique_ptr<CDecoder>& decoder)
{
    // The source is taken over in either case: after a failed Open it goes away with the decoder
    // object, and the caller's decoder pointer is left as it was.
    auto vorbis = std::make_unique<CVorbisDecoder>(std::move(source));
    const HRESULT result = vorbis->Open();
    if (SUCCEEDED(result))
        decoder = std::move(vorbis);
    return result;
}

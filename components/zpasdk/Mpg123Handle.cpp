/*
 * Sets up mpg123 handles that deliver 16-bit samples, and copies a stream's channel count and tags
 * into a MediaInfo. Tag fields are filled only while empty, so the order of the copies decides
 * which tag wins.
 */
#include "components/zpasdk/Mpg123Handle.h"
#include "components/zpasdk/TagText.h"

#include <mutex>

namespace {

// The width of an ID3v1 text field.
constexpr size_t kId3v1TextWidth = 30;

void CopyId3v2(char* field, size_t size, const mpg123_string* text)
{
    // An empty field is known by its first byte, so the caller must have initialised the
    // structure.
    if (field[0] == '\0' && text && text->p && text->fill > 0)
        CopyUtf8AsAnsi(field, size, text->p, text->fill);
}

void CopyId3v1(char* field, size_t size, const char* text)
{
    // ID3v1 has no character set of its own: it is taken as ANSI.
    if (field[0] == '\0')
        CopyFixedAnsi(field, size, text, kId3v1TextWidth);
}

} // namespace

UniqueMpg123 NewMpg123Handle()
{
    // mpg123_init runs once per process, even when several threads ask for their first handle
    // together.
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });
    int error = MPG123_OK;
    UniqueMpg123 handle(mpg123_new(nullptr, &error));
    if (!handle)
        return handle;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // All output formats are cleared, then each supported rate is allowed in 16-bit only, because
    // the decoders read into int16_t buffers.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return handle;
}

void DescribeMpeg(mpg123_handle* handle, MediaInfo& info)
{
    mpg123_frameinfo frame{};
    if (mpg123_info(handle, &frame) == MPG123_OK)
        info.channels = frame.mode == MPG123_M_MONO ? 1 : 2;
    mpg123_id3v1* v1 = nullptr;
    mpg123_id3v2* v2 = nullptr;
    if (mpg123_id3(handle, &v1, &v2) != MPG123_OK)
        return;
    // ID3v2 goes first: its texts are not cut to 30 characters, and ID3v1 then fills only the
    // gaps.
    if (v2) {
        CopyId3v2(info.title, sizeof(info.title), v2->title);
        CopyId3v2(info.artist, sizeof(info.artist), v2->artist);
        CopyId3v2(info.album, sizeof(info.album), v2->album);
        CopyId3v2(info.comment, sizeof(info.comment), v2->comment);
        CopyId3v2(info.genre, sizeof(info.genre), v2->genre);
    }
    if (v1) {
        CopyId3v1(info.title, sizeof(info.title), v1->title);
        CopyId3v1(info.artist, sizeof(info.artist), v1->artist);
        CopyId3v1(info.album, sizeof(info.album), v1->album);
        CopyId3v1(info.comment, sizeof(info.comment), v1->comment);
    }
}

// The pieces both MP3 decoders share: the decoder handle and its tags.
#pragma once

#include <mpg123.h>

#include <memory>

#include "sdk/Playback.h"

struct Mpg123Deleter
{
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using UniqueMpg123 = std::unique_ptr<mpg123_handle, Mpg123Deleter>;

// A new decoder handle that gives 16-bit samples at the stream's own rate and
// channel count, drops the encoder's delay and padding (so lengths and
// positions are exact), and prints nothing. Null when out of memory.
UniqueMpg123 NewMpg123Handle();

// Title, artist, album, comment and genre from the ID3v2 tag, each missing
// one from the ID3v1 tag; and the channel count.
void DescribeMpeg(mpg123_handle* handle, MediaInfo& info);

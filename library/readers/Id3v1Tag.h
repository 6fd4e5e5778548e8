// The ID3v1 tag of an MP3 file: its last 128 bytes, when they begin "TAG".
#pragma once

#include "sdk/Playback.h"

#include <string>

// Fills title, artist, album, comment and the genre's name into info; false
// (info untouched) when the file has no tag or cannot be read.
bool ReadId3v1Tag(const std::string& path, MediaInfo& info);
// The same from the tag's 128 bytes.
bool ParseId3v1Tag(const unsigned char (&tag)[128], MediaInfo& info);

// Short music files made by the tests themselves: a known signal written as
// WAV, or encoded to MP3 (LAME) and Ogg Vorbis (libvorbis) with tags.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zpasdk_test {

// Interleaved 16-bit samples: two slowly gliding tones (a different one on
// each channel) and a little noise, so that every stretch of it differs
// from every other. No sample frame is silent in both channels.
std::vector<int16_t> MakeSignal(DWORD rate, int channels, double seconds, uint32_t seed = 1);

std::vector<uint8_t> WaveBytes(const std::vector<int16_t>& pcm, DWORD rate, int channels,
                               int bits = 16);

struct Mp3Options
{
    int cbrKbps = 128; // 0: variable rate
    // ID3v2 texts: Latin-1 bytes, or UTF-16 when given as wide text.
    std::string v2Title, v2Artist;
    std::wstring v2ArtistWide;
    std::string v1Title, v1Artist;
};
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, DWORD rate, int channels,
                               const Mp3Options& options = {});

// Comments are "NAME", UTF-8 value.
std::vector<uint8_t>
EncodeVorbis(const std::vector<int16_t>& pcm, DWORD rate, int channels,
             const std::vector<std::pair<std::string, std::string>>& comments = {});

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A new scratch file path for this test.
std::string ScratchFile(const std::string& name);

// Signal-to-noise ratio of the test against the reference, over their common length.
double SnrDb(const std::vector<int16_t>& reference, const std::vector<int16_t>& test);
// The largest sample difference over their common length.
int MaxDifference(const std::vector<int16_t>& reference, size_t referenceOffset,
                  const std::vector<int16_t>& test);

// The text the ANSI code page makes of a wide text (what the player should give).
std::string ToAnsi(const std::wstring& text);

} // namespace zpasdk_test

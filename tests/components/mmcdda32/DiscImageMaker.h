// Makes cue/bin images for tests: tracks of recognisable noise (every sample
// differs from its neighbours, so that a misplaced read shows), silence where
// asked, and the sheet that describes them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace testimage {

constexpr int kFrameBytes = 2352;

struct Track
{
    int frames = 0;
    int pregapFrames = 0; // silence at the start, described by INDEX 00
    bool data = false;    // MODE1/2352
    bool silent = false;  // the whole track is silence
};

// The samples of the image: a deterministic noise from a seed.
inline void FillNoise(std::vector<uint8_t>& bytes, size_t from, size_t count, uint32_t seed)
{
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[from + i] = static_cast<uint8_t>(state >> 24);
    }
}

inline std::string Msf(int frames)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", frames / 4500, frames / 75 % 60,
                  frames % 75);
    return text;
}

// Writes folder\name.bin and folder\name.cue; answers the image's bytes.
inline std::vector<uint8_t> WriteImage(const std::string& folder, const std::string& name,
                                       const std::vector<Track>& tracks, uint32_t seed = 7)
{
    size_t frames = 0;
    for (const Track& t : tracks)
        frames += static_cast<size_t>(t.pregapFrames + t.frames);
    std::vector<uint8_t> bytes(frames * kFrameBytes, 0);
    std::string cue = "FILE \"" + name + ".bin\" BINARY\r\n";
    size_t at = 0;
    int number = 1;
    for (const Track& t : tracks) {
        char line[64];
        std::snprintf(line, sizeof line, "  TRACK %02d %s\r\n", number,
                      t.data ? "MODE1/2352" : "AUDIO");
        cue += line;
        if (t.pregapFrames) {
            cue += "    INDEX 00 " + Msf(static_cast<int>(at)) + "\r\n";
            at += static_cast<size_t>(t.pregapFrames);
        }
        cue += "    INDEX 01 " + Msf(static_cast<int>(at)) + "\r\n";
        if (!t.silent)
            FillNoise(bytes, at * kFrameBytes, static_cast<size_t>(t.frames) * kFrameBytes,
                      seed + number);
        at += static_cast<size_t>(t.frames);
        ++number;
    }
    std::ofstream(folder + name + ".bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder + name + ".cue", std::ios::binary) << cue;
    return bytes;
}

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Copies a built component into folder, so that it reads the components.ini
// the test writes there.
inline bool CopyComponent(const std::string& dist, const std::string& folder, const char* file)
{
    return CopyFileA((dist + file).c_str(), (folder + file).c_str(), FALSE) != FALSE;
}

} // namespace testimage

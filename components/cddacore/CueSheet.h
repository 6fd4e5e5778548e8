// Reading a cue sheet: which sectors of the disc come from which bytes of
// which file. A sheet that cannot be read whole gives no disc at all.
#pragma once

#include "components/cddacore/DiscLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cdda {

// A run of sectors of the disc: from a file, or silence (a PREGAP or POSTGAP,
// which the sheet describes but no file holds).
struct ImageExtent
{
    LONG start = 0; // sector address
    LONG count = 0;
    int file = -1;      // index into DiscImage::files, -1 for silence
    int64_t offset = 0; // byte offset of the first sector in the file
    int sectorBytes = kCddaFrameBytes;
    bool bigEndian = false; // audio stored with the high byte first (MOTOROLA)
};

struct DiscImage
{
    DiscLayout layout;
    std::vector<std::string> files; // full paths
    std::vector<ImageExtent> extents;
};

// Size of a file in bytes, -1 when it cannot be opened. Tests give their own.
using FileSizeFn = int64_t (*)(const std::string& path);
int64_t FileSizeOnDisk(const std::string& path);

// Parses the sheet's text; relative file names are taken from folder (with a
// trailing backslash). False with a reason when anything is wrong with it.
bool ParseCueSheet(const std::string& text, const std::string& folder, FileSizeFn fileSize,
                   DiscImage& image, std::string& error);

// Reads the sheet at path and parses it.
bool LoadCueSheet(const std::string& path, DiscImage& image, std::string& error);

} // namespace cdda

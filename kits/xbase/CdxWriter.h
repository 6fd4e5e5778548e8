#pragma once

#include "kits/xbase/TagIndex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

// One tag of a compound index file as it goes to disk.
struct CdxTagImage
{
    std::string diskName;   // upper case, at most 10 characters, unique in the file
    std::string expression; // the key expression's text
    bool numeric = false;
    int keyLength = 0;
    const TagIndex* index = nullptr;
    // New record numbers by old ones, when the table was compacted on the
    // way out; empty when the numbers stand.
    const std::vector<std::uint32_t>* renumber = nullptr;
};

// Writes a compact compound index: a tag directory, then each tag's header
// and B-tree with compressed leaves. The file is written beside the target
// and renamed over it, so a reader never sees half an index.
int WriteCdx(const std::string& path, const std::vector<CdxTagImage>& tags);

// The same image in memory (for tests and for writing).
std::vector<unsigned char> BuildCdx(const std::vector<CdxTagImage>& tags);

} // namespace xbase

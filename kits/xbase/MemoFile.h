#pragma once

#include "kits/xbase/File.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// The memo file (.FPT): a 512-byte header holding the next free block and
// the block size (both big-endian), then blocks. A memo is a block run
// starting with its type and length (big-endian), then the text.
//
// A changed memo always goes to new blocks at the end: overwriting the old
// text in place could leave it half old, half new if the process dies, and
// the old text belongs to a change that was already confirmed.
class MemoFile
{
public:
    int Open(const std::string& path);
    int Create(const std::string& path);
    void Close() { m_file.Close(); }
    bool IsOpen() const { return m_file.IsOpen(); }

    // Block 0 means no memo.
    int Read(std::uint32_t block, std::string& text) const;
    int Write(std::string_view text, std::uint32_t& block);

private:
    File m_file;
    std::uint32_t m_nextFree = 0;
    std::uint32_t m_blockSize = 0;
    std::uint64_t m_size = 0;
};

} // namespace xbase

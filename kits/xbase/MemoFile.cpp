/*
 * Stores and fetches memo texts in numbered blocks of one file. Open or Create must succeed first,
 * as they set the block size, next free block and file size that Read checks against and Write
 * advances. Write returns the number of the first block, and passing that number to Read brings
 * the text back.
 */
#include "kits/xbase/MemoFile.h"

#include "kits/xbase/Status.h"

#include <vector>

namespace xbase {
namespace {

constexpr std::uint32_t kHeaderSize = 512;
constexpr std::uint32_t kDefaultBlockSize = 64;
constexpr std::uint32_t kBlockHeaderSize = 8;
constexpr std::uint32_t kTypeText = 1;
// Bounds what one memo may claim, so a damaged length cannot ask for
// gigabytes of memory.
constexpr std::uint32_t kMaxMemo = 64u << 20;

std::uint32_t ReadBig32(const unsigned char* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

void WriteBig32(unsigned char* p, std::uint32_t value)
{
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

} // namespace

int MemoFile::Open(const std::string& path)
{
    int status = m_file.Open(path, true);
    if (status != kOk)
        return status;
    unsigned char header[8];
    if (m_file.GetSize(m_size) != kOk || m_size < kHeaderSize ||
        m_file.ReadAt(0, header, sizeof header) != kOk)
        return kErrFormat;
    m_nextFree = ReadBig32(header);
    m_blockSize = static_cast<std::uint32_t>((header[6] << 8) | header[7]);
    // A zero block size would later divide by zero in Write, and a free block inside the first 512
    // bytes would let new text overwrite the header.
    if (m_blockSize == 0 || std::uint64_t(m_nextFree) * m_blockSize < kHeaderSize)
        return kErrFormat;
    return kOk;
}

int MemoFile::Create(const std::string& path)
{
    int status = m_file.CreateAlways(path);
    if (status != kOk)
        return status;
    m_blockSize = kDefaultBlockSize;
    // 512 / 64 = 8, so the first memo goes to block 8, right behind the header.
    m_nextFree = kHeaderSize / kDefaultBlockSize;
    std::vector<unsigned char> header(kHeaderSize, 0);
    WriteBig32(header.data(), m_nextFree);
    header[6] = static_cast<unsigned char>(m_blockSize >> 8);
    header[7] = static_cast<unsigned char>(m_blockSize);
    m_size = kHeaderSize;
    return m_file.WriteAt(0, header.data(), header.size());
}

int MemoFile::Read(std::uint32_t block, std::string& text) const
{
    text.clear();
    if (block == 0)
        return kOk;
    std::uint64_t at = std::uint64_t(block) * m_blockSize;
    // Rejects references into the header or beyond the end. The offset is 64-bit, so a large block
    // number times the block size cannot wrap.
    if (at < kHeaderSize || at + kBlockHeaderSize > m_size)
        return kErrFormat;
    unsigned char head[kBlockHeaderSize];
    if (m_file.ReadAt(at, head, sizeof head) != kOk)
        return kErrRead;
    std::uint32_t length = ReadBig32(head + 4);
    // The length comes from the file, so it is checked against the limit and the file's end before
    // memory is reserved for it.
    if (length > kMaxMemo || at + kBlockHeaderSize + length > m_size)
        return kErrFormat;
    text.resize(length);
    if (length > 0 && m_file.ReadAt(at + kBlockHeaderSize, text.data(), length) != kOk) {
        text.clear();
        return kErrRead;
    }
    return kOk;
}

// On failure, block stays 0 and m_nextFree is unchanged, so the next attempt writes to the same
// place. Empty text takes no space and succeeds with block 0.
int MemoFile::Write(std::string_view text, std::uint32_t& block)
{
    block = 0;
    if (text.empty())
        return kOk;
    if (text.size() > kMaxMemo)
        return kErrArgument;
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    // Rounds up, counting the 8-byte block header: with 64-byte blocks, 56 bytes of text fill one
    // block and 57 need two.
    std::uint32_t blocks = (kBlockHeaderSize + length + m_blockSize - 1) / m_blockSize;
    std::vector<unsigned char> data(std::size_t(blocks) * m_blockSize, 0);
    WriteBig32(data.data(), kTypeText);
    WriteBig32(data.data() + 4, length);
    std::copy(text.begin(), text.end(), data.begin() + kBlockHeaderSize);
    std::uint64_t at = std::uint64_t(m_nextFree) * m_blockSize;
    // Block numbers are 32-bit in the file, so the sum is checked in 64 bits before anything is
    // written.
    if (m_nextFree + std::uint64_t(blocks) > 0xFFFFFFFFu)
        return kErrWrite;
    // The text is written before the header claims it, and the header before
    // any record points at it.
    int status = m_file.WriteAt(at, data.data(), data.size());
    if (status != kOk)
        return status;
    unsigned char next[4];
    WriteBig32(next, m_nextFree + blocks);
    status = m_file.WriteAt(0, next, sizeof next);
    if (status != kOk)
        return status;
    block = m_nextFree;
    m_nextFree += blocks;
    // Only grows: the free block may lie before the end of a file that was already longer.
    if (at + data.size() > m_size)
        m_size = at + data.size();
    return kOk;
}

} // namespace xbase

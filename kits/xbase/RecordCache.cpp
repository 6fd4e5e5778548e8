/*
 * Keeps blocks of records in a hash map, with a list of block numbers ordered by last use. Each
 * map entry holds its position in that list, so marking a block used and dropping it need no
 * search, and both containers must change together. Reset has to set the record length before Put
 * stores anything.
 */
#include "kits/xbase/RecordCache.h"

#include <algorithm>
#include <cstring>

namespace xbase {

void RecordCache::Reset(std::size_t recordLength, std::size_t capacityBytes)
{
    Clear();
    m_length = std::max<std::size_t>(1, recordLength);
    m_perBlock = static_cast<std::uint32_t>(std::max<std::size_t>(1, kBlockBytes / m_length));
    // With 100-byte records a block holds 65536 / 100 = 655 of them, or 65500 bytes, and 96 MiB
    // allows 1536 blocks. Records longer than a block's target size get one block each.
    m_maxBlocks = std::max<std::size_t>(1, capacityBytes / (m_length * m_perBlock));
}

void RecordCache::Clear()
{
    m_blocks.clear();
    m_uses.clear();
}

void RecordCache::Touch(const Block& block)
{
    if (block.use != m_uses.begin())
        m_uses.splice(m_uses.begin(), m_uses, block.use);
}

const RecordCache::Block* RecordCache::Holding(std::uint32_t record) const
{
    if (record == 0 || m_blocks.empty())
        return nullptr;
    auto found = m_blocks.find(BlockOf(record));
    if (found == m_blocks.end())
        return nullptr;
    // Past the end the file had when the block was read, it holds nothing.
    return (record - 1) % m_perBlock < found->second.count ? &found->second : nullptr;
}

const char* RecordCache::RecordIn(const Block& block, std::uint32_t record) const
{
    return block.data.get() + std::size_t((record - 1) % m_perBlock) * m_length;
}

const char* RecordCache::Find(std::uint32_t record)
{
    const Block* block = Holding(record);
    if (!block)
        return nullptr;
    Touch(*block);
    return RecordIn(*block, record);
}

const char* RecordCache::Peek(std::uint32_t record) const
{
    const Block* block = Holding(record);
    return block ? RecordIn(*block, record) : nullptr;
}

// Runs before a block is added, leaving room for it, so the cache does not exceed m_maxBlocks.
void RecordCache::Evict()
{
    while (m_blocks.size() >= m_maxBlocks && !m_uses.empty()) {
        m_blocks.erase(m_uses.back());
        m_uses.pop_back();
    }
}

void RecordCache::Put(std::uint32_t block, const char* records, std::uint32_t count)
{
    if (m_length == 0 || count == 0)
        return;
    count = std::min(count, m_perBlock);
    auto found = m_blocks.find(block);
    if (found == m_blocks.end()) {
        Evict();
        Block fresh;
        // Allocated for a full block even if fewer records arrive, so a later Put for the same
        // block can bring more without reallocating.
        fresh.data.reset(new char[m_length * m_perBlock]);
        m_uses.push_front(block);
        fresh.use = m_uses.begin();
        found = m_blocks.emplace(block, std::move(fresh)).first;
    } else {
        Touch(found->second);
    }
    std::memcpy(found->second.data.get(), records, std::size_t(count) * m_length);
    found->second.count = count;
}

void RecordCache::Update(std::uint32_t record, const char* data)
{
    if (record == 0 || m_blocks.empty())
        return;
    auto found = m_blocks.find(BlockOf(record));
    if (found == m_blocks.end())
        return;
    std::uint32_t item = (record - 1) % m_perBlock;
    // A record appended behind those cached is not added here; Find keeps returning null for it
    // until the block is Put again.
    if (item < found->second.count)
        std::memcpy(found->second.data.get() + std::size_t(item) * m_length, data, m_length);
}

void RecordCache::Drop(std::uint32_t record)
{
    if (record == 0)
        return;
    auto found = m_blocks.find(BlockOf(record));
    if (found == m_blocks.end())
        return;
    // The list node goes first, because its iterator is stored in the map entry erased next.
    m_uses.erase(found->second.use);
    m_blocks.erase(found);
}

} // namespace xbase

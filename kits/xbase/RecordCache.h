#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

namespace xbase {

// Blocks of a table's stored records kept in memory, so a pass over the
// records, or a second visit to one, costs a read per block rather than one
// per record. Block n holds records n * PerBlock() + 1 onwards; the last
// block of a file may hold fewer. The least recently used blocks go first
// once the cache is full.
//
// A table holds its file open against other writers, so the table's own
// writes (Update, Drop) are all that can make a block stale.
class RecordCache
{
public:
    RecordCache() = default;
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

    // Empties the cache and sets the shape of the records it keeps.
    void Reset(std::size_t recordLength, std::size_t capacityBytes = kDefaultCapacity);
    void Clear();

    std::uint32_t PerBlock() const { return m_perBlock; }
    std::uint32_t BlockOf(std::uint32_t record) const { return (record - 1) / m_perBlock; }
    std::uint32_t FirstOf(std::uint32_t block) const { return block * m_perBlock + 1; }

    // The cached bytes of one record, or null. The pointer lasts until the
    // next call that adds a block.
    const char* Find(std::uint32_t record);
    // The same without marking the block used: safe from several threads
    // at once while nothing changes the cache.
    const char* Peek(std::uint32_t record) const;
    // The records of a whole block as read from the file: `count` of them,
    // at most PerBlock(). Replaces what the cache held for that block.
    void Put(std::uint32_t block, const char* records, std::uint32_t count);
    // A record just written: the cached copy, if any, follows it.
    void Update(std::uint32_t record, const char* data);
    // Forgets the block that holds the record, so it is read again.
    void Drop(std::uint32_t record);

    std::size_t BlockCount() const { return m_blocks.size(); }
    std::size_t MaxBlocks() const { return m_maxBlocks; }

    static constexpr std::size_t kBlockBytes = 64u << 10;
    static constexpr std::size_t kDefaultCapacity = (sizeof(void*) >= 8 ? 96u : 24u) << 20;

private:
    struct Block
    {
        std::unique_ptr<char[]> data;
        std::uint32_t count = 0;
        std::list<std::uint32_t>::iterator use;
    };
    void Touch(const Block& block);
    // The block that holds the record, or null.
    const Block* Holding(std::uint32_t record) const;
    const char* RecordIn(const Block& block, std::uint32_t record) const;
    void Evict();

    std::size_t m_length = 0;
    std::uint32_t m_perBlock = 1;
    std::size_t m_maxBlocks = 0;
    std::unordered_map<std::uint32_t, Block> m_blocks;
    std::list<std::uint32_t> m_uses; // most recent first
};

} // namespace xbase

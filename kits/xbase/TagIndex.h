#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

// The entries of one order in memory, sorted by key and then record number:
// a list of sorted chunks, so an insert or erase moves at most one chunk's
// entries whatever the size of the table.
class TagIndex
{
public:
    // One key and its record in 16 bytes: keys of up to 8 bytes (every
    // numeric key) live inside, longer ones in a block of their own. Entries
    // copy as plain bytes, so the chunks move them with memmove; the index
    // that holds an entry owns its block and frees it.
    struct Entry
    {
        static Entry Make(std::string_view key, std::uint32_t record);
        void Release();
        std::string_view Key() const { return {IsInline() ? m_inline : m_heap, m_length}; }
        std::uint32_t Record() const { return m_record; }

        static constexpr std::uint32_t kInline = sizeof(char*);
        bool IsInline() const { return m_length <= kInline; }
        union
        {
            char m_inline[kInline];
            char* m_heap;
        };
        std::uint32_t m_length;
        std::uint32_t m_record;
    };
    // Frees the blocks of entries that never went into an index.
    static void Release(std::vector<Entry>& entries);

    TagIndex() = default;
    ~TagIndex() { Clear(); }
    TagIndex(const TagIndex&) = delete;
    TagIndex& operator=(const TagIndex&) = delete;

    struct Position
    {
        std::size_t chunk = 0;
        std::size_t item = 0;
    };

    void Clear();
    // Takes entries in any order.
    void Load(std::vector<Entry>&& entries);
    // Takes entries that Sort put in order.
    void LoadSorted(std::vector<Entry>&& sorted);
    static void Sort(std::vector<Entry>& entries);
    // Adds entries in any order: a few one by one, many by one merge.
    void Merge(std::vector<Entry>&& entries);
    void Insert(std::string_view key, std::uint32_t record);
    bool Erase(std::string_view key, std::uint32_t record);
    // Takes out every entry whose record is set in gone (by record number).
    void EraseHidden(const std::vector<bool>& gone);

    std::size_t Size() const { return m_size; }
    bool IsEnd(Position at) const { return at.chunk >= m_chunks.size(); }
    Position End() const { return Position{m_chunks.size(), 0}; }
    Position Begin() const { return Position{0, 0}; }
    Position Last() const;
    const Entry& At(Position at) const { return m_chunks[at.chunk][at.item]; }
    Position Next(Position at) const;
    // End() when there is no previous entry.
    Position Previous(Position at) const;

    // The first entry not less than (key, record).
    Position LowerBound(std::string_view key, std::uint32_t record) const;
    // The first entry whose key, padded with blanks, starts with at least prefix.
    Position LowerBoundPrefix(std::string_view prefix) const;

    // Calls visit(entry) for every entry in order.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const auto& chunk : m_chunks)
            for (const Entry& entry : chunk)
                visit(entry);
    }

private:
    template <typename Less> Position Find(Less less) const;
    void InsertEntry(Entry entry);
    void Rebuild(std::vector<Entry>&& sorted);
    void Split(std::size_t chunk);

    std::vector<std::vector<Entry>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace xbase

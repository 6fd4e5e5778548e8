/*
 * Keeps one order's entries in sorted chunks and finds a place by two binary searches, first for
 * the chunk and then inside it. Single changes shift entries within one chunk, while loads and
 * large merges cut all chunks anew. Copying an entry copies only the pointer to a long key, so
 * vectors are cleared without Release wherever their entries have passed to another holder. No
 * chunk may stay empty, because Find and Last read the last entry of a chunk unchecked. A Position
 * holds only until the next change.
 */
#include "kits/xbase/TagIndex.h"

#include "kits/xbase/Key.h"

#include <algorithm>
#include <cstring>

namespace xbase {
namespace {

constexpr std::size_t kChunkMax = 256;
constexpr std::size_t kChunkLoad = 192; // leaves room to grow after a load

// Fewer waiting entries than this go in one by one.
constexpr std::size_t kMergeThreshold = 64;

// Ties on the key are settled by record number, so (A,2) comes before (A,7) and Erase can find one
// exact entry among equal keys.
bool EntryOrder(const TagIndex::Entry& a, const TagIndex::Entry& b)
{
    int order = CompareKeys(a.Key(), b.Key());
    return order < 0 || (order == 0 && a.Record() < b.Record());
}

bool EntryLess(const TagIndex::Entry& a, std::string_view key, std::uint32_t record)
{
    int order = CompareKeys(a.Key(), key);
    return order < 0 || (order == 0 && a.Record() < record);
}

} // namespace

// The index's own key storage.
TagIndex::Entry TagIndex::Entry::Make(std::string_view key, std::uint32_t record)
{
    Entry entry;
    // The length has to be set first, as IsInline decides by it where the key goes.
    entry.m_length = static_cast<std::uint32_t>(key.size());
    entry.m_record = record;
    char* to = entry.m_inline;
    if (!entry.IsInline()) {
        entry.m_heap = new char[key.size()];
        to = entry.m_heap;
    }
    std::memcpy(to, key.data(), key.size());
    return entry;
}

void TagIndex::Entry::Release()
{
    if (!IsInline())
        delete[] m_heap;
    // Length 0 counts as inline, so a second Release of this same entry frees nothing.
    m_length = 0;
}

void TagIndex::Release(std::vector<Entry>& entries)
{
    for (Entry& entry : entries)
        entry.Release();
    entries.clear();
}

void TagIndex::Clear()
{
    for (auto& chunk : m_chunks)
        Release(chunk);
    m_chunks.clear();
    m_size = 0;
}

void TagIndex::Load(std::vector<Entry>&& entries)
{
    Sort(entries);
    LoadSorted(std::move(entries));
}

void TagIndex::Sort(std::vector<Entry>& entries)
{
    std::sort(entries.begin(), entries.end(), EntryOrder);
}

void TagIndex::LoadSorted(std::vector<Entry>&& sorted)
{
    // Rebuild drops the old chunks without freeing their key blocks, so they are freed here. Merge
    // must not do this, since its merged list still uses those blocks.
    Clear();
    Rebuild(std::move(sorted));
}

// Cuts sorted entries into chunks; the index takes over their blocks.
void TagIndex::Rebuild(std::vector<Entry>&& sorted)
{
    m_chunks.clear();
    m_size = sorted.size();
    // 500 entries give chunks of 192, 192 and 116.
    for (std::size_t at = 0; at < sorted.size(); at += kChunkLoad) {
        std::size_t end = std::min(sorted.size(), at + kChunkLoad);
        std::vector<Entry> chunk;
        // One more than the maximum, because InsertEntry adds the entry before it splits the
        // chunk.
        chunk.reserve(kChunkMax + 1);
        chunk.insert(chunk.end(), sorted.begin() + static_cast<std::ptrdiff_t>(at),
                     sorted.begin() + static_cast<std::ptrdiff_t>(end));
        m_chunks.push_back(std::move(chunk));
    }
    sorted.clear();
}

void TagIndex::Merge(std::vector<Entry>&& entries)
{
    if (entries.size() < kMergeThreshold) {
        for (const Entry& entry : entries)
            InsertEntry(entry);
        entries.clear();
        return;
    }
    std::sort(entries.begin(), entries.end(), EntryOrder);
    std::vector<Entry> all;
    all.reserve(m_size + entries.size());
    // The chunks joined in sequence are already sorted, so only the new entries need sorting
    // before the two runs are merged.
    for (const auto& chunk : m_chunks)
        all.insert(all.end(), chunk.begin(), chunk.end());
    std::size_t middle = all.size();
    all.insert(all.end(), entries.begin(), entries.end());
    std::inplace_merge(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(middle), all.end(),
                       EntryOrder);
    entries.clear();
    Rebuild(std::move(all));
}

// `less` has to be true for a leading run of the entries and false for all after it; both searches
// depend on that.
template <typename Less> TagIndex::Position TagIndex::Find(Less less) const
{
    // The first chunk whose last entry is not less than the target.
    auto chunk = std::partition_point(m_chunks.begin(), m_chunks.end(),
                                      [&](const std::vector<Entry>& c) { return less(c.back()); });
    if (chunk == m_chunks.end())
        return End();
    // The chunk's last entry is not less than the target, so this search stops on a real entry and
    // never at the chunk's end.
    auto item = std::partition_point(chunk->begin(), chunk->end(), less);
    return Position{static_cast<std::size_t>(chunk - m_chunks.begin()),
                    static_cast<std::size_t>(item - chunk->begin())};
}

TagIndex::Position TagIndex::LowerBound(std::string_view key, std::uint32_t record) const
{
    return Find([&](const Entry& entry) { return EntryLess(entry, key, record); });
}

TagIndex::Position TagIndex::LowerBoundPrefix(std::string_view prefix) const
{
    return Find([&](const Entry& entry) { return ComparePrefix(entry.Key(), prefix) < 0; });
}

void TagIndex::Insert(std::string_view key, std::uint32_t record)
{
    InsertEntry(Entry::Make(key, record));
}

void TagIndex::InsertEntry(Entry entry)
{
    ++m_size;
    if (m_chunks.empty()) {
        m_chunks.emplace_back();
        m_chunks.back().push_back(entry);
        return;
    }
    Position at = LowerBound(entry.Key(), entry.Record());
    // An entry greater than all others has no chunk to go before, so it joins the end of the last
    // one.
    if (IsEnd(at))
        at = Position{m_chunks.size() - 1, m_chunks.back().size()};
    auto& chunk = m_chunks[at.chunk];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(at.item), entry);
    if (chunk.size() > kChunkMax)
        Split(at.chunk);
}

void TagIndex::Split(std::size_t index)
{
    std::vector<Entry>& chunk = m_chunks[index];
    std::size_t half = chunk.size() / 2;
    std::vector<Entry> upper;
    upper.reserve(chunk.size() - half);
    upper.insert(upper.end(), chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(half), chunk.end());
    // This may move the chunks in memory and leave the reference `chunk` dangling, so both halves
    // are finished first. A chunk of 257 keeps 128 entries and passes on 129.
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
}

bool TagIndex::Erase(std::string_view key, std::uint32_t record)
{
    Position at = LowerBound(key, record);
    if (IsEnd(at))
        return false;
    auto& chunk = m_chunks[at.chunk];
    // The bound may be a later entry when the wanted one is absent, so both parts are checked
    // before anything is freed.
    if (chunk[at.item].Record() != record || CompareKeys(chunk[at.item].Key(), key) != 0)
        return false;
    chunk[at.item].Release();
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(at.item));
    if (chunk.empty())
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(at.chunk));
    --m_size;
    return true;
}

void TagIndex::EraseHidden(const std::vector<bool>& gone)
{
    for (auto& chunk : m_chunks) {
        // remove_if tests each entry exactly once, so each block is freed once. What it leaves
        // behind `kept` is plain bytes, and erasing that frees no keys.
        auto kept = std::remove_if(chunk.begin(), chunk.end(), [&](Entry& entry) {
            if (entry.Record() >= gone.size() || !gone[entry.Record()])
                return false;
            entry.Release();
            return true;
        });
        m_size -= static_cast<std::size_t>(chunk.end() - kept);
        chunk.erase(kept, chunk.end());
    }
    m_chunks.erase(std::remove_if(m_chunks.begin(), m_chunks.end(),
                                  [](const std::vector<Entry>& chunk) { return chunk.empty(); }),
                   m_chunks.end());
}

TagIndex::Position TagIndex::Last() const
{
    if (m_chunks.empty())
        return End();
    return Position{m_chunks.size() - 1, m_chunks.back().size() - 1};
}

TagIndex::Position TagIndex::Next(Position at) const
{
    if (IsEnd(at))
        return at;
    if (++at.item < m_chunks[at.chunk].size())
        return at;
    // After the last chunk this equals End().
    return Position{at.chunk + 1, 0};
}

TagIndex::Position TagIndex::Previous(Position at) const
{
    if (IsEnd(at))
        return Last();
    if (at.item > 0)
        return Position{at.chunk, at.item - 1};
    // Stepping back from the first entry gives End(), and from End() the last entry, so a backward
    // walk has to test IsEnd after each step.
    if (at.chunk == 0)
        return End();
    return Position{at.chunk - 1, m_chunks[at.chunk - 1].size() - 1};
}

} // namespace xbase

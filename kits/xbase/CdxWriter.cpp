#include "kits/xbase/CdxWriter.h"

#include "kits/xbase/File.h"
#include "kits/xbase/Status.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace xbase {
namespace {

constexpr std::size_t kPage = 512;
constexpr std::size_t kHeaderPages = 2; // a header and its expression pool
constexpr std::size_t kLeafHeader = 24;
constexpr std::size_t kInteriorHeader = 12;
constexpr std::size_t kLeafSpace = kPage - kLeafHeader;
constexpr std::size_t kInteriorSpace = kPage - kInteriorHeader;
constexpr std::uint16_t kAttrInterior = 0;
constexpr std::uint16_t kAttrRoot = 1;
constexpr std::uint16_t kAttrLeaf = 2;
constexpr std::uint32_t kNoSibling = 0xFFFFFFFFu;
constexpr unsigned char kOptionsCompact = 0x20;
constexpr unsigned char kOptionsCompound = 0x40;
constexpr unsigned char kOptionsDirectory = 0x80;
constexpr unsigned char kSignature = 1;
constexpr int kDirectoryKeyLength = 10;
constexpr std::size_t kExpressionPool = 512;
constexpr std::size_t kOffsetSortOrder = 502;
constexpr std::size_t kOffsetTotalPool = 504;
constexpr std::size_t kOffsetForPool = 506;
constexpr std::size_t kOffsetKeyPool = 510;

struct KeyRef
{
    std::string key; // full length, padded
    std::uint32_t record;
};

void Put16(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutBig32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * (3 - i)));
}

int BitsFor(std::uint64_t value)
{
    int bits = 1;
    while (bits < 32 && (value >> bits) != 0)
        ++bits;
    return bits;
}

class Pages
{
public:
    std::uint32_t Allocate(std::size_t count)
    {
        std::size_t at = m_bytes.size();
        m_bytes.resize(at + count * kPage, 0);
        return static_cast<std::uint32_t>(at);
    }
    unsigned char* At(std::uint32_t offset) { return m_bytes.data() + offset; }
    std::vector<unsigned char>& Bytes() { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

struct LeafLayout
{
    int recordBits;
    int countBits; // for both the duplicate and the trailing count
    int bytes;
};

LeafLayout MakeLeafLayout(int keyLength, std::uint32_t maxRecord)
{
    LeafLayout layout;
    layout.countBits = BitsFor(static_cast<std::uint64_t>(keyLength));
    int total = BitsFor(maxRecord) + 2 * layout.countBits;
    layout.bytes = (total + 7) / 8;
    layout.recordBits = layout.bytes * 8 - 2 * layout.countBits;
    return layout;
}

std::size_t TrailingPad(const std::string& key, char pad)
{
    std::size_t n = 0;
    while (n < key.size() && key[key.size() - 1 - n] == pad)
        ++n;
    return n;
}

struct NodeRef
{
    std::uint32_t offset;
    const KeyRef* last;
};

class TreeBuilder
{
public:
    TreeBuilder(Pages& pages, int keyLength, char pad, std::uint32_t maxRecord)
        : m_pages(pages), m_keyLength(static_cast<std::size_t>(keyLength)), m_pad(pad),
          m_leaf(MakeLeafLayout(keyLength, maxRecord))
    {}

    std::uint32_t Build(const std::vector<KeyRef>& keys)
    {
        std::vector<NodeRef> level = BuildLeaves(keys);
        while (level.size() > 1)
            level = BuildInterior(level);
        unsigned char* root = m_pages.At(level[0].offset);
        Put16(root, (root[0] | (root[1] << 8)) | kAttrRoot);
        return level[0].offset;
    }

private:
    // Entries of each leaf, chosen greedily so each leaf is as full as the
    // compression allows.
    std::vector<NodeRef> BuildLeaves(const std::vector<KeyRef>& keys)
    {
        std::vector<std::pair<std::size_t, std::size_t>> runs; // [first, end)
        std::size_t used = 0;
        std::size_t first = 0;
        std::size_t previousTrail = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::size_t cost = Cost(keys, i, i == first, previousTrail);
            if (used + cost > kLeafSpace && i > first) {
                runs.emplace_back(first, i);
                first = i;
                used = 0;
                cost = Cost(keys, i, true, 0);
            }
            used += cost;
            previousTrail = TrailingPad(keys[i].key, m_pad);
        }
        if (first < keys.size() || runs.empty())
            runs.emplace_back(first, keys.size());

        std::vector<NodeRef> nodes;
        for (std::size_t n = 0; n < runs.size(); ++n)
            nodes.push_back(NodeRef{m_pages.Allocate(1), nullptr});
        for (std::size_t n = 0; n < runs.size(); ++n) {
            WriteLeaf(nodes[n].offset, keys, runs[n].first, runs[n].second,
                      n > 0 ? nodes[n - 1].offset : kNoSibling,
                      n + 1 < nodes.size() ? nodes[n + 1].offset : kNoSibling);
            nodes[n].last = runs[n].second > runs[n].first ? &keys[runs[n].second - 1] : nullptr;
        }
        return nodes;
    }

    std::size_t Duplicate(const KeyRef& key, const KeyRef* previous, std::size_t trail,
                          std::size_t previousTrail) const
    {
        if (!previous)
            return 0;
        std::size_t limit = std::min(m_keyLength - trail, m_keyLength - previousTrail);
        std::size_t n = 0;
        while (n < limit && key.key[n] == previous->key[n])
            ++n;
        return n;
    }

    std::size_t Cost(const std::vector<KeyRef>& keys, std::size_t i, bool first,
                     std::size_t previousTrail) const
    {
        std::size_t trail = TrailingPad(keys[i].key, m_pad);
        std::size_t dup = Duplicate(keys[i], first ? nullptr : &keys[i - 1], trail, previousTrail);
        return static_cast<std::size_t>(m_leaf.bytes) + (m_keyLength - dup - trail);
    }

    void WriteLeaf(std::uint32_t offset, const std::vector<KeyRef>& keys, std::size_t first,
                   std::size_t end, std::uint32_t left, std::uint32_t right)
    {
        unsigned char* page = m_pages.At(offset);
        Put16(page, kAttrLeaf);
        Put16(page + 2, static_cast<std::uint32_t>(end - first));
        Put32(page + 4, left);
        Put32(page + 8, right);
        std::uint64_t recordMask = (std::uint64_t(1) << m_leaf.recordBits) - 1;
        std::uint32_t countMask = (1u << m_leaf.countBits) - 1;
        Put32(page + 14, static_cast<std::uint32_t>(recordMask));
        page[18] = static_cast<unsigned char>(countMask);
        page[19] = static_cast<unsigned char>(countMask);
        page[20] = static_cast<unsigned char>(m_leaf.recordBits);
        page[21] = static_cast<unsigned char>(m_leaf.countBits);
        page[22] = static_cast<unsigned char>(m_leaf.countBits);
        page[23] = static_cast<unsigned char>(m_leaf.bytes);

        std::size_t info = kLeafHeader;
        std::size_t data = kPage;
        std::size_t previousTrail = 0;
        for (std::size_t i = first; i < end; ++i) {
            const KeyRef& key = keys[i];
            std::size_t trail = TrailingPad(key.key, m_pad);
            std::size_t dup =
                Duplicate(key, i == first ? nullptr : &keys[i - 1], trail, previousTrail);
            std::size_t stored = m_keyLength - dup - trail;
            std::uint64_t packed = (key.record & recordMask) |
                                   (std::uint64_t(dup) << m_leaf.recordBits) |
                                   (std::uint64_t(trail) << (m_leaf.recordBits + m_leaf.countBits));
            for (int b = 0; b < m_leaf.bytes; ++b)
                page[info + b] = static_cast<unsigned char>(packed >> (8 * b));
            info += m_leaf.bytes;
            data -= stored;
            std::memcpy(page + data, key.key.data() + dup, stored);
            previousTrail = trail;
        }
        Put16(page + 12, static_cast<std::uint32_t>(data - info));
    }

    std::vector<NodeRef> BuildInterior(const std::vector<NodeRef>& children)
    {
        std::size_t perNode = kInteriorSpace / (m_keyLength + 8);
        std::size_t count = (children.size() + perNode - 1) / perNode;
        // Spread the children evenly, so no node is left nearly empty.
        std::vector<NodeRef> nodes;
        for (std::size_t n = 0; n < count; ++n)
            nodes.push_back(NodeRef{m_pages.Allocate(1), nullptr});
        std::size_t at = 0;
        for (std::size_t n = 0; n < count; ++n) {
            std::size_t take = (children.size() - at) / (count - n);
            unsigned char* page = m_pages.At(nodes[n].offset);
            Put16(page, kAttrInterior);
            Put16(page + 2, static_cast<std::uint32_t>(take));
            Put32(page + 4, n > 0 ? nodes[n - 1].offset : kNoSibling);
            Put32(page + 8, n + 1 < count ? nodes[n + 1].offset : kNoSibling);
            unsigned char* entry = page + kInteriorHeader;
            for (std::size_t i = 0; i < take; ++i) {
                const NodeRef& child = children[at + i];
                std::memcpy(entry, child.last->key.data(), m_keyLength);
                PutBig32(entry + m_keyLength, child.last->record);
                PutBig32(entry + m_keyLength + 4, child.offset);
                entry += m_keyLength + 8;
            }
            nodes[n].last = children[at + take - 1].last;
            at += take;
        }
        return nodes;
    }

    Pages& m_pages;
    std::size_t m_keyLength;
    char m_pad;
    LeafLayout m_leaf;
};

void WriteHeader(Pages& pages, std::uint32_t at, std::uint32_t root, int keyLength,
                 unsigned char options, const std::string& expression)
{
    unsigned char* header = pages.At(at);
    Put32(header, root);
    Put32(header + 4, 0);    // no free pages
    PutBig32(header + 8, 1); // change counter
    Put16(header + 12, static_cast<std::uint32_t>(keyLength));
    header[14] = options;
    header[15] = kSignature;
    Put16(header + kOffsetSortOrder, 0);
    std::size_t keyPool = std::min(expression.size(), kExpressionPool - 2) + 1;
    std::size_t forPool = 1;
    Put16(header + kOffsetTotalPool, static_cast<std::uint32_t>(keyPool + forPool));
    Put16(header + kOffsetForPool, static_cast<std::uint32_t>(forPool));
    Put16(header + kOffsetKeyPool, static_cast<std::uint32_t>(keyPool));
    std::memcpy(header + kPage, expression.data(), keyPool - 1);
}

std::vector<KeyRef> TagKeys(const CdxTagImage& tag, std::uint32_t& maxRecord)
{
    std::vector<KeyRef> keys;
    keys.reserve(tag.index ? tag.index->Size() : 0);
    maxRecord = 0;
    if (!tag.index)
        return keys;
    char pad = tag.numeric ? '\0' : ' ';
    tag.index->ForEach([&](const TagIndex::Entry& entry) {
        std::uint32_t record = entry.Record();
        if (tag.renumber) {
            if (record >= tag.renumber->size() || (*tag.renumber)[record] == 0)
                return;
            record = (*tag.renumber)[record];
        }
        std::string key(entry.Key());
        key.resize(static_cast<std::size_t>(tag.keyLength), pad);
        keys.push_back(KeyRef{std::move(key), record});
        maxRecord = std::max(maxRecord, record);
    });
    return keys;
}

} // namespace

std::vector<unsigned char> BuildCdx(const std::vector<CdxTagImage>& tags)
{
    Pages pages;
    std::uint32_t directory = pages.Allocate(kHeaderPages);
    std::vector<KeyRef> names;
    std::uint32_t maxOffset = 0;
    for (const CdxTagImage& tag : tags) {
        std::uint32_t header = pages.Allocate(kHeaderPages);
        std::uint32_t maxRecord = 0;
        std::vector<KeyRef> keys = TagKeys(tag, maxRecord);
        TreeBuilder builder(pages, tag.keyLength, tag.numeric ? '\0' : ' ', maxRecord);
        std::uint32_t root = builder.Build(keys);
        WriteHeader(pages, header, root, tag.keyLength, kOptionsCompact | kOptionsCompound,
                    tag.expression);
        std::string name = tag.diskName;
        name.resize(kDirectoryKeyLength, ' ');
        names.push_back(KeyRef{std::move(name), header});
        maxOffset = std::max(maxOffset, header);
    }
    std::sort(names.begin(), names.end(),
              [](const KeyRef& a, const KeyRef& b) { return a.key < b.key; });
    TreeBuilder builder(pages, kDirectoryKeyLength, ' ', maxOffset);
    std::uint32_t root = builder.Build(names);
    WriteHeader(pages, directory, root, kDirectoryKeyLength,
                kOptionsCompact | kOptionsCompound | kOptionsDirectory, std::string());
    return std::move(pages.Bytes());
}

int WriteCdx(const std::string& path, const std::vector<CdxTagImage>& tags)
{
    std::vector<unsigned char> image = BuildCdx(tags);
    std::string scratch = path + ".tmp";
    File file;
    int status = file.CreateAlways(scratch);
    if (status == kOk)
        status = file.WriteAt(0, image.data(), image.size());
    file.Close();
    if (status == kOk)
        status = ReplaceFile(scratch, path);
    if (status != kOk)
        DeleteFileA(scratch.c_str());
    return status == kOk ? kOk : kErrWrite;
}

} // namespace xbase

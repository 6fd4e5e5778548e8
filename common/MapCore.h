// The chained hash table shared by CHashMap, CLongMap and CStringMap: a fixed
// number of buckets, and nodes carved from blocks that are freed only all
// together. Not locked: one thread at a time.
#pragma once

#include <windows.h>

#include <cstddef>
#include <new>
#include <utility>

// A position of a map iteration: kMapStartPosition stands for the first
// pair, 0 for none, anything else is a node.
using MapPosition = UINT_PTR;
inline constexpr MapPosition kMapStartPosition = static_cast<MapPosition>(-1);
inline constexpr MapPosition kMapEndPosition = 0;

inline constexpr unsigned kMapBucketCount = 17;
inline constexpr int kMapDefaultBlockSize = 10;

template <class Key, class Value> class CMapCore
{
public:
    CMapCore(const CMapCore&) = delete;
    CMapCore& operator=(const CMapCore&) = delete;

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // kMapStartPosition while the map holds pairs, else 0.
    MapPosition GetStartPosition() const
    {
        return m_count > 0 ? kMapStartPosition : kMapEndPosition;
    }

protected:
    struct Node
    {
        Node* next;
        unsigned bucket;
        Key key;
        Value value;
    };

    explicit CMapCore(int blockSize) : m_blockSize(blockSize > 0 ? blockSize : 1) {}
    ~CMapCore() { FreeAll(); }

    template <class Equal> Node* FindNode(unsigned bucket, Equal equal) const
    {
        if (!m_buckets)
            return nullptr;
        for (Node* node = m_buckets[bucket]; node; node = node->next)
            if (equal(node->key))
                return node;
        return nullptr;
    }

    // A cleared node linked at the front of the bucket; null when out of memory.
    Node* InsertNode(unsigned bucket)
    {
        if (!m_buckets) {
            m_buckets = new (std::nothrow) Node*[kMapBucketCount]();
            if (!m_buckets)
                return nullptr;
        }
        if (!m_free && !AddBlock())
            return nullptr;
        Node* node = m_free;
        m_free = node->next;
        node->key = Key();
        node->value = Value();
        node->bucket = bucket;
        node->next = m_buckets[bucket];
        m_buckets[bucket] = node;
        ++m_count;
        return node;
    }

    // Unlinks the first node of the bucket that matches; returns the position
    // of the pair that follows it in iteration order (0 when none, or when
    // no node matched). found tells whether one was removed.
    template <class Equal> MapPosition RemoveNode(unsigned bucket, Equal equal, bool& found)
    {
        found = false;
        if (!m_buckets)
            return kMapEndPosition;
        for (Node** link = &m_buckets[bucket]; *link; link = &(*link)->next) {
            Node* node = *link;
            if (!equal(node->key))
                continue;
            *link = node->next;
            const MapPosition following =
                node->next ? reinterpret_cast<MapPosition>(node->next) : FirstFrom(bucket + 1);
            node->key = Key(); // gives back what a string key holds
            node->value = Value();
            node->next = m_free;
            m_free = node;
            --m_count;
            found = true;
            return following;
        }
        return kMapEndPosition;
    }

    // The node at the position; the position moves to the next pair. The
    // caller never passes 0.
    Node* NextNode(MapPosition& position) const
    {
        Node* node = position == kMapStartPosition ? reinterpret_cast<Node*>(FirstFrom(0))
                                                   : reinterpret_cast<Node*>(position);
        position =
            node->next ? reinterpret_cast<MapPosition>(node->next) : FirstFrom(node->bucket + 1);
        return node;
    }

    void FreeAll()
    {
        while (m_blocks) {
            Block* block = m_blocks;
            m_blocks = block->next;
            Node* nodes = block->Nodes();
            for (int i = 0; i < block->count; ++i)
                nodes[i].~Node();
            ::operator delete(block);
        }
        delete[] m_buckets;
        m_buckets = nullptr;
        m_free = nullptr;
        m_count = 0;
    }

private:
    // A block header followed by its nodes.
    struct Block
    {
        Block* next;
        int count;
        Node* Nodes()
        {
            return reinterpret_cast<Node*>(reinterpret_cast<char*>(this) + kNodesOffset);
        }
    };
    static constexpr size_t kNodesOffset =
        (sizeof(Block) + alignof(Node) - 1) / alignof(Node) * alignof(Node);

    MapPosition FirstFrom(unsigned bucket) const
    {
        for (; bucket < kMapBucketCount; ++bucket)
            if (m_buckets[bucket])
                return reinterpret_cast<MapPosition>(m_buckets[bucket]);
        return kMapEndPosition;
    }

    bool AddBlock()
    {
        void* memory = ::operator new(
            kNodesOffset + sizeof(Node) * static_cast<size_t>(m_blockSize), std::nothrow);
        if (!memory)
            return false;
        Block* block = static_cast<Block*>(memory);
        block->next = m_blocks;
        block->count = m_blockSize;
        m_blocks = block;
        Node* nodes = block->Nodes();
        // Pushed from the last to the first, so the first node is handed out first.
        for (int i = m_blockSize - 1; i >= 0; --i) {
            Node* node = new (&nodes[i]) Node{m_free, 0, Key(), Value()};
            m_free = node;
        }
        return m_free != nullptr;
    }

    Node** m_buckets = nullptr;
    int m_count = 0;
    Node* m_free = nullptr;
    Block* m_blocks = nullptr;
    int m_blockSize;
};

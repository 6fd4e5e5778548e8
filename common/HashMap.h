// CHashMap: a chained hash map from pointer-sized words to pointer-sized
// words, with overridable hash and key comparison. Iteration runs bucket by
// bucket, and within a bucket the newest pair first.
#pragma once

#include "common/MapCore.h"

class CHashMap : public CMapCore<UINT_PTR, UINT_PTR>
{
public:
    explicit CHashMap(int blockSize = kMapDefaultBlockSize) : CMapCore(blockSize) {}
    virtual ~CHashMap() = default;

    // Default: the key shifted right by 4 (pointers to heap blocks differ
    // little in their low bits).
    virtual UINT_PTR Hash(UINT_PTR key) const { return key >> 4; }
    // 0 when the keys are equal. Default: node key minus key.
    virtual INT_PTR Compare(UINT_PTR nodeKey, UINT_PTR key) const
    {
        return static_cast<INT_PTR>(nodeKey - key);
    }

    // Overwrites the value of an existing key, else adds the pair. False
    // only when out of memory.
    bool SetAt(UINT_PTR key, UINT_PTR value);
    bool Lookup(UINT_PTR key, UINT_PTR& value) const;
    // True when a pair was removed.
    bool RemoveKey(UINT_PTR key);
    // Removes the pair and returns the position of the pair that followed
    // it (0 when none or when the key is missing), so that a caller that
    // iterates can remove the current pair and go on.
    MapPosition RemoveKeyAndGetNext(UINT_PTR key);
    void RemoveAll() { FreeAll(); }

    // The pair at the position; the position moves to the next pair or 0.
    // The caller passes only GetStartPosition() or a previous result, never 0.
    void GetNextAssoc(MapPosition& position, UINT_PTR& key, UINT_PTR& value) const;

    class Iterator;
    Iterator Begin() const;

private:
    unsigned BucketOf(UINT_PTR key) const
    {
        return static_cast<unsigned>(Hash(key) % kMapBucketCount);
    }
};

// Walks a CHashMap: for (auto it = map.Begin(); it; it.Next()) ...
class CHashMap::Iterator
{
public:
    Iterator(const CHashMap& map, MapPosition start) : m_map(&map), m_current(start), m_next(start)
    {
        if (m_next)
            Fetch();
    }

    explicit operator bool() const { return m_current != kMapEndPosition; }
    void Next()
    {
        m_current = m_next;
        if (m_current)
            Fetch();
    }
    UINT_PTR GetKey() const { return m_key; }
    UINT_PTR GetValue() const { return m_value; }
    MapPosition GetPosition() const { return m_current; }

    // Removes the current pair from the map; Next then goes on with the pair
    // that followed it.
    void RemoveCurrent(CHashMap& map) { m_next = map.RemoveKeyAndGetNext(m_key); }

private:
    void Fetch() { m_map->GetNextAssoc(m_next, m_key, m_value); }

    const CHashMap* m_map;
    MapPosition m_current;
    MapPosition m_next;
    UINT_PTR m_value = 0;
    UINT_PTR m_key = 0;
};

using CHashMapIterator = CHashMap::Iterator;

inline CHashMap::Iterator CHashMap::Begin() const
{
    return Iterator(*this, GetStartPosition());
}

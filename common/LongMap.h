// CLongMap: a chained hash map from 32-bit keys to 32-bit values; the bucket
// of a key is the key modulo the bucket count.
#pragma once

#include "common/MapCore.h"

class CLongMap : public CMapCore<LONG, LONG>
{
public:
    explicit CLongMap(int blockSize = kMapDefaultBlockSize) : CMapCore(blockSize) {}

    // The value of the key; a missing key is added with the value 0.
    // Throws std::bad_alloc when out of memory, as the standard containers do.
    LONG& operator[](LONG key);
    bool Lookup(LONG key, LONG& value) const;
    bool RemoveKey(LONG key);
    void RemoveAll() { FreeAll(); }

    void GetNextAssoc(MapPosition& position, LONG& key, LONG& value) const;

private:
    static unsigned BucketOf(LONG key) { return static_cast<DWORD>(key) % kMapBucketCount; }
};

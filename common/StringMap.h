// CStringMap: a chained hash map from case-sensitive texts to strings.
#pragma once

#include "common/DynString.h"
#include "common/MapCore.h"

class CStringMap : public CMapCore<CDynString, CDynString>
{
public:
    explicit CStringMap(int blockSize = kMapDefaultBlockSize) : CMapCore(blockSize) {}

    // The value of the key; a missing key is added with an empty value.
    // Throws std::bad_alloc when out of memory, as the standard containers do.
    CDynString& operator[](const char* key);
    bool Lookup(const char* key, CDynString& value) const;
    bool RemoveKey(const char* key);
    void RemoveAll() { FreeAll(); }

    void GetNextAssoc(MapPosition& position, CDynString& key, CDynString& value) const;

    // h * 33 + first byte of each character (as a signed byte), wrapping.
    static DWORD HashText(const char* text);

private:
    static unsigned BucketOf(const char* key) { return HashText(key) % kMapBucketCount; }
};

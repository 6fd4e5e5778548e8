#include "common/StringMap.h"

#include "common/Dbcs.h"

#include <cstring>
#include <new>

namespace {

bool SameText(const CDynString& nodeKey, const char* key)
{
    return std::strcmp(nodeKey.GetText(), key) == 0;
}

} // namespace

DWORD CStringMap::HashText(const char* text)
{
    DWORD hash = 0;
    // Only the first byte of a double-byte character enters the hash.
    for (const char* p = text; p && *p; p = DbcsCharNext(p))
        hash = hash * 33 + static_cast<DWORD>(static_cast<signed char>(*p));
    return hash;
}

CDynString& CStringMap::operator[](const char* key)
{
    if (!key)
        key = "";
    const unsigned bucket = BucketOf(key);
    Node* node =
        FindNode(bucket, [key](const CDynString& nodeKey) { return SameText(nodeKey, key); });
    if (!node) {
        node = InsertNode(bucket);
        if (!node)
            throw std::bad_alloc();
        node->key = key;
    }
    return node->value;
}

bool CStringMap::Lookup(const char* key, CDynString& value) const
{
    if (IsEmpty())
        return false;
    if (!key)
        key = "";
    const Node* node = FindNode(
        BucketOf(key), [key](const CDynString& nodeKey) { return SameText(nodeKey, key); });
    if (!node)
        return false;
    value = node->value;
    return true;
}

bool CStringMap::RemoveKey(const char* key)
{
    if (!key)
        key = "";
    bool found = false;
    RemoveNode(
        BucketOf(key), [key](const CDynString& nodeKey) { return SameText(nodeKey, key); }, found);
    return found;
}

void CStringMap::GetNextAssoc(MapPosition& position, CDynString& key, CDynString& value) const
{
    const Node* node = NextNode(position);
    key = node->key;
    value = node->value;
}

#include "common/HashMap.h"

bool CHashMap::SetAt(UINT_PTR key, UINT_PTR value)
{
    const unsigned bucket = BucketOf(key);
    Node* node = FindNode(bucket, [&](UINT_PTR nodeKey) { return Compare(nodeKey, key) == 0; });
    if (!node) {
        node = InsertNode(bucket);
        if (!node)
            return false;
        node->key = key;
    }
    node->value = value;
    return true;
}

bool CHashMap::Lookup(UINT_PTR key, UINT_PTR& value) const
{
    if (IsEmpty())
        return false;
    const Node* node =
        FindNode(BucketOf(key), [&](UINT_PTR nodeKey) { return Compare(nodeKey, key) == 0; });
    if (!node)
        return false;
    value = node->value;
    return true;
}

MapPosition CHashMap::RemoveKeyAndGetNext(UINT_PTR key)
{
    bool found = false;
    return RemoveNode(
        BucketOf(key), [&](UINT_PTR nodeKey) { return Compare(nodeKey, key) == 0; }, found);
}

bool CHashMap::RemoveKey(UINT_PTR key)
{
    bool found = false;
    RemoveNode(
        BucketOf(key), [&](UINT_PTR nodeKey) { return Compare(nodeKey, key) == 0; }, found);
    return found;
}

void CHashMap::GetNextAssoc(MapPosition& position, UINT_PTR& key, UINT_PTR& value) const
{
    const Node* node = NextNode(position);
    key = node->key;
    value = node->value;
}

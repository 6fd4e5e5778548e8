#include "common/LongMap.h"

#include <new>

LONG& CLongMap::operator[](LONG key)
{
    const unsigned bucket = BucketOf(key);
    Node* node = FindNode(bucket, [key](LONG nodeKey) { return nodeKey == key; });
    if (!node) {
        node = InsertNode(bucket);
        if (!node)
            throw std::bad_alloc();
        node->key = key;
    }
    return node->value;
}

bool CLongMap::Lookup(LONG key, LONG& value) const
{
    if (IsEmpty())
        return false;
    const Node* node = FindNode(BucketOf(key), [key](LONG nodeKey) { return nodeKey == key; });
    if (!node)
        return false;
    value = node->value;
    return true;
}

bool CLongMap::RemoveKey(LONG key)
{
    bool found = false;
    RemoveNode(
        BucketOf(key), [key](LONG nodeKey) { return nodeKey == key; }, found);
    return found;
}

void CLongMap::GetNextAssoc(MapPosition& position, LONG& key, LONG& value) const
{
    const Node* node = NextNode(position);
    key = node->key;
    value = node->value;
}

#include "common/HashMap.h"
#include "common/LongMap.h"
#include "common/StringMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<UINT_PTR> KeysInOrder(const CHashMap& map)
{
    std::vector<UINT_PTR> keys;
    for (MapPosition pos = map.GetStartPosition(); pos;) {
        UINT_PTR key = 0, value = 0;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

TEST(HashMap, SetsLooksUpAndOverwrites)
{
    CHashMap map;
    UINT_PTR value = 0;
    EXPECT_FALSE(map.Lookup(1, value)); // never had a pair
    EXPECT_EQ(map.GetStartPosition(), kMapEndPosition);

    int object = 0;
    const UINT_PTR pointerKey = reinterpret_cast<UINT_PTR>(&object);
    EXPECT_TRUE(map.SetAt(pointerKey, ~UINT_PTR{0}));
    EXPECT_TRUE(map.SetAt(pointerKey, pointerKey));
    EXPECT_EQ(map.GetCount(), 1);
    ASSERT_TRUE(map.Lookup(pointerKey, value));
    EXPECT_EQ(value, pointerKey); // the whole pointer-sized word survives
    EXPECT_FALSE(map.Lookup(pointerKey + 1, value));
}

TEST(HashMap, IteratesBucketByBucketNewestFirst)
{
    CHashMap map;
    // The default hash drops the low four bits, so 0x10..0x1F share bucket 1.
    map.SetAt(0x11, 1);
    map.SetAt(0x1F, 2);
    map.SetAt(0x00, 3);
    map.SetAt(0x23, 4); // bucket 2
    EXPECT_EQ(KeysInOrder(map), (std::vector<UINT_PTR>{0x00, 0x1F, 0x11, 0x23}));
}

TEST(HashMap, RemovingTheCurrentPairWhileIteratingVisitsEveryOtherOnce)
{
    CHashMap map;
    for (UINT_PTR key = 0; key < 60; ++key)
        map.SetAt(key * 7, key);
    std::set<UINT_PTR> seen;
    for (CHashMapIterator it = map.Begin(); it; it.Next()) {
        EXPECT_TRUE(seen.insert(it.GetKey()).second);
        if (it.GetValue() % 2 == 0)
            it.RemoveCurrent(map);
    }
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(map.GetCount(), 30);
    UINT_PTR value = 0;
    EXPECT_FALSE(map.Lookup(0, value));
    EXPECT_TRUE(map.Lookup(7, value));

    // The removed nodes are used again; all of them go with RemoveAll.
    for (UINT_PTR key = 0; key < 60; ++key)
        map.SetAt(key * 7, key);
    EXPECT_EQ(map.GetCount(), 60);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(map.Lookup(7, value));
}

TEST(HashMap, RemoveKeyReportsWhetherAPairWent)
{
    CHashMap map;
    map.SetAt(5, 50);
    EXPECT_FALSE(map.RemoveKey(6));
    EXPECT_EQ(map.RemoveKeyAndGetNext(6), kMapEndPosition);
    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_FALSE(map.RemoveKey(5));
    EXPECT_TRUE(map.IsEmpty());
}

// A map keyed by texts, through the overridable hash and comparison.
class CTextKeyMap : public CHashMap
{
public:
    UINT_PTR Hash(UINT_PTR key) const override { return reinterpret_cast<const char*>(key)[0]; }
    INT_PTR Compare(UINT_PTR nodeKey, UINT_PTR key) const override
    {
        return std::strcmp(reinterpret_cast<const char*>(nodeKey),
                           reinterpret_cast<const char*>(key));
    }
};

TEST(HashMap, UsesTheOverriddenHashAndComparison)
{
    CTextKeyMap map;
    char first[] = "key";
    char second[] = "key";
    map.SetAt(reinterpret_cast<UINT_PTR>(first), 1);
    map.SetAt(reinterpret_cast<UINT_PTR>(second), 2); // equal text: the same key
    EXPECT_EQ(map.GetCount(), 1);
    UINT_PTR value = 0;
    ASSERT_TRUE(map.Lookup(reinterpret_cast<UINT_PTR>("key"), value));
    EXPECT_EQ(value, 2u);
}

TEST(LongMap, IndexingAddsAMissingKeyWithZero)
{
    CLongMap map;
    LONG value = 7;
    EXPECT_FALSE(map.Lookup(3, value));
    EXPECT_EQ(map[3], 0);
    EXPECT_EQ(map.GetCount(), 1);
    map[3] += 5;
    map[-1] = 9; // the bucket of a negative key is taken unsigned
    map[20] = 4; // 20 and 3 share bucket 3
    ASSERT_TRUE(map.Lookup(3, value));
    EXPECT_EQ(value, 5);
    ASSERT_TRUE(map.Lookup(-1, value));
    EXPECT_EQ(value, 9);

    std::map<LONG, LONG> seen;
    for (MapPosition pos = map.GetStartPosition(); pos;) {
        LONG key = 0;
        map.GetNextAssoc(pos, key, value);
        seen[key] = value;
    }
    EXPECT_EQ(seen, (std::map<LONG, LONG>{{-1, 9}, {3, 5}, {20, 4}}));
    EXPECT_TRUE(map.RemoveKey(20));
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(LongMap, GrowsPastManyBlocks)
{
    CLongMap map;
    for (LONG key = 0; key < 1000; ++key)
        map[key] = key * 2;
    LONG value = 0;
    for (LONG key = 0; key < 1000; ++key) {
        ASSERT_TRUE(map.Lookup(key, value));
        ASSERT_EQ(value, key * 2);
    }
    map.RemoveAll();
    EXPECT_FALSE(map.Lookup(1, value));
}

TEST(StringMap, KeysAreCaseSensitiveCopies)
{
    CStringMap map;
    char key[] = "Abc";
    map[key] = "upper";
    map["abc"] = "lower";
    key[0] = 'X';
    EXPECT_EQ(map.GetCount(), 2);
    CDynString value;
    ASSERT_TRUE(map.Lookup("Abc", value));
    EXPECT_STREQ(value.GetText(), "upper");
    ASSERT_TRUE(map.Lookup("abc", value));
    EXPECT_STREQ(value.GetText(), "lower");
    EXPECT_FALSE(map.Lookup("Xbc", value));
    EXPECT_STREQ(map["new"].GetText(), "");
    EXPECT_EQ(map.GetCount(), 3);
}

TEST(StringMap, IteratesEveryPairAndEmptiesOnRemoveAll)
{
    CStringMap map;
    std::map<std::string, std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const std::string key = "key" + std::to_string(i);
        map[key.c_str()] = ("value" + std::to_string(i)).c_str();
        expected[key] = "value" + std::to_string(i);
    }
    std::map<std::string, std::string> seen;
    for (MapPosition pos = map.GetStartPosition(); pos;) {
        CDynString key, value;
        map.GetNextAssoc(pos, key, value);
        seen[key.GetText()] = value.GetText();
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(map.RemoveKey("key7"));
    EXPECT_EQ(map.GetCount(), 39);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    map["again"] = "works";
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(StringMap, HashIsTimes33OverSignedBytes)
{
    EXPECT_EQ(CStringMap::HashText(""), 0u);
    EXPECT_EQ(CStringMap::HashText("ab"), DWORD{'a'} * 33 + 'b');
    // A byte above 0x7F enters as a negative value (single-byte code page here).
    EXPECT_EQ(CStringMap::HashText("\xE9"), static_cast<DWORD>(-23));
}

} // namespace

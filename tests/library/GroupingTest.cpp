/*
 * Checks how tracks are sorted into groups: an empty artist counts as "Unknown Artist", and letter
 * case does not matter. Tracks come from the fixture's database, and values are compared both
 * directly and through a path.
 */
#include "tests/library/LibraryFixture.h"

#include "library/grouping/GroupingDef.h"

#include <cstring>

using namespace librarytest;

namespace {

class Grouping : public LibraryTest
{};

TEST_F(Grouping, EmptyValuesAreUnknownAndCaseFolds)
{
    int nobody = AddTrack(*m_db, "a", "", "X", "rock");
    int other = AddTrack(*m_db, "b", "Zed", "Y", "Rock");
    AddTrack(*m_db, "c", "Abba", "Z", "Pop");
    char value[260];
    GetGroupingValue(*m_db, nobody, 0, 0, value, sizeof value);
    EXPECT_STREQ(value, "Unknown Artist");
    GroupingPath path = {};
    std::strcpy(path[0], "unknown ARTIST");
    std::int64_t bytes = 0, ms = 0, count = 0;
    // Only the first level of the path is filled, which fits the depth of 1. A match adds the
    // track to the totals, so count goes from 0 to 1.
    EXPECT_TRUE(MatchesGroupingPath(*m_db, nobody, 0, 0, 1, path, &bytes, &ms, &count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(MatchesGroupingPath(*m_db, other, 0, 0, 1, path, nullptr, nullptr, nullptr));

    // Genres that differ in case come one after the other and match one value.
    std::vector<int> order;
    int id = -1;
    // By genre, Pop comes first and the two spellings of rock follow, which is why entries 1 and 2
    // are tested below.
    for (bool at = FirstGroupingItem(*m_db, &id, true, 2); at; at = NextGroupingItem(*m_db, &id))
        order.push_back(id);
    ASSERT_EQ(order.size(), 3u);
    std::strcpy(path[0], "ROCK");
    EXPECT_TRUE(MatchesGroupingPath(*m_db, order[1], 2, 0, 1, path, nullptr, nullptr, nullptr));
    EXPECT_TRUE(MatchesGroupingPath(*m_db, order[2], 2, 0, 1, path, nullptr, nullptr, nullptr));
    char name[16];
    GetGroupingName(2, name, sizeof name);
    EXPECT_STREQ(name, "Genre");
    // The size includes the terminator, so 4 leaves three letters of the name.
    GetGroupingName(0, name, 4);
    EXPECT_STREQ(name, "Art");
}

} // namespace

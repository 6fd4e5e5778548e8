#include "common/PtrList.h"
#include "common/StringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Values(const CPtrList& list)
{
    std::vector<int> values;
    for (CPtrList::Position pos = list.GetHeadPosition(); pos;)
        values.push_back(*static_cast<int*>(list.GetNext(pos)));
    return values;
}

class PtrList : public testing::Test
{
protected:
    int m_values[5] = {0, 1, 2, 3, 4};
    CPtrList m_list;
};

TEST_F(PtrList, AddsInsertsAndKeepsItsLinksValid)
{
    m_list.AddTail(&m_values[2]);
    m_list.AddHead(&m_values[0]);
    CPtrList::Position tail = m_list.AddTail(&m_values[4]);
    m_list.InsertBefore(tail, &m_values[3]);
    m_list.InsertAfter(m_list.GetHeadPosition(), &m_values[1]);
    EXPECT_EQ(Values(m_list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_list.GetCount(), 5);
    EXPECT_TRUE(m_list.IsValid());

    // A null position means head or tail.
    int extra = 9;
    const CPtrList::Position newHead = m_list.InsertBefore(nullptr, &extra);
    EXPECT_EQ(newHead, m_list.GetHeadPosition());
    const CPtrList::Position newTail = m_list.InsertAfter(nullptr, &extra);
    EXPECT_EQ(newTail, m_list.GetTailPosition());
    EXPECT_EQ(m_list.GetCount(), 7);
}

TEST_F(PtrList, RemoveAtReturnsTheNextOrThePrevious)
{
    CPtrList::Position first = m_list.AddTail(&m_values[0]);
    CPtrList::Position middle = m_list.AddTail(&m_values[1]);
    CPtrList::Position last = m_list.AddTail(&m_values[2]);
    EXPECT_EQ(m_list.RemoveAt(middle), last);
    EXPECT_EQ(m_list.RemoveAt(last), first); // the last node gives its previous one
    EXPECT_TRUE(m_list.IsValid());
    EXPECT_EQ(m_list.GetHeadPosition(), m_list.GetTailPosition());

    EXPECT_EQ(m_list.RemoveAt(first), nullptr);
    EXPECT_EQ(m_list.GetHeadPosition(), nullptr);
    EXPECT_EQ(m_list.GetTailPosition(), nullptr);
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_TRUE(m_list.IsValid());
}

TEST_F(PtrList, FindResumesBehindThePositionGiven)
{
    for (int i = 0; i < 3; ++i) {
        m_list.AddTail(&m_values[1]);
        m_list.AddTail(&m_values[2]);
    }
    int found = 0;
    for (CPtrList::Position pos = m_list.Find(&m_values[1]); pos;
         pos = m_list.Find(&m_values[1], pos)) {
        EXPECT_EQ(m_list.GetAt(pos), &m_values[1]);
        ++found;
    }
    EXPECT_EQ(found, 3);
    EXPECT_EQ(m_list.Find(&m_values[4]), nullptr);
}

TEST_F(PtrList, RemoveHeadAndRemoveAllLeaveTheDataAlone)
{
    m_list.AddTail(&m_values[3]);
    m_list.AddTail(&m_values[4]);
    EXPECT_EQ(m_list.RemoveHead(), &m_values[3]);
    m_list.RemoveAll();
    EXPECT_EQ(m_list.GetCount(), 0);
    EXPECT_EQ(m_values[4], 4);
}

} // namespace

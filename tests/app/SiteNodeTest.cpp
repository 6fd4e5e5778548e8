#include "app/SiteNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SiteNodeTest, NodesKnowTheirParentAndChildren)
{
    auto root = std::make_unique<CSiteNode>(10, nullptr, "Sites", nullptr);
    auto first = std::make_unique<CSiteNode>(11, root.get(), "First", "http://a.test/");
    auto second = std::make_unique<CSiteNode>(12, root.get(), nullptr, "http://b.test/");
    EXPECT_EQ(GetListCount(root->GetChildren()), 2);
    EXPECT_EQ(first->GetParent(), root.get());
    EXPECT_EQ(GetListCount(first->GetChildren()), 0);
    EXPECT_EQ(first->GetChildren(), nullptr);
    EXPECT_EQ(GetListCount(nullptr), 0);

    char text[8] = {};
    EXPECT_TRUE(first->GetName(text, sizeof text));
    EXPECT_STREQ(text, "First");
    EXPECT_FALSE(second->GetName(text, sizeof text));
    EXPECT_FALSE(root->GetURL(text, sizeof text));
    EXPECT_TRUE(second->GetURL(text, 5));
    EXPECT_STREQ(text, "http");

    // Added once only; moved to another parent.
    root->AddChild(first.get());
    EXPECT_EQ(GetListCount(root->GetChildren()), 2);
    second->SetParent(first.get());
    EXPECT_EQ(GetListCount(root->GetChildren()), 1);
    EXPECT_EQ(GetListCount(first->GetChildren()), 1);

    // A deleted node leaves its children without a parent, and its parent
    // without it.
    first.reset();
    EXPECT_EQ(second->GetParent(), nullptr);
    EXPECT_EQ(GetListCount(root->GetChildren()), 0);
}

TEST(SiteNodeTest, ReadsSiteRecords)
{
    SiteRecord record;
    ASSERT_TRUE(ParseSiteRecord("605;Help;0;http://h.test/a;b", record));
    EXPECT_EQ(record.id, 605);
    EXPECT_EQ(record.name, "Help");
    EXPECT_EQ(record.parentId, 0);
    EXPECT_EQ(record.url, "http://h.test/a;b");
    ASSERT_TRUE(ParseSiteRecord("SEP;;3;", record));
    EXPECT_EQ(record.id, kSiteSeparatorId);
    EXPECT_EQ(record.parentId, 3);
    EXPECT_FALSE(ParseSiteRecord("7;Name;0", record));
    EXPECT_FALSE(ParseSiteRecord(nullptr, record));
}

} // namespace

// CSiteNode: one node of the tree from which the main frame builds its Sites
// menu. A node belongs to whoever made it; deleting it detaches its children
// (they become roots) and detaches it from its parent.
#pragma once

#include "common/PtrList.h"

#include <cstddef>
#include <memory>
#include <string>

class CSiteNode
{
public:
    // Copies the texts (either may be null) and joins the parent.
    CSiteNode(int id, CSiteNode* parent, const char* name, const char* url);
    CSiteNode(const CSiteNode&) = delete;
    CSiteNode& operator=(const CSiteNode&) = delete;
    ~CSiteNode();

    // Copy at most size characters (cut and terminated); false when the
    // node has no such text.
    bool GetName(char* buffer, size_t size) const;
    bool GetURL(char* buffer, size_t size) const;
    CSiteNode* GetParent() const { return m_parent; }
    // Null when the node has no children.
    CPtrList* GetChildren() const { return m_children.get(); }
    int GetId() const { return m_id; }

    void SetParent(CSiteNode* parent);
    // Appends a node that is not in the list yet.
    void AddChild(CSiteNode* child);
    void RemoveChild(CSiteNode* child);

private:
    int m_id;
    CSiteNode* m_parent = nullptr;
    std::unique_ptr<CPtrList> m_children;
    std::unique_ptr<std::string> m_name;
    std::unique_ptr<std::string> m_url;
};

// A list's count; 0 for null.
int GetListCount(const CPtrList* list);

// One site record of the registry: "id;name;parent id;URL" ("SEP" as the id
// stands for a separator, id 1). False when the record has too few fields.
struct SiteRecord
{
    int id = 0;
    std::string name;
    int parentId = 0;
    std::string url;
};
inline constexpr int kSiteSeparatorId = 1;
bool ParseSiteRecord(const char* text, SiteRecord& record);

/*
 * Links site nodes into a tree and splits the text records that describe sites. A link is kept on
 * both sides, as the child's parent pointer and as an entry in the parent's list. SetParent
 * changes both, while AddChild and RemoveChild touch the list alone. ParseSiteRecord makes no
 * node; it fills a plain record.
 */
#include "app/SiteNode.h"

#include "common/BoundedCopy.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool CopyOut(const std::unique_ptr<std::string>& text, char* buffer, size_t size)
{
    // The buffer stays untouched on false, so the caller must not read it then.
    if (!text)
        return false;
    CopyTextCut(buffer, size, text->c_str());
    return true;
}

} // namespace

CSiteNode::CSiteNode(int id, CSiteNode* parent, const char* name, const char* url) : m_id(id)
{
    if (name)
        m_name = std::make_unique<std::string>(name);
    if (url)
        m_url = std::make_unique<std::string>(url);
    SetParent(parent);
}

CSiteNode::~CSiteNode()
{
    if (m_children) {
        // The pointers are cleared directly: SetParent would call RemoveChild and alter the list
        // during the walk.
        for (CPtrList::Position at = m_children->GetHeadPosition(); at;)
            static_cast<CSiteNode*>(m_children->GetNext(at))->m_parent = nullptr;
        m_children.reset();
    }
    SetParent(nullptr);
}

bool CSiteNode::GetName(char* buffer, size_t size) const
{
    return CopyOut(m_name, buffer, size);
}

bool CSiteNode::GetURL(char* buffer, size_t size) const
{
    return CopyOut(m_url, buffer, size);
}

void CSiteNode::SetParent(CSiteNode* parent)
{
    // Leaving comes first, so setting the same parent again moves the node to the end of its list.
    if (m_parent)
        m_parent->RemoveChild(this);
    m_parent = parent;
    if (parent)
        parent->AddChild(this);
}

void CSiteNode::AddChild(CSiteNode* child)
{
    if (!child)
        return;
    if (!m_children)
        m_children.reset(new (std::nothrow) CPtrList());
    if (m_children && !m_children->Find(child))
        m_children->AddTail(child);
}

void CSiteNode::RemoveChild(CSiteNode* child)
{
    if (!m_children)
        return;
    if (CPtrList::Position at = m_children->Find(child))
        m_children->RemoveAt(at);
}

int GetListCount(const CPtrList* list)
{
    return list ? list->GetCount() : 0;
}

bool ParseSiteRecord(const char* text, SiteRecord& record)
{
    if (!text)
        return false;
    std::string fields[4];
    int count = 0;
    for (const char* at = text; count < 4; ++count) {
        // The fourth field takes the whole rest, so a URL may hold semicolons: "12;News;3;a;b"
        // gives id 12, name "News", parent 3 and URL "a;b".
        const char* end = count < 3 ? std::strchr(at, ';') : nullptr;
        if (!end) {
            fields[count] = at;
            ++count;
            break;
        }
        fields[count].assign(at, static_cast<size_t>(end - at));
        at = end + 1;
    }
    // The record is written only after this check, so a short text such as "12;News" leaves it
    // unchanged.
    if (count < 4)
        return false;
    record.id = fields[0] == "SEP" ? kSiteSeparatorId : std::atoi(fields[0].c_str());
    record.name = fields[1];
    record.parentId = std::atoi(fields[2].c_str());
    record.url = fields[3];
    return true;
}

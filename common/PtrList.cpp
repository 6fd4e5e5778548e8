#include "common/PtrList.h"

#include <new>

CPtrList::~CPtrList()
{
    // Not through the virtual RemoveAll: a derived list has already gone.
    CPtrList::RemoveAll();
}

bool CPtrList::IsValid() const
{
    if (m_count == 0)
        return !m_head && !m_tail;
    return m_head && m_tail && ((m_head == m_tail) == (m_count == 1));
}

void CPtrList::RemoveAll()
{
    if (IsValid()) {
        Node* node = m_head;
        while (node) {
            Node* next = node->next;
            FreeNode(node);
            node = next;
        }
    }
    m_head = nullptr;
    m_tail = nullptr;
    m_count = 0;
}

CPtrList::Node* CPtrList::NewNode(Node* prev, Node* next)
{
    Node* node = new (std::nothrow) Node{next, prev, nullptr};
    if (node)
        ++m_count;
    return node;
}

void CPtrList::FreeNode(Node* node)
{
    if (!node)
        return;
    delete node;
    --m_count;
}

CPtrList::Position CPtrList::AddHead(void* data)
{
    Node* node = NewNode(nullptr, m_head);
    if (!node)
        return nullptr;
    node->data = data;
    if (m_head)
        m_head->prev = node;
    else
        m_tail = node;
    m_head = node;
    return node;
}

CPtrList::Position CPtrList::AddTail(void* data)
{
    Node* node = NewNode(m_tail, nullptr);
    if (!node)
        return nullptr;
    node->data = data;
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    return node;
}

CPtrList::Position CPtrList::InsertBefore(Position position, void* data)
{
    if (!position)
        return AddHead(data);
    Node* node = NewNode(position->prev, position);
    if (!node)
        return nullptr;
    node->data = data;
    if (position->prev)
        position->prev->next = node;
    else
        m_head = node;
    position->prev = node;
    return node;
}

CPtrList::Position CPtrList::InsertAfter(Position position, void* data)
{
    if (!position)
        return AddTail(data);
    Node* node = NewNode(position, position->next);
    if (!node)
        return nullptr;
    node->data = data;
    if (position->next)
        position->next->prev = node;
    else
        m_tail = node;
    position->next = node;
    return node;
}

void* CPtrList::RemoveHead()
{
    Node* head = m_head;
    void* data = head->data;
    RemoveAt(head);
    return data;
}

CPtrList::Position CPtrList::RemoveAt(Position position)
{
    if (!position)
        return nullptr;
    Node* following = position->next ? position->next : position->prev;
    if (position->prev)
        position->prev->next = position->next;
    else
        m_head = position->next;
    if (position->next)
        position->next->prev = position->prev;
    else
        m_tail = position->prev;
    FreeNode(position);
    return following;
}

CPtrList::Position CPtrList::Find(const void* data, Position after) const
{
    for (Node* node = after ? after->next : m_head; node; node = node->next)
        if (node->data == data)
            return node;
    return nullptr;
}

void*& CPtrList::GetNext(Position& position) const
{
    Node* node = position;
    position = node->next;
    return node->data;
}

// CPtrList: a doubly linked list of untyped pointers. It never owns what the
// pointers point at. Not locked: one thread at a time.
#pragma once

class CPtrList
{
public:
    struct Node
    {
        Node* next;
        Node* prev;
        void* data;
    };
    // A position is a node; null means none.
    using Position = Node*;

    CPtrList() = default;
    CPtrList(const CPtrList&) = delete;
    CPtrList& operator=(const CPtrList&) = delete;
    virtual ~CPtrList();

    // Count 0 with no head and tail, or both set with head == tail exactly
    // when the count is 1.
    virtual bool IsValid() const;
    // Frees every node; the data pointers are not touched.
    virtual void RemoveAll();
    // Unlinks the node; returns the next one, or the previous one when it
    // was the last (null when the list is now empty).
    virtual Position RemoveAt(Position position);
    // A null position means AddHead / AddTail. Null when out of memory.
    virtual Position InsertBefore(Position position, void* data);
    virtual Position InsertAfter(Position position, void* data);
    // The first node holding data, searching behind after (from the head when
    // after is null).
    virtual Position Find(const void* data, Position after = nullptr) const;

    // Null (list unchanged) when no node could be allocated.
    Position AddHead(void* data);
    Position AddTail(void* data);
    // The caller makes sure the list is not empty.
    void* RemoveHead();

    // The data at the position; the position moves to the next node.
    void*& GetNext(Position& position) const;
    void*& GetAt(Position position) const { return position->data; }

    Position GetHeadPosition() const { return m_head; }
    Position GetTailPosition() const { return m_tail; }
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

protected:
    virtual Node* NewNode(Node* prev, Node* next);
    virtual void FreeNode(Node* node);

private:
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

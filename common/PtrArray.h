// CPtrArray: a growable array of untyped pointers. It never owns what the
// pointers point at. Not locked: one thread at a time.
#pragma once

class CPtrArray
{
public:
    CPtrArray() = default;
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;
    ~CPtrArray();

    // Sets the size; new elements are null. A growBy other than -1 is kept
    // as the step of later growth (0: an eighth of the size, 4 to 1024).
    // False (array unchanged) when out of memory.
    bool SetSize(int size, int growBy = -1);
    // Grows the array to index + 1 when needed, then stores the pointer.
    bool SetAt(int index, void* pointer);
    // Appends; returns the new index, or -1 when out of memory.
    int Add(void* pointer);
    // Closes the gap; the caller keeps index + count <= GetSize().
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { SetSize(0); }

    int GetSize() const { return m_size; }
    int GetCapacity() const { return m_capacity; }
    // No bounds check: the caller keeps 0 <= index < GetSize().
    void* GetAt(int index) const { return m_data[index]; }
    void*& operator[](int index) { return m_data[index]; }
    void* operator[](int index) const { return m_data[index]; }
    void** GetData() const { return m_data; }

private:
    void** m_data = nullptr;
    int m_size = 0;
    int m_capacity = 0;
    int m_growBy = 0;
};

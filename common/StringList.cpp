#include "common/StringList.h"

#include <memory>
#include <new>

CStringList::~CStringList()
{
    CStringList::RemoveAll();
}

void CStringList::RemoveAll()
{
    for (Position position = GetHeadPosition(); position; position = position->next) {
        delete static_cast<CDynString*>(position->data);
        position->data = nullptr;
    }
    CPtrList::RemoveAll();
}

CStringList::Position CStringList::AddTail(const char* text)
{
    // A node with null data when the string cannot be made, as a list of
    // texts keeps its count in step with what was added.
    std::unique_ptr<CDynString> string(new (std::nothrow) CDynString(text));
    Position position = CPtrList::AddTail(string.get());
    if (position)
        static_cast<void>(string.release()); // the list owns it now
    return position;
}

CDynString* CStringList::GetStringAt(Position position) const
{
    return static_cast<CDynString*>(GetAt(position));
}

CDynString* CStringList::GetNextString(Position& position) const
{
    return static_cast<CDynString*>(GetNext(position));
}

CStringList::Position CStringList::RemoveString(Position position)
{
    if (!position)
        return nullptr;
    delete static_cast<CDynString*>(position->data);
    position->data = nullptr;
    return RemoveAt(position);
}

// CStringList: a CPtrList whose data pointers are CDynString objects that the
// list owns and destroys.
#pragma once

#include "common/DynString.h"
#include "common/PtrList.h"

class CStringList : public CPtrList
{
public:
    CStringList() = default;
    ~CStringList() override;

    // Destroys every string, then frees the nodes.
    void RemoveAll() override;

    // Appends a copy of the text. Null when out of memory.
    Position AddTail(const char* text);

    // The string at the position; GetNextString moves the position on.
    CDynString* GetStringAt(Position position) const;
    CDynString* GetNextString(Position& position) const;

    // Destroys the string at the position and unlinks it; returns what
    // RemoveAt returns. (RemoveAt and RemoveHead leave the string to the
    // caller, who then owns it.)
    Position RemoveString(Position position);
};

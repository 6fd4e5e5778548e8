// New GUIDs and their text form (the client identifier).
#pragma once

#include <windows.h>

class CDynString;

class CUuidGenerator
{
public:
    virtual ~CUuidGenerator() = default;
    // E_FAIL when the system cannot make one.
    HRESULT CreateGuid(GUID* guid);
};

// The 36-character lower-case text without braces
// ("01234567-89ab-cdef-0123-456789abcdef"); a null string is left alone.
HRESULT GuidToString(const GUID& guid, CDynString* text);

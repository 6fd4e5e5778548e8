#include "common/Uuid.h"

#include "common/DynString.h"

#include <objbase.h>

HRESULT CUuidGenerator::CreateGuid(GUID* guid)
{
    if (!guid || FAILED(CoCreateGuid(guid)))
        return E_FAIL;
    return S_OK;
}

HRESULT GuidToString(const GUID& guid, CDynString* text)
{
    if (!text)
        return S_OK;
    text->Format("%.4x%.4x-%.4x-%.4x-%.2x%.2x-%.2x%.2x%.2x%.2x%.2x%.2x",
                 static_cast<unsigned>(guid.Data1 >> 16),
                 static_cast<unsigned>(guid.Data1 & 0xFFFF), guid.Data2, guid.Data3, guid.Data4[0],
                 guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                 guid.Data4[6], guid.Data4[7]);
    return S_OK;
}

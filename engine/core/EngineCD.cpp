// The engine's CD access.
#include "engine/core/Engine.h"

#include "engine/cd/CDAudio.h"
#include "engine/core/EngineServices.h"

HRESULT CEngine::SelectCDDevice(LONG index)
{
    CCDAudio cd;
    if (cd.SelectDevice(index) != S_OK)
        return E_FAIL;
    // Only an index that the device accepted is stored, and it stays stored even if opening the
    // device then fails.
    GetEngineServices().SetUserPrefDWORD("CDDevice", static_cast<DWORD>(index));
    return cd.OpenDevice(false);
}

LONG CEngine::GetCDDeviceIndex() const
{
    return CCDAudio().GetDeviceIndex();
}

LONG CEngine::FindCDDeviceByLetter(char letter) const
{
    return CCDAudio().FindDeviceByLetter(letter);
}

bool CEngine::IsCDReady() const
{
    CCDAudio cd;
    // The count comes first, so without a drive the ready state is not asked for.
    return cd.GetDeviceCount() > 0 && cd.IsReady();
}

// Loading the connection-detection DLL from the component folder.
#pragma once

#include "common/Unknown.h"
#include "common/UniqueRegKey.h"
#include "sdk/NetDetect.h"

// The detection object, or null (module then stays empty) when the DLL or
// its object cannot be had. The object must go before the module.
ComPtr<INetDetect> LoadNetDetect(UniqueModule& module);

// Asks the object; false without one.
bool AsksConnected(INetDetect* detect);

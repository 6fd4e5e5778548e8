// The DLL's one export.
#include "common/ResourceManager.h"
#include "components/vlrs3260/ResourceManagerImpl.h"

// Creates a resource manager and hands the caller its IResourceManager interface through manager,
// returning the creation's result.
extern "C" HRESULT __cdecl VLCreateInstance(IResourceManager** manager)
{
    return CreateUnknownObjectAs<CResourceManager>(IID_IResourceManager,
                                                   reinterpret_cast<void**>(manager));
}

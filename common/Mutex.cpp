#include "common/Mutex.h"

#include <new>

HRESULT CreateMutexObject(IMutex** mutex)
{
    if (!mutex)
        return E_POINTER;
    *mutex = new (std::nothrow) CMutex();
    return *mutex ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateMutexObject(std::unique_ptr<IMutex>& mutex)
{
    IMutex* created = nullptr;
    const HRESULT result = CreateMutexObject(&created);
    mutex.reset(created);
    return result;
}

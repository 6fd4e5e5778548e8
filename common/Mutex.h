// IMutex: the lock object that guards state shared between threads. Locking
// is re-entrant for the thread that holds it.
#pragma once

#include <windows.h>

#include <memory>

struct IMutex
{
    virtual ~IMutex() = default;
    virtual HRESULT Lock() = 0;
    virtual HRESULT Unlock() = 0;
};

// One critical section.
class CMutex final : public IMutex
{
public:
    CMutex() { InitializeCriticalSection(&m_section); }
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    ~CMutex() override { DeleteCriticalSection(&m_section); }

    HRESULT Lock() override
    {
        EnterCriticalSection(&m_section);
        return S_OK;
    }
    HRESULT Unlock() override
    {
        LeaveCriticalSection(&m_section);
        return S_OK;
    }

private:
    CRITICAL_SECTION m_section;
};

// A new CMutex that the caller owns (not reference-counted): E_OUTOFMEMORY
// and null when it cannot be made.
HRESULT CreateMutexObject(IMutex** mutex);
HRESULT CreateMutexObject(std::unique_ptr<IMutex>& mutex);

// Holds the lock for the scope.
class CMutexLock
{
public:
    explicit CMutexLock(IMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;
    ~CMutexLock() { m_mutex.Unlock(); }

private:
    IMutex& m_mutex;
};

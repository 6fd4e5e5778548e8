// The one process-wide lock of the library: every operation of
// CMusicDatabase holds it for its whole run, and a batch of track writes
// holds it from BeginTrackUpdate to EndTrackUpdate.
#pragma once

#include <windows.h>

class CDatabaseLock
{
public:
    static CDatabaseLock& Instance();

    // Re-entrant for the owning thread.
    void Enter();
    void Leave();
    bool IsOwnedByCaller() const;

private:
    CDatabaseLock();
    ~CDatabaseLock();
    CRITICAL_SECTION m_section;
    volatile DWORD m_owner;
    int m_depth = 0;
};

// Holds the library lock for a scope.
class CDatabaseGuard
{
public:
    CDatabaseGuard() { CDatabaseLock::Instance().Enter(); }
    ~CDatabaseGuard() { CDatabaseLock::Instance().Leave(); }
    CDatabaseGuard(const CDatabaseGuard&) = delete;
    CDatabaseGuard& operator=(const CDatabaseGuard&) = delete;
};

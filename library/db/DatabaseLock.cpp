#include "library/db/DatabaseLock.h"

namespace {
constexpr DWORD kNoOwner = static_cast<DWORD>(-1);
} // namespace

// Built on first use, which static construction of the database object
// makes happen before WinMain.
CDatabaseLock& CDatabaseLock::Instance()
{
    static CDatabaseLock lock;
    return lock;
}

CDatabaseLock::CDatabaseLock() : m_owner(kNoOwner)
{
    InitializeCriticalSection(&m_section);
}

CDatabaseLock::~CDatabaseLock()
{
    DeleteCriticalSection(&m_section);
}

void CDatabaseLock::Enter()
{
    EnterCriticalSection(&m_section);
    m_owner = GetCurrentThreadId();
    ++m_depth;
}

void CDatabaseLock::Leave()
{
    if (--m_depth == 0)
        m_owner = kNoOwner;
    LeaveCriticalSection(&m_section);
}

bool CDatabaseLock::IsOwnedByCaller() const
{
    return m_owner == GetCurrentThreadId();
}

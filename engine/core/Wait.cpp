/*
 * Waits in a loop that wakes for sent messages and then goes on with the time left.
 */
#include "engine/core/Wait.h"

bool WaitServingSentMessages(HANDLE handle, DWORD ms)
{
    if (!handle)
        return false;
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD elapsed = GetTickCount() - start;
        // The remaining time is worked out anew each round, so a stream of messages cannot prolong
        // the wait.
        const DWORD left = elapsed >= ms ? 0 : ms - elapsed;
        const DWORD result = MsgWaitForMultipleObjects(1, &handle, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_OBJECT_0 + 1)
            return false;
        // Only sent messages: PeekMessage delivers them and removes nothing.
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

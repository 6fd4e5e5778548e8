// Waiting for another thread without leaving its window messages unanswered.
#pragma once

#include <windows.h>

// Waits at most ms for handle; messages sent to the calling thread's windows
// by other threads are served meanwhile. True when the handle was signalled.
bool WaitServingSentMessages(HANDLE handle, DWORD ms);

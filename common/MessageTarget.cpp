#include "common/MessageTarget.h"

BOOL CThreadMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostThreadMessageA(m_threadId, message, wParam, lParam);
}

BOOL CWindowMessageTarget::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(m_window, message, wParam, lParam);
}

// Observers of the engine: each event is posted to a thread or a window as a
// message whose number is the event code.
#pragma once

#include <windows.h>

class IMessageTarget
{
public:
    // Returns the result of the posting call (non-zero on success).
    virtual BOOL Post(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    // Owners delete the concrete class, never through this interface.
    ~IMessageTarget() = default;
};

class CThreadMessageTarget final : public IMessageTarget
{
public:
    explicit CThreadMessageTarget(DWORD threadId) : m_threadId(threadId) {}
    BOOL Post(UINT message, WPARAM wParam, LPARAM lParam) override;
    DWORD GetThreadId() const { return m_threadId; }

private:
    DWORD m_threadId;
};

class CWindowMessageTarget final : public IMessageTarget
{
public:
    explicit CWindowMessageTarget(HWND window) : m_window(window) {}
    BOOL Post(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND GetWindow() const { return m_window; }

private:
    HWND m_window;
};

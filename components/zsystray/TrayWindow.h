// The tray program's hidden window: it owns the icon, takes the program's
// messages and serves the icon's clicks. One per session.
#pragma once

#include "TrayIcon.h"

#include <windows.h>

#include <memory>

// The icon state that a play-state message gives.
TrayState TrayStateFromMessage(WPARAM playState, LPARAM recording);

class CTrayWindow
{
public:
    // Registers the class and creates the window and its icon; false when
    // either cannot be made.
    bool Create(HINSTANCE instance);
    HWND GetHandle() const { return m_window; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnIconNotify(LPARAM mouseMessage);

    HWND m_window = nullptr;
    HINSTANCE m_instance = nullptr;
    UINT m_taskbarCreated = 0;
    std::unique_ptr<CTrayIcon> m_icon;
};

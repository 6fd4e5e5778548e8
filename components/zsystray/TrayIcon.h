// The icon in the notification area: its picture and tip follow the play
// state; a balloon tells of a newer version.
#pragma once

#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>
#include <shellapi.h>

// What the icon shows.
enum class TrayState { kStopped, kPlaying, kPaused, kRecording };

// The message the icon sends its window; lParam is the mouse message.
inline constexpr UINT WM_TRAY_ICON_NOTIFY = WM_APP + 1;

class CTrayIcon
{
public:
    CTrayIcon(HWND window, HINSTANCE instance);
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;
    ~CTrayIcon();

    // Adds the icon; again after the shell's taskbar was re-created.
    bool Add();
    void SetState(TrayState state);
    TrayState GetState() const { return m_state; }
    void ShowBalloon(const char* title, const char* text);

private:
    void Fill(NOTIFYICONDATAA& data, UINT flags) const;

    HWND m_window;
    UniqueIcon m_icons[4];
    TrayState m_state = TrayState::kStopped;
    bool m_added = false;
};

// The tip of a state ("Cantaro - Playing").
const char* TrayTipText(TrayState state);

/*
 * Keeps the icon in the notification area in line with the play state. The calls to the shell take
 * their data from Fill, which builds the whole structure from m_state, while the flags pick the
 * fields that the shell reads. m_added records whether the shell has the icon: without it, state
 * changes are only remembered and balloons are dropped.
 */
#include "TrayIcon.h"

#include "TrayResources.h"

#include <cstring>
#include <iterator>

namespace {

constexpr UINT kIconId = 1;
constexpr int kSmallIcon = 16;

// Both tables are indexed by TrayState, so their order and length must follow the enum, and their
// length that of m_icons.
constexpr int kIconIds[] = {kIconTrayStopped, kIconTrayPlaying, kIconTrayPaused,
                            kIconTrayRecording};
constexpr const char* kTips[] = {"Cantaro - Stopped", "Cantaro - Playing", "Cantaro - Paused",
                                 "Cantaro - Recording"};

void CopyText(char* to, size_t size, const char* text)
{
    // strncpy writes no terminator when the text fills the space it is given, so the last byte is
    // set by hand.
    std::strncpy(to, text, size - 1);
    to[size - 1] = '\0';
}

} // namespace

const char* TrayTipText(TrayState state)
{
    return kTips[static_cast<int>(state)];
}

CTrayIcon::CTrayIcon(HWND window, HINSTANCE instance) : m_window(window)
{
    for (size_t i = 0; i < std::size(kIconIds); ++i) {
        m_icons[i].reset(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kIconIds[i]),
                                                       IMAGE_ICON, kSmallIcon, kSmallIcon, 0)));
    }
}

CTrayIcon::~CTrayIcon()
{
    if (m_added) {
        NOTIFYICONDATAA data;
        // The shell finds the icon to delete by its window and id, so no flags are needed.
        Fill(data, 0);
        Shell_NotifyIconA(NIM_DELETE, &data);
    }
}

void CTrayIcon::Fill(NOTIFYICONDATAA& data, UINT flags) const
{
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = m_window;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = WM_TRAY_ICON_NOTIFY;
    data.hIcon = m_icons[static_cast<int>(m_state)].get();
    CopyText(data.szTip, sizeof data.szTip, TrayTipText(m_state));
}

bool CTrayIcon::Add()
{
    NOTIFYICONDATAA data;
    Fill(data, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    m_added = Shell_NotifyIconA(NIM_ADD, &data) != 0;
    return m_added;
}

void CTrayIcon::SetState(TrayState state)
{
    if (state == m_state)
        return;
    // Stored even while the icon is not added, so that a later Add shows the current state.
    m_state = state;
    NOTIFYICONDATAA data;
    Fill(data, NIF_ICON | NIF_TIP);
    if (m_added)
        Shell_NotifyIconA(NIM_MODIFY, &data);
}

void CTrayIcon::ShowBalloon(const char* title, const char* text)
{
    NOTIFYICONDATAA data;
    Fill(data, NIF_INFO);
    CopyText(data.szInfoTitle, sizeof data.szInfoTitle, title);
    CopyText(data.szInfo, sizeof data.szInfo, text);
    data.dwInfoFlags = NIIF_INFO;
    if (m_added)
        Shell_NotifyIconA(NIM_MODIFY, &data);
}

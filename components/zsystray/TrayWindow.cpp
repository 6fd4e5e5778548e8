/*
 * Turns the messages that reach the tray program into icon changes and commands. Create registers
 * the class, makes the window and then the icon; WindowProc ties the window to its object at
 * WM_NCCREATE and hands messages on to Handle. Handle passes play states and notices to m_icon and
 * the icon's clicks to OnIconNotify. The icon exists only from the end of Create until WM_DESTROY,
 * so Handle checks m_icon before using it.
 */
#include "TrayWindow.h"

#include "CantaroLink.h"
#include "TrayMenu.h"
#include "sdk/TrayProgram.h"

using namespace tray_program;

namespace {

constexpr char kTaskbarCreatedMessage[] = "TaskbarCreated";
constexpr char kNoticeTitle[] = "Cantaro";
constexpr char kNewVersionText[] =
    "A newer version of Cantaro is available. Click here to read about it.";

} // namespace

// Recording outranks the play state: kPaused together with kRecording gives TrayState::kRecording.
// A play state other than the two tested shows as stopped.
TrayState TrayStateFromMessage(WPARAM playState, LPARAM recording)
{
    if (recording == kRecording)
        return TrayState::kRecording;
    if (playState == kPaused)
        return TrayState::kPaused;
    if (playState == kPlaying)
        return TrayState::kPlaying;
    return TrayState::kStopped;
}

bool CTrayWindow::Create(HINSTANCE instance)
{
    m_instance = instance;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassA(&windowClass))
        return false;
    // A hidden top-level window: the program finds it by its class.
    m_window = CreateWindowExA(0, kWindowClass, "Cantaro", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               instance, this);
    if (!m_window)
        return false;
    m_taskbarCreated = RegisterWindowMessageA(kTaskbarCreatedMessage);
    m_icon = std::make_unique<CTrayIcon>(m_window, instance);
    // A failed Add does not fail Create, since the TaskbarCreated message brings another try.
    m_icon->Add();
    return true;
}

LRESULT CALLBACK CTrayWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CTrayWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE find no object yet.
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    // Handle passes m_window to DefWindowProcA before CreateWindowExA has returned; with a null
    // window WM_NCCREATE would fail, and the creation with it.
    if (message == WM_NCCREATE)
        self->m_window = window;
    return self->Handle(message, wParam, lParam);
}

LRESULT CTrayWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TRAY_PLAY_STATE:
        if (m_icon)
            m_icon->SetState(TrayStateFromMessage(wParam, lParam));
        return 0;
    case WM_TRAY_UPDATE_NOTICE:
        if (m_icon && wParam == kNoticeNewVersion)
            m_icon->ShowBalloon(kNoticeTitle, kNewVersionText);
        return 0;
    case WM_TRAY_ICON_NOTIFY:
        OnIconNotify(lParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        // The icon goes first, while the window that identifies it to the shell is still valid.
        m_icon.reset();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    // The second test matters when the registration failed: m_taskbarCreated is then 0, which is
    // also WM_NULL, a message that RunTrayMenu posts to this window.
    if (message == m_taskbarCreated && m_taskbarCreated && m_icon) {
        m_icon->Add();
        return 0;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}

void CTrayWindow::OnIconNotify(LPARAM mouseMessage)
{
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDBLCLK:
        OpenFromTray();
        break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        // The menu's exit command destroys the window inside this call, so m_icon may be gone when
        // it returns.
        RunTrayMenu(m_window);
        break;
    case NIN_BALLOONUSERCLICK:
        // The news is the program's to show: its upgrade command does.
        if (!PostToCantaro(WM_ACTION_UPGRADE))
            StartCantaro("/action:upgrade");
        break;
    default:
        break;
    }
}

#include "kits/toolkit/Window.h"

#include "kits/toolkit/CustomFrame.h"

#include <commctrl.h>

// How a toolkit window turns messages into events for the window's handlers
// and its observers (its procedure, CVLWindow::JoinedProc, is in Window.cpp).

bool CVLWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (m_customFrame && m_customFrame->FilterMessage(message, wParam, lParam, result))
        return true;
    return TranslateToEvents(message, wParam, lParam, result);
}

bool CVLWindow::OnEvent(CVLEvent&)
{
    return false;
}

bool CVLWindow::HandleEvent(CVLEvent&)
{
    return false;
}

bool CVLWindow::DispatchEvent(CVLEvent& event)
{
    const auto alive = WatchWindow();
    bool handled = OnEvent(event);
    if (!IsAlive(alive))
        return handled;
    if (RouteToObservers(event))
        handled = true;
    return handled;
}

bool CVLWindow::Raise(DWORD kind, DWORD code, LPARAM data2, LPARAM data3, LRESULT& result)
{
    CVLEvent event(kind, code, this);
    event.SetData(2, data2);
    event.SetData(3, data3);
    const bool handled = DispatchEvent(event);
    if (handled)
        result = event.GetResult();
    return handled;
}

bool CVLWindow::RaiseRaw(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    CVLEvent event(kEventRawMessage, message, this);
    event.SetData(2, static_cast<LPARAM>(wParam));
    event.SetData(3, lParam);
    event.SetData(4, static_cast<LPARAM>(message));
    const bool handled = DispatchEvent(event);
    if (handled)
        result = event.GetResult();
    return handled;
}

bool CVLWindow::RaiseMouse(DWORD code, WPARAM wParam, LPARAM lParam, int button)
{
    int modifiers = 0;
    if (wParam & MK_CONTROL)
        modifiers |= kModifierCtrl;
    if (wParam & MK_SHIFT)
        modifiers |= kModifierShift;
    LRESULT ignored = 0;
    return Raise(kEventMouse, code, MAKELONG(modifiers, button),
                 static_cast<LPARAM>(static_cast<DWORD>(lParam)), ignored);
}

bool CVLWindow::RaisePaint(LRESULT& result)
{
    CVLPaintDC dc(m_window);
    const RECT area = dc.GetPaintRect();
    CVLEvent event(kEventWindow, kWindowPaint, this);
    event.SetData(2, reinterpret_cast<LPARAM>(static_cast<CVLDC*>(&dc)));
    event.SetData(3, reinterpret_cast<LPARAM>(&area));
    const auto alive = WatchWindow();
    if (!DispatchEvent(event) && IsAlive(alive)) {
        // Nobody paints: show the parent through, or the dialog colour.
        if (!((GetStyle() & WS_CHILD) && PaintParentBackground(dc)))
            dc.FillWithBrush(area, GetSysColorBrush(COLOR_BTNFACE));
    }
    result = 0;
    return true;
}

// Messages that a control sends its parent come back to the control's object
// first; what it leaves goes to the parent's own handlers.
bool CVLWindow::Reflect(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    CVLWindow* target = FromHandle(child);
    if (!target || target == this)
        return false;
    return target->RaiseRaw(message, wParam, lParam, result);
}

bool CVLWindow::OnControlCommand(UINT notifyCode)
{
    return Notify(notifyCode);
}

bool CVLWindow::Notify(DWORD code, LPARAM data3, LPARAM data4)
{
    CVLEvent event(kEventNotify, code, this);
    event.SetData(2, static_cast<LPARAM>(GetControlId()));
    event.SetData(3, data3);
    event.SetData(4, data4);
    return RouteToObservers(event);
}

bool CVLWindow::TranslateToEvents(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    std::optional<bool> handled = TranslateInput(message, wParam, lParam, result);
    if (!handled)
        handled = TranslateWindowState(message, wParam, lParam, result);
    if (!handled)
        handled = TranslateControlMessage(message, wParam, lParam, result);
    return handled ? *handled : RaiseRaw(message, wParam, lParam, result);
}

std::optional<bool> CVLWindow::TranslateInput(UINT message, WPARAM wParam, LPARAM lParam,
                                              LRESULT& result)
{
    switch (message) {
    case WM_MOUSEMOVE: {
        if (!m_trackingLeave) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_window, 0};
            m_trackingLeave = TrackMouseEvent(&track) != FALSE;
            const auto alive = WatchWindow();
            RaiseMouse(kMouseEnter, wParam, lParam, kMouseButtonLeft);
            if (!IsAlive(alive))
                return true;
        }
        return RaiseMouse(kMouseMove, wParam, lParam, kMouseButtonLeft);
    }
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        return RaiseMouse(kMouseLeave, 0, 0, kMouseButtonLeft);
    case WM_LBUTTONDOWN:
        return RaiseMouse(kMouseButtonDown, wParam, lParam, kMouseButtonLeft);
    case WM_RBUTTONDOWN:
        return RaiseMouse(kMouseButtonDown, wParam, lParam, kMouseButtonRight);
    case WM_LBUTTONUP:
        return RaiseMouse(kMouseButtonUp, wParam, lParam, kMouseButtonLeft);
    case WM_RBUTTONUP:
        return RaiseMouse(kMouseButtonUp, wParam, lParam, kMouseButtonRight);
    case WM_LBUTTONDBLCLK:
        return RaiseMouse(kMouseDoubleClick, wParam, lParam, kMouseButtonLeft);
    case WM_RBUTTONDBLCLK:
        return RaiseMouse(kMouseDoubleClick, wParam, lParam, kMouseButtonRight);
    case WM_KEYDOWN:
        return Raise(kEventKeyboard, wParam == VK_RETURN ? kKeyEnter : kKeyDown,
                     static_cast<LPARAM>(wParam), lParam, result);
    case WM_CHAR:
        if (wParam == '\t' || wParam == '\r')
            return Raise(kEventKeyboard, kKeyTabOrEnter, static_cast<LPARAM>(wParam), lParam,
                         result);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<bool> CVLWindow::TranslateWindowState(UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT& result)
{
    LRESULT ignored = 0;
    switch (message) {
    case WM_SHOWWINDOW:
        return Raise(kEventWindow, kWindowShown, wParam ? 1 : 0, 0, ignored);
    case WM_SIZE: {
        const auto alive = WatchWindow();
        bool handled =
            Raise(kEventWindow, kWindowSized, static_cast<LPARAM>(wParam), lParam, ignored);
        // Layouts follow the shown event, so a size change while shown is one too.
        if (IsAlive(alive) && wParam != SIZE_MINIMIZED && IsWindowVisible(m_window))
            handled = Raise(kEventWindow, kWindowShown, 1, 0, ignored) || handled;
        return handled;
    }
    case WM_MOVE:
        return Raise(kEventWindow, kWindowMoved, 0, lParam, ignored);
    case WM_EXITSIZEMOVE:
        return Raise(kEventWindow, kWindowSizeMoveEnded, 0, 0, ignored);
    case WM_ACTIVATE:
        return Raise(kEventWindow, kWindowActivated, LOWORD(wParam) != WA_INACTIVE ? 1 : 0, lParam,
                     result);
    case WM_PAINT:
        if (m_paintEvents)
            return RaisePaint(result);
        break;
    case WM_SETFONT:
        if (m_paintEvents) {
            m_font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                Invalidate();
            result = 0;
            return true;
        }
        break;
    case WM_GETFONT:
        if (m_paintEvents) {
            result = reinterpret_cast<LRESULT>(m_font);
            return true;
        }
        break;
    case WM_CLOSE:
        return Raise(kEventWindow, kWindowClose, 0, 0, result);
    case WM_SYSCOLORCHANGE:
        return Raise(kEventWindow, kWindowColorsChanged, 0, 0, ignored);
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0)
            return Raise(kEventWindow, kWindowScrolled, static_cast<LPARAM>(wParam), 0, result);
        break;
    case WM_MOUSEWHEEL:
        return Raise(kEventWindow, kWindowWheel, static_cast<LPARAM>(wParam), lParam, result);
    case WM_SETFOCUS:
        return Raise(kEventWindow, kWindowFocusGained, static_cast<LPARAM>(wParam), 0, ignored);
    case WM_KILLFOCUS:
        return Raise(kEventWindow, kWindowFocusLost, static_cast<LPARAM>(wParam), 0, ignored);
    default:
        break;
    }
    return std::nullopt;
}

std::optional<bool> CVLWindow::TranslateControlMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                                       LRESULT& result)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        return Raise(kEventRouter, kRouterMenuOpen, static_cast<LPARAM>(wParam), lParam, result);
    case WM_COMMAND:
        if (lParam == 0)
            return Raise(kEventRouter, kRouterCommand, HIWORD(wParam), LOWORD(wParam), result);
        if (CVLWindow* source = FromHandle(reinterpret_cast<HWND>(lParam));
            source && source != this) {
            // What the control's observers leave reaches this window as the
            // raw message (a dialog's unobserved OK button still ends it).
            const auto alive = WatchWindow();
            if (source->OnControlCommand(HIWORD(wParam)) || !IsAlive(alive)) {
                result = 0;
                return true;
            }
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && Reflect(header->hwndFrom, message, wParam, lParam, result))
            return true;
        break;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlType != ODT_MENU &&
            Reflect(item->hwndItem, message, wParam, lParam, result))
            return true;
        break;
    }
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        if (wParam != 0 && Reflect(GetDlgItem(m_window, static_cast<int>(wParam)), message, wParam,
                                   lParam, result))
            return true;
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (Reflect(reinterpret_cast<HWND>(lParam), message, wParam, lParam, result))
            return true;
        break;
    default:
        break;
    }
    return std::nullopt;
}

#include "kits/toolkit/Window.h"

#include "kits/toolkit/CustomFrame.h"
#include "kits/toolkit/ToolTip.h"
#include "kits/toolkit/VLGui.h"

#include <commctrl.h>

#include <mutex>
#include <unordered_map>

namespace {

// Each joined window's object and the procedure the window had before. The
// table is the process's own, so finding the object of a window asks nothing
// of the system, which every message of every window does. A window whose
// object left while another procedure sat above the toolkit's keeps a record
// without an object, which only passes messages on until the window goes.
struct JoinedWindow
{
    CVLWindow* object = nullptr;
    WNDPROC previous = nullptr;
    bool unicode = false;
};

struct JoinedTable
{
    std::mutex lock;
    std::unordered_map<HWND, JoinedWindow> windows;
};

JoinedTable& Joined()
{
    // Never destroyed: windows may still end during static destruction.
    static JoinedTable& table = *new JoinedTable;
    return table;
}

bool FindJoined(HWND window, JoinedWindow& record)
{
    JoinedTable& table = Joined();
    std::lock_guard<std::mutex> hold(table.lock);
    const auto found = table.windows.find(window);
    if (found == table.windows.end())
        return false;
    record = found->second;
    return true;
}

LONG_PTR WindowProcOf(HWND window, bool unicode)
{
    return unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                   : GetWindowLongPtrA(window, GWLP_WNDPROC);
}

LONG_PTR SetWindowProcOf(HWND window, bool unicode, LONG_PTR proc)
{
    return unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, proc)
                   : SetWindowLongPtrA(window, GWLP_WNDPROC, proc);
}

LRESULT CallPrevious(const JoinedWindow& record, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    if (!record.previous)
        return record.unicode ? DefWindowProcW(window, message, wParam, lParam)
                              : DefWindowProcA(window, message, wParam, lParam);
    return record.unicode ? CallWindowProcW(record.previous, window, message, wParam, lParam)
                          : CallWindowProcA(record.previous, window, message, wParam, lParam);
}

} // namespace

DWORD VLWin32Style(DWORD toolkitStyle, bool hasParent)
{
    DWORD style = toolkitStyle & kStyleWin32Mask;
    if (toolkitStyle & kStyleChild)
        style |= WS_CHILD;
    if (toolkitStyle & kStylePopup)
        style |= WS_POPUP;
    if (toolkitStyle & kStyleClipChildren)
        style |= WS_CLIPCHILDREN;
    if (toolkitStyle & kStyleTabStop)
        style |= WS_TABSTOP;
    // A window with a parent is its child, unless it asks to be a pop-up or
    // has a caption of its own (then the parent only owns it).
    if (hasParent && !(style & (WS_POPUP | WS_CHILD)) && (style & WS_CAPTION) != WS_CAPTION)
        style |= WS_CHILD;
    return style;
}

DWORD VLWin32ExStyle(DWORD toolkitStyle)
{
    return (toolkitStyle & kStyleClientEdge) ? WS_EX_CLIENTEDGE : 0;
}

CVLWindow::~CVLWindow()
{
    if (m_customFrame)
        m_customFrame->m_window = nullptr;
    HWND window = m_window;
    const bool owns = m_ownsWindow;
    Unjoin();
    if (owns && window && IsWindow(window))
        DestroyWindow(window);
}

CVLWindow* CVLWindow::FromHandle(HWND window)
{
    JoinedWindow record;
    return window && FindJoined(window, record) ? record.object : nullptr;
}

bool CVLWindow::Join(HWND window, bool owns)
{
    if (!window || m_window)
        return false;
    {
        JoinedTable& table = Joined();
        std::lock_guard<std::mutex> hold(table.lock);
        const auto found = table.windows.find(window);
        if (found != table.windows.end()) {
            if (found->second.object)
                return false;
            // The toolkit's procedure is still in the window's chain.
            found->second.object = this;
        } else {
            // The record is in place before the first message can arrive.
            const bool unicode = IsWindowUnicode(window) != FALSE;
            JoinedWindow& record = table.windows[window];
            record = JoinedWindow{this, nullptr, unicode};
            const LONG_PTR previous = SetWindowProcOf(
                window, unicode, reinterpret_cast<LONG_PTR>(&CVLWindow::JoinedProc));
            if (!previous) {
                table.windows.erase(window);
                return false;
            }
            record.previous = reinterpret_cast<WNDPROC>(previous);
        }
    }
    m_window = window;
    m_ownsWindow = owns;
    return true;
}

// The procedure of every joined window: the object's handlers first, then
// the procedure the window had before.
LRESULT CALLBACK CVLWindow::JoinedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    JoinedWindow record;
    if (!FindJoined(window, record))
        return CallPrevious(record, window, message, wParam, lParam);
    CVLWindow* self = record.object;
    if (message == WM_NCDESTROY) {
        // The window goes; the object stays and forgets it.
        if (self)
            self->Unjoin();
        {
            JoinedTable& table = Joined();
            std::lock_guard<std::mutex> hold(table.lock);
            table.windows.erase(window);
        }
        return CallPrevious(record, window, message, wParam, lParam);
    }
    if (!self)
        return CallPrevious(record, window, message, wParam, lParam);
    const auto alive = self->WatchWindow();
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = self->OnWndMsg(message, wParam, lParam, result);
    } catch (...) {
        // No exception leaves a window procedure; the message gets the default.
        handled = false;
    }
    if (handled)
        return result;
    // The object may have ended in its handlers; the window gets its default
    // handling as long as it is there.
    if (!IsWindow(window))
        return result;
    return CallPrevious(record, window, message, wParam, lParam);
}

void CVLWindow::Unjoin()
{
    if (!m_window)
        return;
    if (m_hasToolTip)
        VLToolTipRemove(m_window);
    m_hasToolTip = false;
    {
        JoinedTable& table = Joined();
        std::lock_guard<std::mutex> hold(table.lock);
        const auto found = table.windows.find(m_window);
        if (found != table.windows.end()) {
            const JoinedWindow& record = found->second;
            const LONG_PTR own = reinterpret_cast<LONG_PTR>(&CVLWindow::JoinedProc);
            // Only a procedure on top leaves the chain; one under another's
            // stays and passes messages on.
            if (!IsWindow(m_window)) {
                table.windows.erase(found);
            } else if (WindowProcOf(m_window, record.unicode) == own) {
                SetWindowProcOf(m_window, record.unicode,
                                reinterpret_cast<LONG_PTR>(record.previous));
                table.windows.erase(found);
            } else {
                found->second.object = nullptr;
            }
        }
    }
    m_window = nullptr;
    m_ownsWindow = false;
    m_trackingLeave = false;
}

bool CVLWindow::Attach(HWND window)
{
    return Join(window, false);
}

void CVLWindow::Detach()
{
    Unjoin();
}

void CVLWindow::Destroy()
{
    HWND window = m_window;
    if (!window)
        return;
    if (m_ownsWindow)
        DestroyWindow(window); // WM_NCDESTROY unjoins
    else
        Unjoin();
}

bool CVLWindow::CreateOfClass(const char* className, HWND parent, DWORD win32Style, DWORD exStyle,
                              int x, int y, int width, int height, const char* title,
                              HMENU menuOrId)
{
    if (m_window)
        return false;
    HWND window = CreateWindowExA(exStyle, className, title ? title : "", win32Style, x, y, width,
                                  height, parent, menuOrId, VLGuiGetInstance(), this);
    if (!window)
        return false;
    // Windows of the toolkit's class joined at WM_NCCREATE; others join now.
    if (m_window != window && !Join(window, true)) {
        DestroyWindow(window);
        return false;
    }
    m_ownsWindow = true;
    if (!GetFont())
        SetFont(VLGuiGetControlsFont(), false);
    LRESULT ignored = 0;
    const auto alive = WatchWindow();
    Raise(kEventWindow, kWindowCreated, 0, 0, ignored);
    return IsAlive(alive) && m_window == window;
}

bool CVLWindow::Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                       const char* title)
{
    HWND parentWindow = parent ? parent->GetWindowHandle() : nullptr;
    SetPaintEvents(true);
    return CreateOfClass(kVLWindowClassName, parentWindow,
                         VLWin32Style(style, parentWindow != nullptr), VLWin32ExStyle(style), x, y,
                         width, height, title, nullptr);
}

void CVLWindow::Show(int command)
{
    if (m_window)
        ShowWindow(m_window, command);
}

bool CVLWindow::IsShown() const
{
    return m_window && IsWindowVisible(m_window);
}

void CVLWindow::Center()
{
    if (!m_window)
        return;
    HWND around = GetParentHandle();
    if (!around)
        around = GetWindow(m_window, GW_OWNER);
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT target = area;
    if (around)
        ::GetWindowRect(around, &target);
    const CVLxRect own = GetScreenRect();
    long x = target.left + ((target.right - target.left) - own.Width()) / 2;
    long y = target.top + ((target.bottom - target.top) - own.Height()) / 2;
    x = std::max(area.left, std::min(x, area.right - own.Width()));
    y = std::max(area.top, std::min(y, area.bottom - own.Height()));
    POINT origin = {x, y};
    if (GetStyle() & WS_CHILD)
        ScreenToClient(GetParentHandle(), &origin);
    SetWindowPos(m_window, nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVLWindow::Enable(bool enable)
{
    if (m_window)
        EnableWindow(m_window, enable ? TRUE : FALSE);
}

bool CVLWindow::IsEnabled() const
{
    return m_window && IsWindowEnabled(m_window);
}

bool CVLWindow::ParentPaintBackground(CVLDC&, const RECT&)
{
    return false;
}

CVLWindow::operator VLxWindow() const
{
    VLxWindow description = {};
    description.handle = m_window;
    if (m_window) {
        description.owner = GetWindow(m_window, GW_OWNER);
        ::GetWindowRect(m_window, &description.rect);
        description.style = GetStyle();
        description.exStyle = GetExStyle();
        description.id = GetControlId();
    }
    return description;
}

HWND CVLWindow::GetParentHandle() const
{
    return (m_window && (GetStyle() & WS_CHILD)) ? ::GetParent(m_window) : nullptr;
}

UINT CVLWindow::GetControlId() const
{
    return (m_window && (GetStyle() & WS_CHILD)) ? static_cast<UINT>(GetDlgCtrlID(m_window)) : 0;
}

void CVLWindow::Move(int x, int y, int width, int height, bool repaint)
{
    if (m_window)
        MoveWindow(m_window, x, y, width, height, repaint ? TRUE : FALSE);
}

void CVLWindow::Move(const RECT& rect, bool repaint)
{
    Move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

CVLxRect CVLWindow::GetClientArea() const
{
    CVLxRect rect;
    if (m_window)
        ::GetClientRect(m_window, &rect);
    return rect;
}

CVLxRect CVLWindow::GetScreenRect() const
{
    CVLxRect rect;
    if (m_window)
        ::GetWindowRect(m_window, &rect);
    return rect;
}

CVLxRect CVLWindow::GetRectInParent() const
{
    CVLxRect rect = GetScreenRect();
    if (HWND parent = GetParentHandle())
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CVLWindow::Invalidate(bool erase)
{
    if (m_window)
        InvalidateRect(m_window, nullptr, erase ? TRUE : FALSE);
}

void CVLWindow::Repaint()
{
    if (m_window)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CVLWindow::SetFont(HFONT font, bool redraw)
{
    if (m_window)
        SendMessageA(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

HFONT CVLWindow::GetFont() const
{
    return m_window ? reinterpret_cast<HFONT>(SendMessageA(m_window, WM_GETFONT, 0, 0)) : nullptr;
}

void CVLWindow::SetTitle(const char* title)
{
    if (m_window)
        SetWindowTextA(m_window, title ? title : "");
}

int CVLWindow::GetTitle(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    return m_window ? GetWindowTextA(m_window, buffer, size) : 0;
}

DWORD CVLWindow::GetStyle() const
{
    return m_window ? static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_STYLE)) : 0;
}

DWORD CVLWindow::GetExStyle() const
{
    return m_window ? static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_EXSTYLE)) : 0;
}

void CVLWindow::ModifyStyle(DWORD remove, DWORD add)
{
    if (!m_window)
        return;
    SetWindowLongPtrA(m_window, GWL_STYLE, static_cast<LONG_PTR>((GetStyle() & ~remove) | add));
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CVLWindow::ModifyExStyle(DWORD remove, DWORD add)
{
    if (!m_window)
        return;
    SetWindowLongPtrA(m_window, GWL_EXSTYLE, static_cast<LONG_PTR>((GetExStyle() & ~remove) | add));
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int CVLWindow::GetShowState() const
{
    if (!m_window || !IsWindowVisible(m_window))
        return kShowStateHidden;
    if (IsIconic(m_window))
        return kShowStateMinimized;
    if (IsZoomed(m_window))
        return kShowStateMaximized;
    return kShowStateNormal;
}

void CVLWindow::SetShowState(int state)
{
    static constexpr int kCommands[] = {SW_HIDE, SW_SHOWNORMAL, SW_MINIMIZE, SW_RESTORE,
                                        SW_MAXIMIZE};
    if (state >= 0 && state < static_cast<int>(std::size(kCommands)))
        Show(kCommands[state]);
}

void CVLWindow::SetZOrderPosition(int position)
{
    if (!m_window)
        return;
    static const HWND kAfter[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_TOP};
    if (position < 0 || position >= static_cast<int>(std::size(kAfter)))
        return;
    const UINT flags =
        SWP_NOMOVE | SWP_NOSIZE | (position == kZOrderForeground ? 0 : SWP_NOACTIVATE);
    SetWindowPos(m_window, kAfter[position], 0, 0, 0, 0, flags);
    if (position == kZOrderForeground)
        ::SetForegroundWindow(m_window);
}

bool CVLWindow::SetForegroundWindow(bool activate)
{
    if (!m_window)
        return false;
    if (!activate)
        return SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != FALSE;
    return ::SetForegroundWindow(m_window) != FALSE;
}

void CVLWindow::SetFocus()
{
    if (m_window)
        ::SetFocus(m_window);
}

bool CVLWindow::HasFocus() const
{
    return m_window && GetFocus() == m_window;
}

bool CVLWindow::StartTimer(UINT_PTR id, UINT milliseconds)
{
    return m_window && ::SetTimer(m_window, id, milliseconds, nullptr) != 0;
}

void CVLWindow::StopTimer(UINT_PTR id)
{
    if (m_window)
        KillTimer(m_window, id);
}

LRESULT CVLWindow::SendMsg(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_window ? SendMessageA(m_window, message, wParam, lParam) : 0;
}

bool CVLWindow::PostMsg(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_window && PostMessageA(m_window, message, wParam, lParam) != FALSE;
}

void CVLWindow::SetToolTip(const char* text)
{
    if (!m_window)
        return;
    if (text && *text)
        m_hasToolTip = VLToolTipSet(m_window, text);
    else if (m_hasToolTip) {
        VLToolTipRemove(m_window);
        m_hasToolTip = false;
    }
}

bool CVLWindow::PaintParentBackground(CVLDC& dc)
{
    CVLWindow* parent = GetParent();
    if (!parent || !parent->IsParentPaintBackgroundEnabled())
        return false;
    const CVLxRect place = GetRectInParent();
    // The parent draws in its own coordinates; move the origin so that its
    // picture lands under this window.
    const POINT old = dc.SetViewportOrigin(-place.left, -place.top);
    const bool painted = parent->ParentPaintBackground(dc, place);
    dc.SetViewportOrigin(old.x, old.y);
    return painted;
}

void CVLWindow::PaintBackground(CVLDC& dc, COLORREF back)
{
    const CVLxRect area = GetClientArea();
    if (back != CLR_NONE)
        dc.FillSolid(area, back);
    else if (!PaintParentBackground(dc))
        dc.FillWithBrush(area, GetSysColorBrush(COLOR_BTNFACE));
}

void CVLWindow::PaintToScreen(CVLDC& target, const CVLMemoryDC& picture, COLORREF backgroundColor)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    CVLMemoryDC composed(target, width, height);
    if (PaintParentBackground(composed)) {
        composed.BlitTransparent(0, 0, width, height, picture, 0, 0, backgroundColor);
        target.Blit(0, 0, width, height, composed, 0, 0);
    } else {
        target.Blit(0, 0, width, height, picture, 0, 0);
    }
}

/*
 * Gives the status windows their window class, message handling and flicker-free painting.
 * WindowProc finds the object through the window's user data, offers each message to OnMessage
 * first, and handles painting and clicks itself when that declines. OnPaint prepares the shared
 * canvas, lets the derived Paint draw on it, and copies the result to the screen in one step. The
 * canvas is counted by the constructor and destructor, and since all windows draw on the same one,
 * a picture must be copied out before another window paints.
 */
#include "mainwnd/StatusWindow.h"

#include "mainwnd/GdiCache.h"

#include "kits/toolkit/VLGui.h"

#include <algorithm>

namespace {

int g_canvasUsers = 0;
HBITMAP g_canvas = nullptr;

} // namespace

void CStatusCanvas::AddUser()
{
    if (g_canvasUsers++ == 0) {
        HDC screen = GetDC(nullptr);
        // As wide as the whole virtual screen, so resizing a window does not call for a new
        // bitmap.
        g_canvas =
            CreateCompatibleBitmap(screen, GetSystemMetrics(SM_CXVIRTUALSCREEN), kStatusMaxHeight);
        ReleaseDC(nullptr, screen);
    }
}

void CStatusCanvas::RemoveUser()
{
    if (g_canvasUsers > 0 && --g_canvasUsers == 0 && g_canvas) {
        DeleteObject(g_canvas);
        g_canvas = nullptr;
    }
}

HBITMAP CStatusCanvas::GetBitmap()
{
    return g_canvas;
}

// The pointer to the class name is kept, not a copy, and CreateWindowOf uses it later, so the
// string must outlive the object.
CStatusWindow::CStatusWindow(const char* className) : m_className(className)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CStatusWindow::WindowProc;
    windowClass.hInstance = VLGuiGetInstance();
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass); // fails harmlessly once the class exists
    CStatusCanvas::AddUser();
}

CStatusWindow::~CStatusWindow()
{
    // Cleared before the window is destroyed: the derived part of the object is already gone here,
    // so the last messages must go to DefWindowProcA and not to OnMessage.
    if (m_window)
        SetWindowLongPtrA(m_window.get(), GWLP_USERDATA, 0);
    m_window.reset();
    CStatusCanvas::RemoveUser();
}

bool CStatusWindow::CreateWindowOf(UINT id, HWND parent, int x, int y, int width, int height,
                                   const StatusColors& colors)
{
    m_colors = colors;
    m_owner = parent;
    HWND window = CreateWindowExA(
        WS_EX_CLIENTEDGE, m_className, m_className, WS_CHILD | WS_VISIBLE, x, y, width, height,
        parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), VLGuiGetInstance(), nullptr);
    if (!window)
        return false;
    m_window.reset(window);
    // Messages sent while CreateWindowExA runs, WM_CREATE among them, come before this and get the
    // default handling; OnMessage does not see them.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void CStatusWindow::SetFonts(HFONT windowFont, HFONT labelsFont)
{
    m_windowFont = windowFont;
    m_labelsFont = labelsFont;
}

void CStatusWindow::SetImageLists(HIMAGELIST normal, HIMAGELIST compact, HIMAGELIST status)
{
    m_normalImages = normal;
    m_compactImages = compact;
    m_statusImages = status;
}

void CStatusWindow::SetCompact(bool compact)
{
    m_compact = compact;
}

void CStatusWindow::SetClientEdge(bool edge)
{
    HWND window = m_window.get();
    if (!window)
        return;
    LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
    style = edge ? (style | WS_EX_CLIENTEDGE) : (style & ~static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    SetWindowLongPtrA(window, GWL_EXSTYLE, style);
    // Windows keeps the old frame until SWP_FRAMECHANGED makes it work out the border again; the
    // other flags leave place, size, order and activation alone.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CStatusWindow::Repaint()
{
    if (m_window)
        RedrawWindow(m_window.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// Takes the shared brush for the back colour if there is one. Otherwise a brush of its own is made
// at the first call and kept, so that painting does not create one each time.
HBRUSH CStatusWindow::BackBrush() const
{
    if (HBRUSH cached = CachedBrush(m_colors.back))
        return cached;
    if (!m_ownBrush)
        const_cast<UniqueBrush&>(m_ownBrush).reset(CreateSolidBrush(m_colors.back));
    return m_ownBrush.get();
}

void CStatusWindow::SetMessage(const char* text)
{
    m_message = CutText(text, MAX_PATH);
    Repaint();
}

void CStatusWindow::ShowMessage(bool show)
{
    m_showMessage = show;
    Repaint();
}

// The size counts the closing null, so MAX_PATH (260) leaves at most 259 characters. It must be at
// least 1, because size - 1 is unsigned.
std::string CStatusWindow::CutText(const char* text, size_t size)
{
    std::string cut = text ? text : "";
    if (cut.size() > size - 1)
        cut.resize(size - 1);
    return cut;
}

CVLxSize CStatusWindow::BitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap && GetObjectA(bitmap, sizeof info, &info))
        return CVLxSize(info.bmWidth, info.bmHeight);
    return CVLxSize();
}

bool CStatusWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

void CStatusWindow::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC target = BeginPaint(m_window.get(), &paint);
    RECT client = {};
    GetClientRect(m_window.get(), &client);
    // The canvas has no rows below kStatusMaxHeight.
    client.bottom = std::min<long>(client.bottom, kStatusMaxHeight);
    HBITMAP canvas = CStatusCanvas::GetBitmap();
    // Without a canvas nothing is drawn, but BeginPaint and EndPaint still run; otherwise the area
    // would stay invalid and WM_PAINT would keep coming.
    if (canvas) {
        CVLMemoryDC picture(canvas);
        HGDIOBJ oldFont = SelectObject(picture.GetHDC(), PaintFont());
        SetBkMode(picture.GetHDC(), OPAQUE);
        SetBkColor(picture.GetHDC(), m_colors.back);
        FillRect(picture.GetHDC(), &client, BackBrush());
        Paint(picture, client);
        SelectObject(picture.GetHDC(), oldFont);
        BitBlt(target, 0, 0, client.right, client.bottom, picture.GetHDC(), 0, 0, SRCCOPY);
    }
    EndPaint(m_window.get(), &paint);
}

void CStatusWindow::ForwardToOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_owner)
        return;
    // The cast to short keeps the sign: a low word of 0xFFFF is -1, not 65535. The point is then
    // turned into the owner's coordinates, so (5, 3) in a client area that starts at (100, 200) in
    // the owner arrives as (105, 203).
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    MapWindowPoints(m_window.get(), m_owner, &point, 1);
    SendMessageA(m_owner, message, wParam, MAKELPARAM(point.x, point.y));
}

LRESULT CALLBACK CStatusWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CStatusWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        LRESULT result = 0;
        // The derived window comes first, so it can take over any message handled below, clicks
        // and painting included.
        if (self->OnMessage(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_PAINT:
            self->OnPaint();
            return 0;
        case WM_ERASEBKGND:
            // Claims the erasing as done: OnPaint fills the background on the canvas, and erasing
            // on the screen first would flicker.
            return 1;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONUP:
            self->ForwardToOwner(message, wParam, lParam);
            return 0;
        default:
            break;
        }
    } catch (...) {
        // Nothing leaves a window procedure; the message gets the default.
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

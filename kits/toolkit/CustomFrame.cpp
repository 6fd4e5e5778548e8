#include "kits/toolkit/CustomFrame.h"

#include "kits/toolkit/VLGui.h"
#include "kits/toolkit/Window.h"

namespace {

// lParam -1 asks the system not to repaint the frame on activation.
constexpr LPARAM kNoFrameRepaint = -1;
constexpr int kLargeLogoCaption = 35;

} // namespace

CVLCustomFrame::CVLCustomFrame(CVLWindow* window) : m_window(window)
{
    if (m_window) {
        if (m_window->m_customFrame)
            m_window->m_customFrame->m_window = nullptr;
        m_window->m_customFrame = this;
    }
}

CVLCustomFrame::~CVLCustomFrame()
{
    if (m_window && m_window->m_customFrame == this)
        m_window->m_customFrame = nullptr;
}

HWND CVLCustomFrame::GetWindowHandle() const
{
    return m_window ? m_window->GetWindowHandle() : nullptr;
}

bool CVLCustomFrame::IsValid() const
{
    HWND window = GetWindowHandle();
    return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

bool CVLCustomFrame::FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!IsValid())
        return false;
    switch (message) {
    case WM_NCPAINT:
        return OnNCPaint(reinterpret_cast<HRGN>(wParam), result);
    case WM_NCACTIVATE:
        return OnNCActivate(wParam != FALSE, result);
    case WM_SETTEXT:
        return OnSetText(result, lParam);
    case WM_NCLBUTTONDOWN: {
        const POINT point = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
        if (OnNCButtonDown(static_cast<UINT>(wParam), point)) {
            result = 0;
            return true;
        }
        return false;
    }
    case WM_NCLBUTTONUP: {
        const POINT point = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
        return OnNCClick(point);
    }
    case WM_LBUTTONUP: {
        const POINT point = {static_cast<short>(LOWORD(lParam)),
                             static_cast<short>(HIWORD(lParam))};
        OnClientClick(point);
        return false;
    }
    case WM_SETCURSOR: {
        POINT point = {};
        GetCursorPos(&point);
        if (OnSetCursor(LOWORD(lParam), point)) {
            result = TRUE;
            return true;
        }
        return false;
    }
    case WM_SETTINGCHANGE:
        OnSettingChange();
        return false;
    case WM_SIZE:
    case WM_STYLECHANGED:
        OnFrameChanged();
        return false;
    default:
        return false;
    }
}

bool CVLCustomFrame::OnNCPaint(HRGN region, LRESULT& result)
{
    result = DefWindowProcA(GetWindowHandle(), WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    RedrawCaption();
    return true;
}

bool CVLCustomFrame::OnFrameChanged()
{
    return false;
}

bool CVLCustomFrame::OnNCButtonDown(UINT, const POINT&)
{
    return false;
}

bool CVLCustomFrame::OnNCActivate(bool active, LRESULT& result)
{
    m_active = active;
    result =
        DefWindowProcA(GetWindowHandle(), WM_NCACTIVATE, active ? TRUE : FALSE, kNoFrameRepaint);
    RedrawCaption();
    return true;
}

bool CVLCustomFrame::OnSetCursor(UINT, const POINT&)
{
    return false;
}

void CVLCustomFrame::OnSettingChange() {}

bool CVLCustomFrame::OnSetText(LRESULT& result, LPARAM text)
{
    result = DefWindowProcA(GetWindowHandle(), WM_SETTEXT, 0, text);
    RedrawCaption();
    return true;
}

bool CVLCustomFrame::OnNCClick(const POINT&)
{
    return false;
}

bool CVLCustomFrame::OnClientClick(const POINT&)
{
    return false;
}

void CVLCustomFrame::GetNonClientData(VLNonClientData& data) const
{
    data = VLNonClientData();
    HWND window = GetWindowHandle();
    if (!window)
        return;
    RECT outer = {};
    GetWindowRect(window, &outer);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const int border = GetSystemMetrics((style & WS_THICKFRAME) ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    const int borderY =
        GetSystemMetrics((style & WS_THICKFRAME) ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    const long width = outer.right - outer.left;
    const long height = outer.bottom - outer.top;
    data.window.Set(0, 0, width, height);
    data.caption.Set(border, borderY, width - border, borderY + captionHeight);
    data.logo.Set(data.caption.left, data.caption.top, data.caption.left + captionHeight,
                  data.caption.bottom);
    const int buttonWidth = GetSystemMetrics(SM_CXSIZE) - 2;
    const int buttonHeight = captionHeight - 4;
    const long top = data.caption.top + 2;
    long right = data.caption.right - 2;
    data.closeButton.Set(right - buttonWidth, top, right, top + buttonHeight);
    right = data.closeButton.left - 2;
    data.maximizeButton.Set(right - buttonWidth, top, right, top + buttonHeight);
    right = data.maximizeButton.left;
    data.minimizeButton.Set(right - buttonWidth, top, right, top + buttonHeight);
    data.active = m_active;
    data.zoomed = IsZoomed(window) != FALSE;
    data.hasMaximize = (style & WS_MAXIMIZEBOX) != 0;
    data.largeLogo = captionHeight >= kLargeLogoCaption;
}

void CVLCustomFrame::PaintCaption(CVLDC& dc, const VLNonClientData& data)
{
    dc.FillSolid(data.caption,
                 GetSysColor(data.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    RECT button = data.closeButton;
    VLDrawFrameControl(dc.GetHDC(), &button, DFC_CAPTION, DFCS_CAPTIONCLOSE);
}

void CVLCustomFrame::RedrawCaption()
{
    HWND window = GetWindowHandle();
    if (!window || !IsWindowVisible(window))
        return;
    VLNonClientData data;
    GetNonClientData(data);
    HDC screen = GetWindowDC(window);
    if (!screen)
        return;
    {
        CVLDC target(screen);
        CVLMemoryDC picture(target, data.window.Width(), data.caption.bottom);
        // Starts from what is on the screen, so that a partial caption keeps the rest.
        picture.Blit(0, 0, data.window.Width(), data.caption.bottom, target, 0, 0);
        PaintCaption(picture, data);
        target.Blit(data.caption.left, data.caption.top, data.caption.Width(),
                    data.caption.Height(), picture, data.caption.left, data.caption.top);
    }
    ReleaseDC(window, screen);
}

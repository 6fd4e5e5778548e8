/*
 * Paints a window caption by hand and makes the logo in it react to the mouse. PaintCaption layers
 * the bar, the logo box, the buttons, the title and the logo, taking rectangles and states from
 * VLNonClientData. The mouse handlers share IsOnLogo, which tests a screen point against the logo
 * rectangle. The scaled logo is kept in a bitmap that frame and setting changes mark as stale, and
 * PaintLogo rebuilds it at the next painting.
 */
#include "mainwnd/CaptionFrame.h"

#include "mainwnd/ServicePages.h"

#include "app/ServiceAddresses.h"
#include "common/PlatformInfo.h"
#include "kits/toolkit/ScopedDC.h"
#include "kits/toolkit/VLGui.h"
#include "kits/toolkit/Window.h"
#include "resources/art/ArtIds.h"

#include <algorithm>

namespace {

constexpr COLORREF kLogoKey = RGB(255, 0, 255);
constexpr int kTitleGap = 8;
constexpr int kMinimumColorBits = 8; // more than 256 colours draws a gradient
constexpr WORD kFirstGradientMajor = 5;

HBITMAP LoadPicture(UINT id)
{
    // A DIB section keeps the resource's own colours instead of mapping them to the display, which
    // the match against kLogoKey in PaintLogo depends on. The caller owns the handle.
    return static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
}

CVLxSize SizeOf(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap && GetObjectA(bitmap, sizeof info, &info))
        return CVLxSize(info.bmWidth, info.bmHeight);
    return CVLxSize();
}

// Windows 98 and NT systems from major version 5 on define a second caption colour; elsewhere
// PaintBar fades to black.
bool SystemHasGradientCaptions()
{
    PlatformInfo info = {};
    const LONG platform = GetPlatformInfo(&info);
    return platform == kPlatformWin98 ||
           (platform == kPlatformWinNT && info.major >= kFirstGradientMajor);
}

} // namespace

void OpenHomePage()
{
    OpenServicePage(kServiceHome, nullptr);
}

CCaptionFrame::CCaptionFrame(CVLWindow* window, UINT largeLogo, UINT smallLogo)
    : CVLCustomFrame(window), m_largeLogo(LoadPicture(largeLogo)),
      m_smallLogo(LoadPicture(smallLogo))
{
    m_hand.Load(VLGuiGetInstance(), IDCUR_HAND);
}

bool CCaptionFrame::OnFrameChanged()
{
    m_logoStale = true;
    return true;
}

void CCaptionFrame::OnSettingChange()
{
    // The cache includes a copy of the box behind the logo, painted in a system colour, so it
    // would keep the old colour after a change of scheme.
    m_logoStale = true;
    CVLCustomFrame::OnSettingChange();
}

CVLxRect CCaptionFrame::GetLogoRect() const
{
    VLNonClientData data;
    GetNonClientData(data);
    return data.logo;
}

bool CCaptionFrame::IsOnLogo(const POINT& screenPoint) const
{
    HWND window = GetWindowHandle();
    if (!window)
        return false;
    RECT outer = {};
    GetWindowRect(window, &outer);
    // These coordinates count from the window's outer corner, not from the client area: with the
    // window at 100, 50 the screen point 110, 60 becomes 10, 10.
    const POINT inWindow = {screenPoint.x - outer.left, screenPoint.y - outer.top};
    const CVLxRect logo = GetLogoRect();
    return PtInRect(&logo, inWindow) != FALSE;
}

// A press in the system-menu area but off the logo is sent again as a caption press; since that
// message carries HTCAPTION, it cannot enter the same branch twice. For other hit codes the result
// just tells whether the point is on the logo.
bool CCaptionFrame::OnNCButtonDown(UINT hitTest, const POINT& screenPoint)
{
    if (hitTest == HTSYSMENU) {
        if (IsOnLogo(screenPoint))
            return false;
        // The rest of the system-menu area moves the window like the caption.
        SendMessageA(GetWindowHandle(), WM_NCLBUTTONDOWN, HTCAPTION,
                     MAKELPARAM(screenPoint.x, screenPoint.y));
        return true;
    }
    return IsOnLogo(screenPoint);
}

bool CCaptionFrame::OnSetCursor(UINT, const POINT& screenPoint)
{
    if (!m_hand || !IsOnLogo(screenPoint))
        return false;
    SetCursor(m_hand);
    return true;
}

bool CCaptionFrame::OnNCClick(const POINT& screenPoint)
{
    if (!IsOnLogo(screenPoint))
        return false;
    OpenHomePage();
    return true;
}

bool CCaptionFrame::OnClientClick(const POINT&)
{
    // The logo lies in the caption; a client click never reaches it.
    return false;
}

// The order matters: PaintBar fills the whole caption and would wipe out anything drawn earlier,
// and PaintLogo copies the finished logo box into its cache.
void CCaptionFrame::PaintCaption(CVLDC& dc, const VLNonClientData& data)
{
    PaintBar(dc, data);
    PaintLogoBox(dc, data.logo);
    PaintButtons(dc, data);
    PaintTitle(dc, data);
    PaintLogo(dc, data);
}

void CCaptionFrame::PaintBar(CVLDC& dc, const VLNonClientData& data) const
{
    dc.FillWithBrush(data.caption, GetSysColorBrush(COLOR_MENU));
    const COLORREF start = GetSysColor(data.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    CVLxRect bar = data.caption;
    // The bottom row is kept free for the line in the face colour that is drawn last.
    --bar.bottom;
    if (GetDeviceCaps(dc.GetHDC(), BITSPIXEL) > kMinimumColorBits) {
        const COLORREF end = SystemHasGradientCaptions()
                                 ? GetSysColor(data.active ? COLOR_GRADIENTACTIVECAPTION
                                                           : COLOR_GRADIENTINACTIVECAPTION)
                                 : RGB(0, 0, 0);
        // TRIVERTEX channels are 16 bits wide, so each 8-bit value moves to the high byte: 0xFF
        // becomes 0xFF00. The two vertices are opposite corners, blended from left to right.
        TRIVERTEX vertices[2] = {{bar.left, bar.top, static_cast<COLOR16>(GetRValue(start) << 8),
                                  static_cast<COLOR16>(GetGValue(start) << 8),
                                  static_cast<COLOR16>(GetBValue(start) << 8), 0},
                                 {bar.right, bar.bottom, static_cast<COLOR16>(GetRValue(end) << 8),
                                  static_cast<COLOR16>(GetGValue(end) << 8),
                                  static_cast<COLOR16>(GetBValue(end) << 8), 0}};
        GRADIENT_RECT gradient = {0, 1};
        GdiGradientFill(dc.GetHDC(), vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_H);
    } else {
        dc.FillWithBrush(
            bar, GetSysColorBrush(data.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    CVLPen face(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    CScopedPen pen(&dc, face);
    dc.DrawLine(data.caption.left, data.caption.bottom - 1, data.caption.right,
                data.caption.bottom - 1);
}

void CCaptionFrame::PaintLogoBox(CVLDC& dc, const CVLxRect& box) const
{
    dc.FillWithBrush(box, GetSysColorBrush(COLOR_3DFACE));
    dc.DrawEdge3d(box, BDR_RAISEDINNER, BF_RECT);
    // The small triangle in the box's lower right corner hints at the menu behind it.
    const long size = std::max(2L, box.Height() / 5);
    // A box 30 pixels high gives sides of 6 pixels. The offset of 2 keeps the triangle clear of
    // the raised edge.
    const POINT corner[3] = {{box.right - 2, box.bottom - 2 - size},
                             {box.right - 2, box.bottom - 2},
                             {box.right - 2 - size, box.bottom - 2}};
    HBRUSH highlight = GetSysColorBrush(COLOR_3DHIGHLIGHT);
    CScopedBrush brush(&dc, highlight);
    CScopedPen pen(&dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
    Polygon(dc.GetHDC(), corner, 3);
}

void CCaptionFrame::PaintButtons(CVLDC& dc, const VLNonClientData& data) const
{
    RECT close = data.closeButton;
    VLDrawFrameControl(dc.GetHDC(), &close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    RECT maximize = data.maximizeButton;
    UINT state = data.zoomed ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX;
    if (!data.hasMaximize)
        state |= DFCS_INACTIVE;
    VLDrawFrameControl(dc.GetHDC(), &maximize, DFC_CAPTION, state);
    RECT minimize = data.minimizeButton;
    VLDrawFrameControl(dc.GetHDC(), &minimize, DFC_CAPTION, DFCS_CAPTIONMIN);
}

void CCaptionFrame::PaintTitle(CVLDC& dc, const VLNonClientData& data) const
{
    char title[MAX_PATH] = {};
    GetWindowTextA(GetWindowHandle(), title, sizeof title);
    NONCLIENTMETRICSA metrics = {};
    // The call needs the structure's size beforehand. Reading the font at each painting means that
    // a changed caption font shows without any cache to refresh.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    CVLFont font;
    font.CreateIndirect(metrics.lfCaptionFont);
    CScopedFont scopedFont(&dc, font);
    CScopedBkMode mode(&dc, TRANSPARENT);
    CScopedTextColor color(
        &dc, GetSysColor(data.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // The text stops at the minimise button and above the separator row. DT_NOPREFIX keeps an
    // ampersand in the title visible.
    RECT text = {data.logo.right + kTitleGap, data.caption.top, data.minimizeButton.left,
                 data.caption.bottom - 1};
    dc.DrawTextIn(title, text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CCaptionFrame::PaintLogo(CVLDC& dc, const VLNonClientData& data)
{
    const CVLxRect& logo = data.logo;
    if (logo.Width() <= 0 || logo.Height() <= 0)
        return;
    // The whole rectangle is compared, so a logo that moved or changed size is rebuilt too; other
    // paintings just copy the finished bitmap.
    if (m_logoStale || !m_logoCache || !(m_logoCacheRect == logo)) {
        HBITMAP picture = data.largeLogo ? m_largeLogo.get() : m_smallLogo.get();
        // If the wanted picture did not load, the other one stands in; with neither, the cache
        // holds the bare box.
        if (!picture)
            picture = m_smallLogo ? m_smallLogo.get() : m_largeLogo.get();
        CVLMemoryDC cache(dc, logo.Width(), logo.Height());
        // The picture goes over what is painted so far (the logo box).
        cache.Blit(0, 0, logo.Width(), logo.Height(), dc, logo.left, logo.top);
        if (picture) {
            const CVLxSize size = SizeOf(picture);
            // Scaled to fit the box with its proportions kept; the key stays exact.
            const long roomX = std::max(1L, logo.Width() - 2);
            const long roomY = std::max(1L, logo.Height() - 2);
            // The full width is tried first. A 100 x 50 picture in a 42 x 32 box has room for 40 x
            // 30 and becomes 40 x 20; a 50 x 100 one would be 80 high, so its height is held at 30
            // and its width becomes 15. The lower limits of 1 rule out a division by zero and an
            // empty target.
            long width = roomX;
            long height = std::max(1L, size.cy * roomX / std::max(1L, size.cx));
            if (height > roomY) {
                height = roomY;
                width = std::max(1L, size.cx * roomY / std::max(1L, size.cy));
            }
            CVLMemoryDC source(picture);
            GdiTransparentBlt(cache.GetHDC(), (logo.Width() - width) / 2,
                              (logo.Height() - height) / 2, width, height, source.GetHDC(), 0, 0,
                              size.cx, size.cy, kLogoKey);
        }
        m_logoCache.reset(cache.DetachBitmap());
        m_logoCacheRect = logo;
        m_logoStale = false;
    }
    dc.DrawBitmap(m_logoCache.get(), logo.left, logo.top);
}

#include "kits/toolkit/ImageButton.h"

#include "kits/toolkit/ScopedDC.h"
#include "kits/toolkit/VLGui.h"

#include <cstring>

namespace {

constexpr int kTextGap = 4;

} // namespace

bool CVLImageButton::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                            DWORD style, const char* text)
{
    return CVLControl::Create(id, parent, x, y, width, height, style, text);
}

void CVLImageButton::SetPushedState(bool pushed)
{
    if (m_pushed != pushed) {
        m_pushed = pushed;
        Invalidate();
    }
}

void CVLImageButton::SetButtonFaceColor(COLORREF color)
{
    m_faceColor = color;
    Invalidate();
}

void CVLImageButton::SetButtonImage(HBITMAP bitmap, int face)
{
    if (face < 0 || face >= kFaceCount) {
        if (bitmap)
            DeleteObject(bitmap);
        return;
    }
    m_faces[face].reset(bitmap);
    Invalidate();
}

bool CVLImageButton::LoadButtonImage(UINT resourceId, int face)
{
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(),
                                                   MAKEINTRESOURCEA(VLResourceNumber(resourceId)),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    SetButtonImage(bitmap, face);
    return true;
}

void CVLImageButton::SetImageTransparentColor(COLORREF key)
{
    m_key = key;
    Invalidate();
}

HBITMAP CVLImageButton::GetButtonImage(int face) const
{
    return (face >= 0 && face < kFaceCount) ? m_faces[face].get() : nullptr;
}

int CVLImageButton::GetCurrentFace() const
{
    if (!IsEnabled())
        return kFaceDisabled;
    if (m_pressed || m_pushed)
        return kFacePressed;
    if (m_hot)
        return kFaceHot;
    return kFaceNormal;
}

void CVLImageButton::SetHot(bool hot)
{
    if (m_hot != hot) {
        m_hot = hot;
        Invalidate();
    }
}

bool CVLImageButton::OnEvent(CVLEvent& event)
{
    const DWORD code = event.GetCode();
    if (event.GetKind() == kEventWindow && code == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            PaintButton(*dc);
        return true;
    }
    if (event.GetKind() == kEventRawMessage && code == WM_CAPTURECHANGED) {
        m_tracking = false;
        if (m_pressed) {
            m_pressed = false;
            Invalidate();
        }
        return false;
    }
    if (event.GetKind() == kEventRawMessage && code == WM_ENABLE) {
        Invalidate();
        return false;
    }
    if (event.GetKind() != kEventMouse)
        return false;
    const CVLxRect area = GetClientArea();
    switch (code) {
    case kMouseEnter:
        SetHot(true);
        break;
    case kMouseLeave:
        SetHot(false);
        break;
    case kMouseButtonDown:
        if (event.GetButton() == kMouseButtonLeft && IsEnabled() && GetWindowHandle()) {
            SetCapture(GetWindowHandle());
            m_tracking = true;
            m_pressed = true;
            Invalidate();
        }
        break;
    case kMouseMove:
        if (m_tracking) {
            const bool inside = PtInRect(&area, event.GetPoint()) != FALSE;
            if (inside != m_pressed) {
                m_pressed = inside;
                Invalidate();
            }
        }
        break;
    case kMouseButtonUp:
        if (event.GetButton() == kMouseButtonLeft && m_tracking) {
            const bool click = m_pressed;
            m_tracking = false;
            m_pressed = false;
            ReleaseCapture();
            Invalidate();
            if (click)
                OnClicked();
        }
        break;
    default:
        break;
    }
    // Mouse events stay visible to observers and to derived buttons.
    return false;
}

void CVLImageButton::OnClicked()
{
    if (!m_menu) {
        Notify(kNotifyClicked);
        return;
    }
    const CVLxRect place = GetScreenRect();
    // The menu may outlive this call's button (an observer may delete it).
    const auto alive = WatchWindow();
    HMENU menu = m_menu;
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                       place.left, place.bottom, 0, GetWindowHandle(), nullptr));
    if (IsAlive(alive) && command != 0)
        Notify(kNotifyMenuChoice, static_cast<LPARAM>(command));
}

void CVLImageButton::PaintButton(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    picture.FillSolid(area, m_faceColor);
    DrawButtonImage(picture, area);
    PaintToScreen(dc, picture, m_faceColor);
}

void CVLImageButton::DrawButtonImage(CVLDC& dc, const RECT& area)
{
    const int face = GetCurrentFace();
    HBITMAP bitmap = m_faces[face] ? m_faces[face].get() : m_faces[kFaceNormal].get();
    // A button with a single picture shows its press by moving it.
    const int shift = (face == kFacePressed && !m_faces[kFacePressed]) ? 1 : 0;
    BITMAP info = {};
    if (bitmap)
        GetObjectA(bitmap, sizeof(info), &info);
    const std::string text = GetText();
    CScopedFont font(&dc, GetFont());
    const CVLxSize textSize = text.empty() ? CVLxSize() : dc.MeasureText(text.c_str());
    const long contentWidth =
        info.bmWidth + (text.empty() ? 0 : textSize.cx + (bitmap ? kTextGap : 0));
    const long x = area.left + ((area.right - area.left) - contentWidth) / 2 + shift;
    if (bitmap) {
        const long y = area.top + ((area.bottom - area.top) - info.bmHeight) / 2 + shift;
        if (m_key == CLR_NONE)
            dc.DrawBitmap(bitmap, x, y, info.bmWidth, info.bmHeight);
        else
            dc.DrawBitmapTransparent(bitmap, x, y, info.bmWidth, info.bmHeight, 0, 0, m_key);
    }
    if (!text.empty()) {
        CScopedBkMode mode(&dc, TRANSPARENT);
        CScopedTextColor color(&dc,
                               GetSysColor(face == kFaceDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        RECT place = {x + info.bmWidth + (bitmap ? kTextGap : 0), area.top + shift, area.right,
                      area.bottom + shift};
        dc.DrawTextIn(text.c_str(), place, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // Buttons without their own pressed or hot pictures show the state by an edge.
    if (face == kFacePressed && !m_faces[kFacePressed])
        dc.DrawEdge3d(area, BDR_SUNKENOUTER, BF_RECT);
    else if (face == kFaceHot && !m_faces[kFaceHot])
        dc.DrawEdge3d(area, BDR_RAISEDINNER, BF_RECT);
}

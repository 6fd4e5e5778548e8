#include "kits/toolkit/AnimateCtl.h"

#include "kits/toolkit/VLGui.h"

namespace {

constexpr UINT_PTR kFrameTimer = 1;

} // namespace

bool CVLAnimateCtl::SetStrip(HBITMAP strip, int frameCount, UINT intervalMs)
{
    BITMAP info = {};
    if (!strip || frameCount <= 0 || !GetObjectA(strip, sizeof(info), &info) ||
        info.bmHeight < frameCount) {
        if (strip)
            DeleteObject(strip);
        return false;
    }
    m_strip.reset(strip);
    m_frameCount = frameCount;
    m_frameWidth = info.bmWidth;
    m_frameHeight = info.bmHeight / frameCount;
    m_interval = intervalMs;
    m_frame = 0;
    Invalidate();
    return true;
}

bool CVLAnimateCtl::LoadStrip(UINT resourceId, int frameCount, UINT intervalMs)
{
    auto* strip = static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(),
                                                  MAKEINTRESOURCEA(VLResourceNumber(resourceId)),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return SetStrip(strip, frameCount, intervalMs);
}

void CVLAnimateCtl::Play()
{
    m_frame = 0;
    if (m_frameCount > 0 && m_interval > 0)
        m_playing = StartTimer(kFrameTimer, m_interval);
    Invalidate();
}

void CVLAnimateCtl::Stop()
{
    StopTimer(kFrameTimer);
    m_playing = false;
}

void CVLAnimateCtl::SetTransparentColor(COLORREF key)
{
    m_key = key;
    Invalidate();
}

bool CVLAnimateCtl::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            Paint(*dc);
        return true;
    }
    if (event.GetKind() == kEventRawMessage && event.GetCode() == WM_TIMER &&
        event.GetWParam() == kFrameTimer) {
        if (m_frameCount > 0)
            m_frame = (m_frame + 1) % m_frameCount;
        Invalidate();
        return true;
    }
    return CVLControl::OnEvent(event);
}

void CVLAnimateCtl::Paint(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    PaintBackground(picture);
    if (m_strip) {
        const int x = (area.Width() - m_frameWidth) / 2;
        const int y = (area.Height() - m_frameHeight) / 2;
        const int top = m_frame * m_frameHeight;
        if (m_key == CLR_NONE)
            picture.DrawBitmap(m_strip.get(), x, y, m_frameWidth, m_frameHeight, 0, top);
        else
            picture.DrawBitmapTransparent(m_strip.get(), x, y, m_frameWidth, m_frameHeight, 0, top,
                                          m_key);
    }
    picture.CopyTo(dc);
}

#include "kits/toolkit/ImageControl.h"

#include "kits/toolkit/VLGui.h"

void CVLImageControl::SetImage(HBITMAP bitmap)
{
    m_image.reset(bitmap);
    Invalidate();
}

bool CVLImageControl::LoadImageResource(UINT resourceId)
{
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(),
                                                   MAKEINTRESOURCEA(VLResourceNumber(resourceId)),
                                                   IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    SetImage(bitmap);
    return true;
}

void CVLImageControl::SetBackColor(COLORREF color)
{
    m_back = color;
    Invalidate();
}

void CVLImageControl::SetImageTransparentColor(COLORREF key)
{
    m_key = key;
    Invalidate();
}

bool CVLImageControl::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            Paint(*dc);
        return true;
    }
    return CVLControl::OnEvent(event);
}

void CVLImageControl::Paint(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    PaintBackground(picture, m_back);
    BITMAP info = {};
    if (m_image && GetObjectA(m_image.get(), sizeof(info), &info)) {
        const int x = (area.Width() - info.bmWidth) / 2;
        const int y = (area.Height() - info.bmHeight) / 2;
        if (m_key == CLR_NONE)
            picture.DrawBitmap(m_image.get(), x, y);
        else
            picture.DrawBitmapTransparent(m_image.get(), x, y, info.bmWidth, info.bmHeight, 0, 0,
                                          m_key);
    }
    picture.CopyTo(dc);
}

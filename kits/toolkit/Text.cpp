#include "kits/toolkit/Text.h"

#include "kits/toolkit/ScopedDC.h"

bool CVLText::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                     const char* text)
{
    return CreateSystem("STATIC", id, parent, x, y, width, height, style, SS_LEFT | SS_NOPREFIX,
                        text);
}

void XVLCustomText::SetColors(COLORREF text, COLORREF background)
{
    m_text = text;
    m_back = background;
    Invalidate();
}

void XVLCustomText::SetFormat(UINT format)
{
    m_format = format;
    Invalidate();
}

bool XVLCustomText::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            Paint(*dc);
        return true;
    }
    return CVLControl::OnEvent(event);
}

void XVLCustomText::Paint(CVLDC& dc)
{
    const CVLxRect area = GetClientArea();
    CVLMemoryDC picture(dc, area.Width(), area.Height());
    PaintBackground(picture, m_back);
    CScopedFont font(&picture, GetFont());
    CScopedTextColor color(&picture, m_text);
    CScopedBkMode mode(&picture, TRANSPARENT);
    RECT place = area;
    picture.DrawTextIn(GetText().c_str(), place, m_format);
    picture.CopyTo(dc);
}

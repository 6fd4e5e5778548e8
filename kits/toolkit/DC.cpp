#include "kits/toolkit/DC.h"

#include <cstring>

HPEN CVLDC::SetPen(HPEN pen)
{
    return static_cast<HPEN>(SelectObject(m_dc, pen));
}

HBRUSH CVLDC::SetBrush(HBRUSH brush)
{
    return static_cast<HBRUSH>(SelectObject(m_dc, brush));
}

HFONT CVLDC::SetFont(HFONT font)
{
    return static_cast<HFONT>(SelectObject(m_dc, font));
}

void CVLDC::FillSolid(const RECT& rect, COLORREF color)
{
    // ExtTextOut with an opaque rectangle fills without making a brush.
    const COLORREF old = SetBkColor(m_dc, color);
    ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(m_dc, old);
}

void CVLDC::DrawLine(int x1, int y1, int x2, int y2)
{
    MoveToEx(m_dc, x1, y1, nullptr);
    LineTo(m_dc, x2, y2);
}

void CVLDC::DrawEdge3d(const RECT& rect, UINT edge, UINT flags)
{
    RECT copy = rect;
    DrawEdge(m_dc, &copy, edge, flags);
}

int CVLDC::DrawTextIn(const char* text, RECT& rect, UINT format)
{
    return DrawTextA(m_dc, text ? text : "", -1, &rect, format);
}

CVLxSize CVLDC::MeasureText(const char* text) const
{
    SIZE size = {};
    const char* value = text ? text : "";
    GetTextExtentPoint32A(m_dc, value, static_cast<int>(strlen(value)), &size);
    return CVLxSize(size.cx, size.cy);
}

void CVLDC::Blit(int x, int y, int width, int height, const CVLDC& source, int sourceX, int sourceY,
                 DWORD rop)
{
    BitBlt(m_dc, x, y, width, height, source.GetHDC(), sourceX, sourceY, rop);
}

void CVLDC::BlitTransparent(int x, int y, int width, int height, const CVLDC& source, int sourceX,
                            int sourceY, COLORREF key)
{
    GdiTransparentBlt(m_dc, x, y, width, height, source.GetHDC(), sourceX, sourceY, width, height,
                      key);
}

void CVLDC::DrawBitmap(HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                       int sourceY)
{
    if (!bitmap)
        return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof(info), &info);
    CVLMemoryDC source(bitmap);
    Blit(x, y, width ? width : info.bmWidth, height ? height : info.bmHeight, source, sourceX,
         sourceY);
}

void CVLDC::DrawBitmapTransparent(HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                                  int sourceY, COLORREF key)
{
    if (!bitmap)
        return;
    CVLMemoryDC source(bitmap);
    BlitTransparent(x, y, width, height, source, sourceX, sourceY, key);
}

POINT CVLDC::SetViewportOrigin(int x, int y)
{
    POINT old = {};
    SetViewportOrgEx(m_dc, x, y, &old);
    return old;
}

CVLPaintDC::CVLPaintDC(HWND window) : m_window(window)
{
    SetHDC(BeginPaint(window, &m_paint));
}

CVLPaintDC::~CVLPaintDC()
{
    EndPaint(m_window, &m_paint);
}

CVLClientDC::CVLClientDC(HWND window) : m_owned(window, GetDC(window))
{
    SetHDC(m_owned.get());
}

CVLMemoryDC::CVLMemoryDC(const CVLDC& compatible, int width, int height)
{
    Make(compatible.GetHDC(), width, height);
}

CVLMemoryDC::CVLMemoryDC(HDC compatible, int width, int height)
{
    Make(compatible, width, height);
}

CVLMemoryDC::CVLMemoryDC(HBITMAP bitmap) : m_bitmap(bitmap)
{
    m_memory.reset(CreateCompatibleDC(nullptr));
    BITMAP info = {};
    if (bitmap && GetObjectA(bitmap, sizeof(info), &info)) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
    if (m_memory && bitmap)
        m_previous = SelectObject(m_memory.get(), bitmap);
    SetHDC(m_memory.get());
}

void CVLMemoryDC::Make(HDC compatible, int width, int height)
{
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
    m_memory.reset(CreateCompatibleDC(compatible));
    // A memory DC starts with a 1 x 1 monochrome bitmap, so the colour bitmap
    // has to be compatible with the target, not with the new DC.
    HDC screen = compatible ? nullptr : GetDC(nullptr);
    m_owned.reset(CreateCompatibleBitmap(compatible ? compatible : screen, m_width, m_height));
    if (screen)
        ReleaseDC(nullptr, screen);
    if (m_memory && m_owned)
        m_previous = SelectObject(m_memory.get(), m_owned.get());
    SetHDC(m_memory.get());
}

HBITMAP CVLMemoryDC::DetachBitmap()
{
    if (m_memory && m_previous)
        SelectObject(m_memory.get(), m_previous);
    m_previous = nullptr;
    return m_owned.release();
}

CVLMemoryDC::~CVLMemoryDC()
{
    if (m_memory && m_previous)
        SelectObject(m_memory.get(), m_previous);
    SetHDC(nullptr);
}

// Device contexts: CVLDC wraps a DC it does not own; the derived classes own
// theirs (painting, client area, off-screen bitmap).
#pragma once

#include "kits/toolkit/Geometry.h"
#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

class CVLDC
{
public:
    explicit CVLDC(HDC dc = nullptr) : m_dc(dc) {}
    CVLDC(const CVLDC&) = delete;
    CVLDC& operator=(const CVLDC&) = delete;
    virtual ~CVLDC() = default;

    HDC GetHDC() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

    // Each selection returns what was selected before, for putting it back.
    HPEN SetPen(HPEN pen);
    HBRUSH SetBrush(HBRUSH brush);
    HFONT SetFont(HFONT font);
    COLORREF SetTextFgColor(COLORREF color) { return SetTextColor(m_dc, color); }
    COLORREF SetTextBgColor(COLORREF color) { return SetBkColor(m_dc, color); }
    int SetBackgroundMode(int mode) { return SetBkMode(m_dc, mode); }

    void FillSolid(const RECT& rect, COLORREF color);
    void FillWithBrush(const RECT& rect, HBRUSH brush) { FillRect(m_dc, &rect, brush); }
    void FrameWithBrush(const RECT& rect, HBRUSH brush) { FrameRect(m_dc, &rect, brush); }
    void DrawLine(int x1, int y1, int x2, int y2);
    void DrawPixel(int x, int y, COLORREF color) { SetPixelV(m_dc, x, y, color); }
    void DrawRectangle(const RECT& rect)
    {
        Rectangle(m_dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    // DrawEdge with the given edge and flags (EDGE_..., BF_...).
    void DrawEdge3d(const RECT& rect, UINT edge, UINT flags);
    // The thin sunken outline that frames tracks and wells.
    void DrawOutline(const RECT& rect) { DrawEdge3d(rect, BDR_SUNKENOUTER, BF_RECT); }
    void FillRegion(HRGN region, HBRUSH brush) { FillRgn(m_dc, region, brush); }
    void FrameRegion(HRGN region, HBRUSH brush, int width = 1, int height = 1)
    {
        FrameRgn(m_dc, region, brush, width, height);
    }
    void DrawFocus(const RECT& rect) { DrawFocusRect(m_dc, &rect); }

    int DrawTextIn(const char* text, RECT& rect, UINT format);
    CVLxSize MeasureText(const char* text) const;
    bool GetFontMetrics(TEXTMETRICA& metrics) const { return GetTextMetricsA(m_dc, &metrics) != 0; }

    // Copies from another DC (SRCCOPY unless told otherwise).
    void Blit(int x, int y, int width, int height, const CVLDC& source, int sourceX, int sourceY,
              DWORD rop = SRCCOPY);
    // Copies, leaving out the source pixels of the key colour.
    void BlitTransparent(int x, int y, int width, int height, const CVLDC& source, int sourceX,
                         int sourceY, COLORREF key);
    // Draws (part of) a bitmap; width or height 0 take the bitmap's own.
    void DrawBitmap(HBITMAP bitmap, int x, int y, int width = 0, int height = 0, int sourceX = 0,
                    int sourceY = 0);
    void DrawBitmapTransparent(HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                               int sourceY, COLORREF key);

    POINT SetViewportOrigin(int x, int y);
    void ClipTo(const RECT& rect)
    {
        IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom);
    }

protected:
    void SetHDC(HDC dc) { m_dc = dc; }

private:
    HDC m_dc;
};

// BeginPaint and EndPaint around one WM_PAINT.
class CVLPaintDC : public CVLDC
{
public:
    explicit CVLPaintDC(HWND window);
    ~CVLPaintDC() override;
    const RECT& GetPaintRect() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint = {};
};

// The client area of a window, outside WM_PAINT.
class CVLClientDC : public CVLDC
{
public:
    explicit CVLClientDC(HWND window);
    ~CVLClientDC() override { SetHDC(nullptr); }

private:
    UniqueWindowDC m_owned;
};

// An off-screen bitmap to draw into, so that a window is shown only once it is
// whole and nothing flickers. With a bitmap given, the DC draws into that one.
class CVLMemoryDC : public CVLDC
{
public:
    CVLMemoryDC(const CVLDC& compatible, int width, int height);
    CVLMemoryDC(HDC compatible, int width, int height);
    // Draws into (or reads from) an existing bitmap, which stays its owner's.
    explicit CVLMemoryDC(HBITMAP bitmap);
    ~CVLMemoryDC() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    HBITMAP GetBitmap() const { return m_bitmap ? m_bitmap : m_owned.get(); }
    // Hands the off-screen bitmap over (selected out of the DC first).
    [[nodiscard]] HBITMAP DetachBitmap();
    void CopyTo(const CVLDC& target, int x = 0, int y = 0) const
    {
        const_cast<CVLDC&>(target).Blit(x, y, m_width, m_height, *this, 0, 0);
    }

private:
    void Make(HDC compatible, int width, int height);

    UniqueCreatedDC m_memory;
    UniqueBitmap m_owned;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    int m_width = 0;
    int m_height = 0;
};

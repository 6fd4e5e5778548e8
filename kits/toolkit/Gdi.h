// Owners of the drawing objects. Each converts to its system handle, so it can
// be selected into a CVLDC or passed to the Windows API directly.
#pragma once

#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

using CVLColor = COLORREF;

class CVLPen
{
public:
    CVLPen() = default;
    CVLPen(int style, int width, COLORREF color) { Create(style, width, color); }
    bool Create(int style, int width, COLORREF color)
    {
        m_pen.reset(CreatePen(style, width, color));
        return static_cast<bool>(m_pen);
    }
    HPEN GetHandle() const { return m_pen.get(); }
    operator HPEN() const { return m_pen.get(); }

private:
    UniquePen m_pen;
};

class CVLBrush
{
public:
    CVLBrush() = default;
    explicit CVLBrush(COLORREF color) { CreateSolid(color); }
    bool CreateSolid(COLORREF color)
    {
        m_brush.reset(CreateSolidBrush(color));
        return static_cast<bool>(m_brush);
    }
    HBRUSH GetHandle() const { return m_brush.get(); }
    operator HBRUSH() const { return m_brush.get(); }

private:
    UniqueBrush m_brush;
};

class CVLFont
{
public:
    CVLFont() = default;
    // A copy is a font of its own made from the same description.
    CVLFont(const CVLFont& other) { CopyFrom(other.GetHandle()); }
    CVLFont& operator=(const CVLFont& other)
    {
        if (this != &other)
            CopyFrom(other.GetHandle());
        return *this;
    }
    CVLFont(CVLFont&&) noexcept = default;
    CVLFont& operator=(CVLFont&&) noexcept = default;

    // height: character height in pixels (the cell less its internal leading).
    bool Create(const char* face, int height, int weight = FW_NORMAL, bool underline = false,
                BYTE pitchAndFamily = DEFAULT_PITCH | FF_SWISS, BYTE charset = DEFAULT_CHARSET);
    bool CreateIndirect(const LOGFONTA& description);
    // Takes a copy of the font behind the handle (which stays its owner's).
    bool CopyFrom(HFONT font);
    bool GetDescription(LOGFONTA& description) const;
    HFONT GetHandle() const { return m_font.get(); }
    operator HFONT() const { return m_font.get(); }

private:
    UniqueFont m_font;
};

class CVLRegion
{
public:
    CVLRegion() = default;
    explicit CVLRegion(HRGN region) : m_region(region) {}
    bool CreateRect(int left, int top, int right, int bottom)
    {
        m_region.reset(CreateRectRgn(left, top, right, bottom));
        return static_cast<bool>(m_region);
    }
    void Attach(HRGN region) { m_region.reset(region); }
    // For SetWindowRgn, which takes the region over.
    [[nodiscard]] HRGN Detach() { return m_region.release(); }
    HRGN GetHandle() const { return m_region.get(); }
    operator HRGN() const { return m_region.get(); }

private:
    UniqueRegion m_region;
};

// A cursor or icon from resources is shared by the system and never destroyed;
// one made at run time is owned.
class CVLCursor
{
public:
    CVLCursor() = default;
    bool LoadSystem(LPCSTR id)
    {
        m_owned.reset();
        m_cursor = LoadCursorA(nullptr, id);
        return m_cursor != nullptr;
    }
    bool Load(HINSTANCE module, UINT id);
    HCURSOR GetHandle() const { return m_cursor; }
    operator HCURSOR() const { return m_cursor; }

private:
    HCURSOR m_cursor = nullptr;
    UniqueCursor m_owned;
};

class CVLIcon
{
public:
    CVLIcon() = default;
    // Loads the icon at the given pixel size (0: the system's default size).
    bool Load(HINSTANCE module, UINT id, int size = 0);
    HICON GetHandle() const { return m_icon.get(); }
    operator HICON() const { return m_icon.get(); }

private:
    UniqueIcon m_icon;
};

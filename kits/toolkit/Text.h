// Texts: the system's static label, and a text that paints itself in its own
// colours or over its parent's background.
#pragma once

#include "kits/toolkit/Control.h"

class CVLText : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text) override;
};

class XVLCustomText : public CVLControl
{
public:
    using CVLControl::Create;
    void SetColors(COLORREF text, COLORREF background);
    // DrawText flags (DT_...); left-aligned, single line and vertically
    // centred to start.
    void SetFormat(UINT format);
    // CLR_NONE: the parent's background (or the dialog colour) shows through.
    COLORREF GetBackColor() const { return m_back; }

protected:
    bool OnEvent(CVLEvent& event) override;
    virtual void Paint(CVLDC& dc);

private:
    COLORREF m_text = GetSysColor(COLOR_WINDOWTEXT);
    COLORREF m_back = CLR_NONE;
    UINT m_format = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
};

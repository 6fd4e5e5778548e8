// Shows one picture, centred, over its own colour or its parent's background.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/UniqueHandle.h"

class CVLImageControl : public CVLControl
{
public:
    // Takes the bitmap over.
    void SetImage(HBITMAP bitmap);
    bool LoadImageResource(UINT resourceId);
    HBITMAP GetImage() const { return m_image.get(); }
    // CLR_NONE (the start): the parent's background, or the dialog colour.
    void SetBackColor(COLORREF color);
    void SetImageTransparentColor(COLORREF key);

protected:
    bool OnEvent(CVLEvent& event) override;
    virtual void Paint(CVLDC& dc);

private:
    UniqueBitmap m_image;
    COLORREF m_back = CLR_NONE;
    COLORREF m_key = CLR_NONE;
};

// CCaptionFrame: the Normal-mode caption of the main window, drawn by the
// program: a gradient bar, the logo at its left (a click on it opens the
// maker's home page), the caption buttons and the title.
#pragma once

#include "kits/toolkit/CustomFrame.h"
#include "kits/toolkit/Gdi.h"
#include "kits/toolkit/UniqueHandle.h"

class CCaptionFrame : public CVLCustomFrame
{
public:
    // largeLogo is drawn when the caption is tall enough, smallLogo otherwise.
    CCaptionFrame(CVLWindow* window, UINT largeLogo, UINT smallLogo);
    ~CCaptionFrame() override = default;

    bool OnFrameChanged() override;
    bool OnNCButtonDown(UINT hitTest, const POINT& screenPoint) override;
    bool OnSetCursor(UINT hitTest, const POINT& screenPoint) override;
    void OnSettingChange() override;
    bool OnNCClick(const POINT& screenPoint) override;
    bool OnClientClick(const POINT& clientPoint) override;
    void PaintCaption(CVLDC& dc, const VLNonClientData& data) override;

    // The logo's place in window coordinates.
    CVLxRect GetLogoRect() const;
    bool IsLogoCacheStale() const { return m_logoStale; }
    HCURSOR GetHandCursor() const { return m_hand; }

private:
    bool IsOnLogo(const POINT& screenPoint) const;
    void PaintBar(CVLDC& dc, const VLNonClientData& data) const;
    void PaintLogoBox(CVLDC& dc, const CVLxRect& box) const;
    void PaintButtons(CVLDC& dc, const VLNonClientData& data) const;
    void PaintTitle(CVLDC& dc, const VLNonClientData& data) const;
    void PaintLogo(CVLDC& dc, const VLNonClientData& data);

    UniqueBitmap m_largeLogo;
    UniqueBitmap m_smallLogo;
    UniqueBitmap m_logoCache;
    CVLxRect m_logoCacheRect;
    bool m_logoStale = true;
    CVLCursor m_hand;
};

// Opens the maker's home page (or says that it is not set up).
void OpenHomePage();

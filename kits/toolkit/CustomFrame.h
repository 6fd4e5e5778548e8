// Draws a frame window's caption itself: it joins the window's non-client
// messages and lets a derived class paint the caption bar and take presses.
#pragma once

#include "kits/toolkit/DC.h"
#include "kits/toolkit/Geometry.h"

#include <windows.h>

class CVLWindow;

// Places in the window's own coordinates (0, 0 is its top-left corner).
struct VLNonClientData
{
    CVLxRect window;
    CVLxRect caption; // the caption bar inside the border
    CVLxRect logo;    // a square at the caption's left, where the system menu sits
    CVLxRect closeButton;
    CVLxRect maximizeButton;
    CVLxRect minimizeButton;
    bool active = false;
    bool zoomed = false;
    bool hasMaximize = false;
    bool largeLogo = false; // the caption is tall enough for the larger picture
};

class CVLCustomFrame
{
public:
    explicit CVLCustomFrame(CVLWindow* window);
    CVLCustomFrame(const CVLCustomFrame&) = delete;
    CVLCustomFrame& operator=(const CVLCustomFrame&) = delete;
    virtual ~CVLCustomFrame();

    virtual bool IsValid() const;
    // Paints the border as the system does, then the caption.
    virtual bool OnNCPaint(HRGN region, LRESULT& result);
    // The window changed size or style. True when handled.
    virtual bool OnFrameChanged();
    // A press in the non-client area; true swallows it.
    virtual bool OnNCButtonDown(UINT hitTest, const POINT& screenPoint);
    virtual bool OnNCActivate(bool active, LRESULT& result);
    // True when it set the cursor itself.
    virtual bool OnSetCursor(UINT hitTest, const POINT& screenPoint);
    virtual void OnSettingChange();
    virtual bool OnSetText(LRESULT& result, LPARAM text);
    // A left-button release in the non-client area, and in the client area.
    virtual bool OnNCClick(const POINT& screenPoint);
    virtual bool OnClientClick(const POINT& clientPoint);
    virtual void GetNonClientData(VLNonClientData& data) const;
    // Paints the caption bar; dc has the window's coordinates.
    virtual void PaintCaption(CVLDC& dc, const VLNonClientData& data);

    CVLWindow* GetWindow() const { return m_window; }
    HWND GetWindowHandle() const;
    // Paints the caption now, through an off-screen bitmap.
    void RedrawCaption();

private:
    friend class CVLWindow;
    bool FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    CVLWindow* m_window;
    bool m_active = true;
};

// A button that shows a picture per state (its faces), with an optional text
// beside the picture, an optional toggled ("pushed") state and an optional
// menu that opens when it is clicked.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/UniqueHandle.h"

inline constexpr int kFaceNormal = 0;
inline constexpr int kFaceHot = 1;
inline constexpr int kFacePressed = 2;
inline constexpr int kFaceDisabled = 3;
inline constexpr int kFaceCount = 4;

class CVLImageButton : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    // Toggled on: drawn pressed until toggled off.
    virtual void SetPushedState(bool pushed);
    virtual void SetButtonFaceColor(COLORREF color);
    // Takes the bitmap over as the picture of one face. A face without a
    // picture falls back to the normal one.
    virtual void SetButtonImage(HBITMAP bitmap, int face = kFaceNormal);
    bool LoadButtonImage(UINT resourceId, int face = kFaceNormal);
    // Pixels of this colour in the pictures are not drawn (CLR_NONE: all are).
    void SetImageTransparentColor(COLORREF key);
    // With a menu (which stays its owner's), a click opens it under the
    // button and the choice is raised as kNotifyMenuChoice.
    void AttachMenu(HMENU menu) { m_menu = menu; }
    HMENU GetAttachedMenu() const { return m_menu; }

    bool IsPushed() const { return m_pushed; }
    bool IsPressed() const { return m_pressed; }
    bool IsHot() const { return m_hot; }
    COLORREF GetButtonFaceColor() const { return m_faceColor; }
    HBITMAP GetButtonImage(int face) const;
    // The face that the state calls for.
    int GetCurrentFace() const;

protected:
    bool OnEvent(CVLEvent& event) override;
    // The whole paint: an off-screen picture of the button, then the screen.
    virtual void PaintButton(CVLDC& dc);
    // The picture (and text) of the current face into the off-screen DC.
    virtual void DrawButtonImage(CVLDC& dc, const RECT& area);
    void SetHot(bool hot);

private:
    void OnClicked();

    UniqueBitmap m_faces[kFaceCount];
    COLORREF m_faceColor = GetSysColor(COLOR_BTNFACE);
    COLORREF m_key = CLR_NONE;
    HMENU m_menu = nullptr;
    bool m_pushed = false;
    bool m_pressed = false;
    bool m_hot = false;
    bool m_tracking = false;
};

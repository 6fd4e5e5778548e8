// CSkinButton: the image button of the transport and caption keys. Its four
// faces (disabled, normal, hot, pressed) are cut from one row of a strip; it
// lights up under the mouse and keeps the place it takes in Compact mode.
#pragma once

#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/UniqueHandle.h"

// Pixels of this colour in the faces are not drawn: the button face (and in
// Compact mode the skin behind it) shows there.
inline constexpr COLORREF kSkinKeyColor = RGB(255, 0, 255);

class CSkinButton : public CVLImageButton
{
public:
    using CVLImageButton::Create;
    // The image size starts as the button's size.
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;

    // The place in Compact mode; the image size becomes its size.
    void SetCompactRect(const RECT& rect);
    const CVLxRect& GetCompactRect() const { return m_compactRect; }
    // Cuts the four faces from the strip row at *row (0 when null), 1 pixel
    // apart, and moves *row past them (one more pixel between rows).
    void SetStateBitmap(HBITMAP strip, int* row);
    // The Play button shows its hot face while playback is paused.
    void SetPlayingWhilePaused(bool on);
    bool IsPlayingWhilePaused() const { return m_playingWhilePaused; }
    CVLxSize GetImageSize() const { return m_imageSize; }
    // The face that would be drawn now (kFace...).
    int GetShownFace() const;
    // Sends the button the events of the mouse leaving it.
    void DropHot();

protected:
    bool OnEvent(CVLEvent& event) override;
    void DrawButtonImage(CVLDC& dc, const RECT& area) override;

private:
    // The greyed copy of a single picture, for a disabled button without a disabled face.
    HBITMAP GreyedPicture(HBITMAP normal);

    UniqueBitmap m_greyed;
    HBITMAP m_greyedFrom = nullptr;
    CVLxRect m_compactRect;
    CVLxSize m_imageSize;
    bool m_playingWhilePaused = false;
    bool m_hot = false;
};

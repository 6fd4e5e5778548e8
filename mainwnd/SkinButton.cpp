/*
 * Cuts the faces of a button out of a strip and picks, at each paint, the one that fits the
 * button's state. SetStateBitmap depends on the image size, so Create or SetCompactRect must have
 * set it first. Mouse events only switch the hot flag and ask for a repaint; GetShownFace turns
 * the flags into a face, and DrawButtonImage draws it. Where a face has no picture of its own, the
 * normal one stands in, greyed, shifted or edged to show the state.
 */
#include "mainwnd/SkinButton.h"

#include "kits/toolkit/UniqueHandle.h"

#include <cstdint>
#include <vector>

namespace {

// The faces in the order the strip holds them.
constexpr int kStripFaces[] = {kFaceDisabled, kFaceNormal, kFaceHot, kFacePressed};
// The eye's weights of red, green and blue in a grey, in percent.
constexpr int kGreyRedPercent = 30;
constexpr int kGreyGreenPercent = 59;
constexpr int kGreyBluePercent = 11;
constexpr int kPercent = 100;

// Copies one rectangle of the source into a new bitmap, which the caller gets to own. Null when
// the bitmap cannot be created.
HBITMAP CutPiece(HDC screen, HDC source, int x, int y, int width, int height)
{
    HBITMAP piece = CreateCompatibleBitmap(screen, width, height);
    if (!piece)
        return nullptr;
    UniqueCreatedDC target(CreateCompatibleDC(screen));
    HGDIOBJ old = SelectObject(target.get(), piece);
    BitBlt(target.get(), 0, 0, width, height, source, x, y, SRCCOPY);
    // The piece must be out of the memory DC before it is handed on, since a bitmap can be
    // selected into only one DC at a time.
    SelectObject(target.get(), old);
    return piece;
}

} // namespace

bool CSkinButton::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                         DWORD style, const char* text)
{
    m_imageSize = CVLxSize(width, height);
    return CVLImageButton::Create(id, parent, x, y, width, height, style, text);
}

void CSkinButton::SetCompactRect(const RECT& rect)
{
    m_compactRect = CVLxRect(rect);
    m_imageSize = CVLxSize(m_compactRect.Width(), m_compactRect.Height());
}

// With an image size of 16 x 16 the faces start at x = 0, 17, 34 and 51, and *row goes from 0 to
// 17. The row moves on even when the strip is null or the size is empty, so further calls with the
// same row variable still find their own rows.
void CSkinButton::SetStateBitmap(HBITMAP strip, int* row)
{
    const int y = row ? *row : 0;
    const int width = m_imageSize.cx;
    const int height = m_imageSize.cy;
    if (strip && width > 0 && height > 0) {
        HDC screen = GetDC(nullptr);
        UniqueCreatedDC source(CreateCompatibleDC(screen));
        HGDIOBJ old = SelectObject(source.get(), strip);
        for (int i = 0; i < kFaceCount; ++i) {
            const int x = i * (width + 1);
            SetButtonImage(CutPiece(screen, source.get(), x, y, width, height), kStripFaces[i]);
        }
        SelectObject(source.get(), old);
        ReleaseDC(nullptr, screen);
    }
    if (row)
        *row = y + height + 1;
}

void CSkinButton::SetPlayingWhilePaused(bool on)
{
    if (m_playingWhilePaused != on) {
        m_playingWhilePaused = on;
        Invalidate();
    }
}

// The order of the tests is the order of precedence: disabled beats pressed, and pressed beats
// hot. The result is -1 when there is no normal face, which DrawButtonImage takes as nothing to
// draw.
int CSkinButton::GetShownFace() const
{
    if (!GetButtonImage(kFaceNormal))
        return -1;
    if (!IsEnabled())
        return kFaceDisabled;
    if (IsPressed() || IsPushed())
        return kFacePressed;
    if (m_hot || m_playingWhilePaused)
        return kFaceHot;
    return kFaceNormal;
}

// The copy is kept in m_greyed and made again only when another handle is passed in. When no copy
// can be made the normal picture is returned, and the next call tries again.
HBITMAP CSkinButton::GreyedPicture(HBITMAP normal)
{
    if (m_greyed && m_greyedFrom == normal)
        return m_greyed.get();
    BITMAP info = {};
    if (!normal || !GetObjectA(normal, sizeof info, &info))
        return normal;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for the rows from the top down. At 32 bits a pixel the rows have no
    // padding, so width times height values hold the whole picture.
    format.bmiHeader.biHeight = -info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, normal, 0, info.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    const COLORREF face = GetButtonFaceColor();
    for (uint32_t& pixel : pixels) {
        // These pixels hold blue in the low byte while a COLORREF holds red there, so the parts
        // are taken out singly and rebuilt with RGB before the comparison with the key.
        const BYTE red = static_cast<BYTE>(pixel >> 16);
        const BYTE green = static_cast<BYTE>(pixel >> 8);
        const BYTE blue = static_cast<BYTE>(pixel);
        if (RGB(red, green, blue) == kSkinKeyColor)
            continue; // the key stays, so the picture keeps its shape
        // Grey, and half-way to the button face: the look of a key that is off.
        const int grey =
            (red * kGreyRedPercent + green * kGreyGreenPercent + blue * kGreyBluePercent) /
            kPercent;
        const BYTE r = static_cast<BYTE>((grey + GetRValue(face)) / 2);
        const BYTE g = static_cast<BYTE>((grey + GetGValue(face)) / 2);
        const BYTE b = static_cast<BYTE>((grey + GetBValue(face)) / 2);
        pixel = (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
    }
    HBITMAP greyed = CreateCompatibleBitmap(screen, info.bmWidth, info.bmHeight);
    if (greyed)
        SetDIBits(screen, greyed, 0, info.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    m_greyed.reset(greyed);
    m_greyedFrom = normal;
    return greyed ? greyed : normal;
}

void CSkinButton::DropHot()
{
    // Going through OnEvent clears m_hot and repaints if needed, and lets the base class see the
    // mouse leave too.
    CVLEvent leave(kEventMouse, kMouseLeave, this);
    OnEvent(leave);
}

bool CSkinButton::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventMouse) {
        if (event.GetCode() == kMouseEnter && !m_hot) {
            m_hot = true;
            Invalidate();
        } else if (event.GetCode() == kMouseLeave && m_hot) {
            m_hot = false;
            Invalidate();
        }
    }
    return CVLImageButton::OnEvent(event);
}

void CSkinButton::DrawButtonImage(CVLDC& dc, const RECT& area)
{
    const int face = GetShownFace();
    if (face < 0)
        return;
    HBITMAP bitmap = GetButtonImage(face);
    const bool ownFace = bitmap != nullptr;
    if (!ownFace)
        bitmap = GetButtonImage(kFaceNormal);
    if (!ownFace && face == kFaceDisabled)
        bitmap = GreyedPicture(bitmap);
    // A button with a single picture shows a press by moving it and an edge.
    const int shift = (face == kFacePressed && !ownFace) ? 1 : 0;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    // Centres the picture: 16 pixels in an area 20 wide from 0 start at x = 2, or at 3 when a
    // press is shown by the shift.
    const long x = area.left + ((area.right - area.left) - info.bmWidth) / 2 + shift;
    const long y = area.top + ((area.bottom - area.top) - info.bmHeight) / 2 + shift;
    dc.DrawBitmapTransparent(bitmap, x, y, info.bmWidth, info.bmHeight, 0, 0, kSkinKeyColor);
    if (!ownFace && face == kFacePressed)
        dc.DrawEdge3d(area, BDR_SUNKENOUTER, BF_RECT);
    else if (!ownFace && face == kFaceHot)
        dc.DrawEdge3d(area, BDR_RAISEDINNER, BF_RECT);
}

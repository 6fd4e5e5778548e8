// Where the CD page's controls go: a strip of disc texts at the top, the
// track list, and a strip with the tick buttons and the disk-space text at
// the bottom.
#include "pages/cd/CDPage.h"

#include "pages/list/TrackList.h"

#include <algorithm>

namespace {

constexpr int kStripHeight = 22;
constexpr int kButtonWidth = 22;
constexpr int kGap = 5;
constexpr int kDriveButtonRoom = 27;
constexpr int kListTop = 27;
constexpr int kShortLabelWidth = 30;
constexpr int kGenreLabelWidth = 40;
constexpr int kStripShareNumerator = 3;
constexpr int kStripShareDenominator = 8;

// Measures the text in the given font and returns 0 if no device context is available. The font
// must be selected first, since a fresh context would measure with its default one, and the old
// font goes back in before the context is released.
int TextWidth(HWND window, HFONT font, const std::string& text)
{
    HDC dc = GetDC(window);
    if (!dc)
        return 0;
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

} // namespace

// Does nothing while the page is inactive or has no window, so a layout asked for then has to be
// asked for again later.
void CCDPage::LayoutControls()
{
    if (!IsActive() || !IsValid())
        return;
    CVLxRect client = GetClientArea();
    // Below the minimum size the controls are laid out as if the page were that large, so they run
    // past its edge instead of being squeezed further.
    client.right = std::max<LONG>(client.right, client.left + GetMinWidth());
    client.bottom = std::max<LONG>(client.bottom, client.top + GetMinHeight());

    // Bottom strip.
    const int bottomTop = client.bottom - kStripHeight;
    m_checkAll.Move(client.left, bottomTop, kButtonWidth, kStripHeight);
    m_checkNone.Move(client.left + kButtonWidth + kGap, bottomTop, kButtonWidth, kStripHeight);
    // The text is placed against the right edge by its measured width, so a longer or shorter text
    // needs a new layout.
    const int textWidth = TextWidth(GetWindowHandle(), GetFont(), m_diskSpace.GetText());
    const int textLeft = client.right - textWidth;
    m_diskSpace.Move(textLeft, bottomTop, textWidth, kStripHeight);
    m_diskImage.Move(textLeft - kGap - kButtonWidth, bottomTop, kButtonWidth, kStripHeight);
    m_diskImage.Repaint();

    // Top strip.
    m_driveButtonShown = DriveButtonWanted();
    int stripRight = client.right;
    if (m_driveButtonShown) {
        m_driveButton.Move(client.right - kDriveButtonRoom, client.top, kDriveButtonRoom,
                           kStripHeight);
        m_driveButton.Show(SW_SHOW);
        stripRight = client.right - kDriveButtonRoom - kGap;
    } else {
        m_driveButton.Show(SW_HIDE);
    }
    const int left = client.left;
    // Artist and title each get three eighths of the strip, label included, and genre the rest.
    // With a width of 400 and no drive button, share is 150: the artist edit spans 35 to 150,
    // title 190 to 300, genre 350 to 400. The drive button would cut the strip to 368 and share to
    // 138.
    const int share = (stripRight - left) * kStripShareNumerator / kStripShareDenominator;
    int x = left;
    m_artistLabel.Move(x, client.top, kShortLabelWidth, kStripHeight);
    x += kShortLabelWidth + kGap;
    // In a narrow page the label alone can exceed the share; the width then stops at 0 instead of
    // going negative.
    m_artistEdit.Move(x, client.top, std::max(0, left + share - x), kStripHeight);
    x = left + share + kGap;
    m_titleLabel.Move(x, client.top, kShortLabelWidth, kStripHeight);
    x += kShortLabelWidth + kGap;
    m_titleEdit.Move(x, client.top, std::max(0, left + 2 * share - x), kStripHeight);
    x = left + 2 * share + kGap;
    m_genreLabel.Move(x, client.top, kGenreLabelWidth, kStripHeight);
    x += kGenreLabelWidth + kGap;
    m_genreEdit.Move(x, client.top, std::max(0, stripRight - x), kStripHeight);

    // The list between them.
    const int listTop = client.top + kListTop;
    // At a height of 162 the bottom strip starts at 140, so the list runs from 27 to 135.
    const int listBottom = bottomTop - kGap;
    if (m_list)
        m_list->Move(client.left, listTop, client.Width(), std::max(0, listBottom - listTop));
}

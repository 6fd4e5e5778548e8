/*
 * Draws a slider as a thin channel with a filled played part, a small square thumb and tick marks,
 * and sets a volume slider from the mixer. The track, the played part and the outline all go
 * through AdjustedTrack, so they stay aligned with one another around the same middle line.
 * DrawThumb works from the bounding box of the region it is given, and DrawTicks from the slider's
 * own track rectangle. SyncVolumeSlider stands apart and scales the mixer's range to 0 to 100.
 */
#include "mainwnd/FlatSlider.h"

#include "engine/mixer/Mixer.h"
#include "kits/toolkit/ScopedDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTickLength = 2;
constexpr int kTickStep = 8;
constexpr int kTickStart = 6;
// The inside of the track channel.
constexpr int kChannelThickness = 2;

} // namespace

// The track is a thin channel along the middle of the toolkit's track
// rectangle, moved as the slider's look has it: 2 pixels towards the top (or
// left) and 1 pixel the other way.
CVLxRect CFlatSlider::AdjustedTrack(const RECT& track) const
{
    // Only the thickness changes, while the ends along the slider stay as given. A horizontal
    // track from 10 to 30 has its middle at 20 and becomes 18 to 22: the 2 pixels inside and a
    // border of 1 on either side.
    CVLxRect channel(track);
    if (IsVertical()) {
        const long middle = (channel.left + channel.right) / 2;
        channel.left = middle - kChannelThickness / 2 - 1;
        channel.right = middle + kChannelThickness / 2 + 1;
    } else {
        const long middle = (channel.top + channel.bottom) / 2;
        channel.top = middle - kChannelThickness / 2 - 1;
        channel.bottom = middle + kChannelThickness / 2 + 1;
    }
    return channel;
}

void CFlatSlider::DrawTrack(CVLDC& dc, const RECT& track)
{
    CVLSlider::DrawTrack(dc, AdjustedTrack(track));
}

void CFlatSlider::DrawPlayedPart(CVLDC& dc, const RECT& played)
{
    if (!IsEnabled())
        return;
    CVLxRect part = AdjustedTrack(played);
    // Taking off the border leaves the 2-pixel inside of the channel, but also shortens both ends
    // by 1. A played part of 2 pixels or less therefore has nothing left to fill.
    InflateRect(&part, -1, -1);
    if (part.Width() <= 0 || part.Height() <= 0)
        return;
    CVLBrush brush(GetColor());
    dc.FillWithBrush(part, brush);
}

void CFlatSlider::DrawThumb(CVLDC& dc, HRGN thumb)
{
    RECT box = {};
    GetRgnBox(thumb, &box);
    dc.FillRegion(thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawThumbBorder(dc, thumb);

    // A square of half the box less one, centred in the box less 2 pixels;
    // an odd margin puts the extra pixel after the square.
    CVLxRect inner(box);
    InflateRect(&inner, -2, -2);
    // An inner area 7 wide and 17 high gives 7 / 2 - 1 = 2 for the side, with 2 pixels before the
    // square and 3 after it across the width. The minimum of 1 keeps a tiny thumb from getting an
    // empty or negative square.
    const long side = std::max(1L, std::min(inner.Width(), inner.Height()) / 2 - 1);
    const long left = inner.left + (inner.Width() - side) / 2;
    const long top = inner.top + (inner.Height() - side) / 2;
    const CVLxRect square(left, top, left + side, top + side);

    CVLPen frame(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    CVLPen light(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
    CVLPen shadow(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    {
        CScopedPen pen(&dc, frame);
        dc.DrawLine(square.left, square.bottom, square.left, square.top);
        dc.DrawLine(square.left, square.top, square.right, square.top);
    }
    {
        CScopedPen pen(&dc, light);
        dc.DrawLine(square.right, square.top, square.right, square.bottom);
        // Running on to left - 1 makes the light edge cover the lower left corner, where the dark
        // left edge began. Dark above and light below make the square look sunken.
        dc.DrawLine(square.right, square.bottom, square.left - 1, square.bottom);
    }
    // The grip line crosses the thumb at right angles to the slider's direction. It is drawn after
    // the square, so it passes over it, with the light line one pixel beyond the shadow.
    const long middleX = (box.left + box.right) / 2;
    const long middleY = (box.top + box.bottom) / 2;
    if (IsVertical()) {
        {
            CScopedPen pen(&dc, light);
            dc.DrawLine(inner.left, middleY + 1, inner.right, middleY + 1);
        }
        CScopedPen pen(&dc, shadow);
        dc.DrawLine(inner.left, middleY, inner.right, middleY);
    } else {
        {
            CScopedPen pen(&dc, light);
            dc.DrawLine(middleX + 1, inner.top, middleX + 1, inner.bottom);
        }
        CScopedPen pen(&dc, shadow);
        dc.DrawLine(middleX, inner.top, middleX, inner.bottom);
    }
}

void CFlatSlider::DrawTicks(CVLDC& dc)
{
    const CVLxRect track = GetTrackRect();
    CVLPen pen(PS_SOLID, 1, GetSysColor(IsEnabled() ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    CScopedPen scoped(&dc, pen);
    if (!IsVertical()) {
        const long y = (track.top + track.bottom) / 2;
        // Without computed positions the marks are short dashes along the middle: a track from 0
        // to 30 gets them at 6, 14 and 22.
        for (long x = track.left + kTickStart; x < track.right; x += kTickStep)
            dc.DrawLine(x, y, x + kTickLength, y);
        return;
    }
    const long x = (track.left + track.right) / 2 - kTickLength / 2;
    if (GetTickCount() > 0) {
        const CVLxRect thumb = GetThumbRect();
        // Half the thumb's height is added because the thumb's centre cannot reach the very top of
        // the track.
        const long first = track.top + thumb.Height() / 2 - 2;
        const double spacing = GetTickSpacing();
        for (int i = 0; i <= GetTickCount(); ++i) {
            // Each position is computed from the first mark, so rounding does not add up: with a
            // spacing of 10.4 the mark for i = 3 lies at 31, where adding truncated steps would
            // give 30.
            const long y = first + static_cast<long>(i * spacing);
            dc.DrawLine(x, y, x + kTickLength, y);
        }
        return;
    }
    for (long y = track.top + kTickStart; y < track.bottom; y += kTickStep)
        dc.DrawLine(x, y, x + kTickLength, y);
}

void CFlatSlider::DrawTrackOutline(CVLDC& dc, const RECT& outline)
{
    CVLxRect grown = AdjustedTrack(outline);
    // One pixel is added around the channel, so the sunken edge surrounds the track: a channel
    // from 18 to 22 gets an outline from 17 to 23.
    InflateRect(&grown, 1, 1);
    dc.DrawEdge3d(grown, EDGE_SUNKEN, BF_RECT);
}

void SyncVolumeSlider(CVLSlider& slider, CMixer& mixer)
{
    LONG minimum = 0;
    LONG maximum = 0;
    mixer.GetSpeakerRange(&minimum, &maximum);
    // Both limits start at 0, so a call that leaves them unset also ends here, before the division
    // by their difference.
    if (maximum == minimum)
        return;
    const LONG value = static_cast<LONG>(mixer.GetSpeakerVolume());
    // The product is formed in 64 bits, since a difference above about 21 million times 100 would
    // overflow a LONG. The result is rounded down: 32768 in a range of 0 to 65535 gives 50, and
    // 65534 gives 99.
    const long long percent =
        static_cast<long long>(value - minimum) * 100 / (static_cast<long long>(maximum) - minimum);
    slider.SetPosition(static_cast<long>(percent));
}

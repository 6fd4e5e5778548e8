#include "kits/toolkit/Slider.h"

#include "kits/toolkit/ScopedDC.h"

#include <cstdint>

namespace {

constexpr int kTickLength = 2;
constexpr int kTickStep = 8;
constexpr int kTickStart = 6;

} // namespace

bool CVLSlider::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                       const char* text)
{
    return CVLControl::Create(id, parent, x, y, width, height, style, text);
}

bool CVLSlider::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                       bool vertical)
{
    m_vertical = vertical;
    return CVLControl::Create(id, parent, x, y, width, height, style, nullptr);
}

void CVLSlider::SetVertical(bool vertical)
{
    m_vertical = vertical;
    Invalidate();
}

void CVLSlider::SetRange(long minimum, long maximum)
{
    if (maximum < minimum)
        std::swap(minimum, maximum);
    m_min = minimum;
    m_max = maximum;
    m_position = std::max(m_min, std::min(m_position, m_max));
    Invalidate();
}

void CVLSlider::SetPosition(long position)
{
    position = std::max(m_min, std::min(position, m_max));
    if (position != m_position) {
        m_position = position;
        Invalidate();
    }
}

void CVLSlider::SetThumbRegion(int width, int height)
{
    m_thumbWidth = std::max(1, width);
    m_thumbHeight = std::max(1, height);
    Invalidate();
}

void CVLSlider::SetTrackSize(int width, int height)
{
    m_trackWidth = width;
    m_trackHeight = height;
    Invalidate();
}

void CVLSlider::SetColor(COLORREF color)
{
    m_color = color;
    Invalidate();
}

void CVLSlider::ShowTicks(bool show)
{
    m_showTicks = show;
    Invalidate();
}

void CVLSlider::SetTickCount(int count)
{
    m_tickCount = std::max(0, count);
    Invalidate();
}

double CVLSlider::GetTickSpacing() const
{
    return m_tickCount > 0 ? static_cast<double>(TravelLength()) / m_tickCount : 0.0;
}

CVLxRect CVLSlider::GetTrackRect() const
{
    const CVLxRect area = GetClientArea();
    const long width = m_trackWidth > 0 ? std::min<long>(m_trackWidth, area.Width()) : area.Width();
    const long height =
        m_trackHeight > 0 ? std::min<long>(m_trackHeight, area.Height()) : area.Height();
    const long left = area.left + (area.Width() - width) / 2;
    const long top = area.top + (area.Height() - height) / 2;
    return CVLxRect(left, top, left + width, top + height);
}

// The thumb's centre travels from half a thumb inside one end of the track to
// half a thumb inside the other.
long CVLSlider::TravelStart() const
{
    const CVLxRect track = GetTrackRect();
    return m_vertical ? track.top + m_thumbHeight / 2 : track.left + m_thumbWidth / 2;
}

long CVLSlider::TravelLength() const
{
    const CVLxRect track = GetTrackRect();
    const long length = m_vertical ? track.Height() - m_thumbHeight : track.Width() - m_thumbWidth;
    return std::max(0L, length);
}

long CVLSlider::ThumbCenterFor(long position) const
{
    const long span = m_max - m_min;
    if (span <= 0)
        return TravelStart();
    return TravelStart() +
           static_cast<long>(static_cast<int64_t>(position - m_min) * TravelLength() / span);
}

CVLxRect CVLSlider::GetThumbRect() const
{
    const CVLxRect track = GetTrackRect();
    const long center = ThumbCenterFor(m_position);
    if (m_vertical) {
        const long left = track.left + (track.Width() - m_thumbWidth) / 2;
        const long top = center - m_thumbHeight / 2;
        return CVLxRect(left, top, left + m_thumbWidth, top + m_thumbHeight);
    }
    const long top = track.top + (track.Height() - m_thumbHeight) / 2;
    const long left = center - m_thumbWidth / 2;
    return CVLxRect(left, top, left + m_thumbWidth, top + m_thumbHeight);
}

HRGN CVLSlider::MakeThumbRegion() const
{
    const CVLxRect thumb = GetThumbRect();
    return CreateRectRgn(thumb.left, thumb.top, thumb.right, thumb.bottom);
}

long CVLSlider::PositionFromPoint(const POINT& point) const
{
    const long travel = TravelLength();
    if (travel <= 0)
        return m_min;
    const long along = (m_vertical ? point.y : point.x) - TravelStart();
    const long clamped = std::max(0L, std::min(along, travel));
    const int64_t span = static_cast<int64_t>(m_max) - m_min;
    // Rounded to the nearest position, so that the thumb lands where it is let go.
    return m_min + static_cast<long>((clamped * span + travel / 2) / travel);
}

void CVLSlider::DragTo(const POINT& point)
{
    POINT center = point;
    if (m_vertical)
        center.y -= m_grabOffset;
    else
        center.x -= m_grabOffset;
    const long position = PositionFromPoint(center);
    if (position != m_position) {
        m_position = position;
        Repaint();
        Notify(kNotifySliderMoved, m_position);
    }
}

bool CVLSlider::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC()) {
            const CVLxRect area = GetClientArea();
            CVLMemoryDC picture(*dc, area.Width(), area.Height());
            PaintSlider(picture);
            picture.CopyTo(*dc);
        }
        return true;
    }
    if (event.GetKind() == kEventRawMessage && event.GetCode() == WM_CAPTURECHANGED && m_dragging) {
        m_dragging = false;
        Notify(kNotifySliderReleased, m_position);
        return false;
    }
    if (event.GetKind() != kEventMouse || !IsEnabled())
        return CVLControl::OnEvent(event);
    const POINT point = event.GetPoint();
    switch (event.GetCode()) {
    case kMouseButtonDown: {
        if (event.GetButton() != kMouseButtonLeft)
            break;
        const CVLxRect thumb = GetThumbRect();
        const long center = ThumbCenterFor(m_position);
        // Taken by the thumb, the grip stays where it was taken; taken on the
        // track, the thumb first jumps under the pointer.
        m_grabOffset = PtInRect(&thumb, point) ? (m_vertical ? point.y : point.x) - center : 0;
        m_dragging = true;
        SetCapture(GetWindowHandle());
        const auto alive = WatchWindow();
        Notify(kNotifySliderDragStart, m_position);
        if (IsAlive(alive) && m_dragging)
            DragTo(point);
        break;
    }
    case kMouseMove:
        if (m_dragging)
            DragTo(point);
        break;
    case kMouseButtonUp:
        if (m_dragging && event.GetButton() == kMouseButtonLeft) {
            const auto alive = WatchWindow();
            DragTo(point);
            if (!IsAlive(alive))
                break;
            m_dragging = false;
            ReleaseCapture();
            Notify(kNotifySliderReleased, m_position);
        }
        break;
    default:
        break;
    }
    return false;
}

void CVLSlider::PaintSlider(CVLDC& dc)
{
    PaintBackground(dc);
    const CVLxRect track = GetTrackRect();
    DrawTrackOutline(dc, track);
    DrawTrack(dc, track);
    if (IsEnabled()) {
        CVLxRect played = track;
        const long center = ThumbCenterFor(m_position);
        if (m_vertical)
            played.bottom = center;
        else
            played.right = center;
        DrawPlayedPart(dc, played);
    }
    if (m_showTicks)
        DrawTicks(dc);
    UniqueRegion thumb(MakeThumbRegion());
    DrawThumb(dc, thumb.get());
}

void CVLSlider::DrawTrack(CVLDC& dc, const RECT& track)
{
    CVLxRect inner(track);
    InflateRect(&inner, -1, -1);
    dc.FillWithBrush(inner, GetSysColorBrush(COLOR_WINDOW));
}

void CVLSlider::DrawPlayedPart(CVLDC& dc, const RECT& played)
{
    CVLxRect inner(played);
    InflateRect(&inner, -1, -1);
    if (inner.Width() > 0 && inner.Height() > 0)
        dc.FillSolid(inner, m_color);
}

void CVLSlider::DrawThumb(CVLDC& dc, HRGN thumb)
{
    dc.FillRegion(thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawThumbBorder(dc, thumb);
}

void CVLSlider::DrawThumbBorder(CVLDC& dc, HRGN thumb)
{
    dc.FrameRegion(thumb, GetSysColorBrush(COLOR_3DDKSHADOW));
}

void CVLSlider::DrawTicks(CVLDC& dc)
{
    const CVLxRect track = GetTrackRect();
    CVLPen pen(PS_SOLID, 1, GetSysColor(IsEnabled() ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW));
    CScopedPen scoped(&dc, pen);
    if (m_tickCount > 0) {
        const double spacing = GetTickSpacing();
        for (int i = 0; i <= m_tickCount; ++i) {
            const long at = TravelStart() + static_cast<long>(i * spacing);
            if (m_vertical)
                dc.DrawLine(track.right + 1, at, track.right + 1 + kTickLength, at);
            else
                dc.DrawLine(at, track.bottom + 1, at, track.bottom + 1 + kTickLength);
        }
        return;
    }
    if (m_vertical) {
        for (long y = track.top + kTickStart; y < track.bottom; y += kTickStep)
            dc.DrawLine(track.right + 1, y, track.right + 1 + kTickLength, y);
    } else {
        for (long x = track.left + kTickStart; x < track.right; x += kTickStep)
            dc.DrawLine(x, track.bottom + 1, x, track.bottom + 1 + kTickLength);
    }
}

void CVLSlider::DrawTrackOutline(CVLDC& dc, const RECT& outline)
{
    dc.DrawOutline(outline);
}

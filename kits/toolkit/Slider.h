// A slider whose thumb the mouse drags along a track. Its look comes from
// five drawing operations that a derived slider may replace.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/Gdi.h"

class CVLSlider : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                bool vertical);

    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    // min < max; the position is kept inside.
    void SetRange(long minimum, long maximum);
    long GetRangeMin() const { return m_min; }
    long GetRangeMax() const { return m_max; }
    // Raises nothing: only the mouse makes notifications.
    void SetPosition(long position);
    long GetPosition() const { return m_position; }
    void SetThumbRegion(int width, int height);
    // The track's size; it is centred in the control. 0 x 0 fills it.
    void SetTrackSize(int width, int height);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // Tick marks are drawn when shown; with a count, count + 1 evenly spaced.
    void ShowTicks(bool show);
    bool AreTicksShown() const { return m_showTicks; }
    void SetTickCount(int count);
    int GetTickCount() const { return m_tickCount; }
    // Pixels between two ticks (along the thumb's travel).
    double GetTickSpacing() const;
    bool IsDragging() const { return m_dragging; }

    CVLxRect GetTrackRect() const;
    // The thumb's bounding box at the current position.
    CVLxRect GetThumbRect() const;
    // The thumb as a region at the current position (the caller owns it).
    HRGN MakeThumbRegion() const;
    // The position that a client point along the track stands for.
    long PositionFromPoint(const POINT& point) const;

protected:
    bool OnEvent(CVLEvent& event) override;
    // The off-screen picture: background, outline, track, played part, ticks, thumb.
    virtual void PaintSlider(CVLDC& dc);
    virtual void DrawTrack(CVLDC& dc, const RECT& track);
    // The part of the track from its start up to the thumb.
    virtual void DrawPlayedPart(CVLDC& dc, const RECT& played);
    virtual void DrawThumb(CVLDC& dc, HRGN thumb);
    virtual void DrawTicks(CVLDC& dc);
    virtual void DrawTrackOutline(CVLDC& dc, const RECT& outline);
    // The border that the default thumb gets.
    void DrawThumbBorder(CVLDC& dc, HRGN thumb);

private:
    long ThumbCenterFor(long position) const;
    long TravelStart() const;
    long TravelLength() const;
    void DragTo(const POINT& point);

    bool m_vertical = false;
    long m_min = 0;
    long m_max = 100;
    long m_position = 0;
    int m_thumbWidth = 11;
    int m_thumbHeight = 11;
    int m_trackWidth = 0;
    int m_trackHeight = 0;
    COLORREF m_color = GetSysColor(COLOR_HIGHLIGHT);
    bool m_showTicks = false;
    int m_tickCount = 0;
    bool m_dragging = false;
    long m_grabOffset = 0;
};

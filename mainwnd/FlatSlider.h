// The program's slider look over the toolkit's slider: a thin 3-D track whose
// played part is filled with the slider's colour, and a small square thumb
// with a grip line. The track-position slider and the volume sliders.
#pragma once

#include "kits/toolkit/Slider.h"

class CMixer;

class CFlatSlider : public CVLSlider
{
protected:
    void DrawTrack(CVLDC& dc, const RECT& track) override;
    void DrawPlayedPart(CVLDC& dc, const RECT& played) override;
    void DrawThumb(CVLDC& dc, HRGN thumb) override;
    void DrawTicks(CVLDC& dc) override;
    void DrawTrackOutline(CVLDC& dc, const RECT& outline) override;

private:
    CVLxRect AdjustedTrack(const RECT& track) const;
};

// Puts the slider (0 to 100) where the mixer's speaker volume stands; a mixer
// whose range is empty leaves it alone.
void SyncVolumeSlider(CVLSlider& slider, CMixer& mixer);

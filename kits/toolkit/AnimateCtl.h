// Plays a strip of frames stacked from the top of one bitmap, one frame per
// interval, over its parent's background.
#pragma once

#include "kits/toolkit/Control.h"
#include "kits/toolkit/UniqueHandle.h"

class CVLAnimateCtl : public CVLControl
{
public:
    // Takes the strip over; frameCount frames of the strip's width each
    // height / frameCount high.
    bool SetStrip(HBITMAP strip, int frameCount, UINT intervalMs);
    bool LoadStrip(UINT resourceId, int frameCount, UINT intervalMs);
    // Starts from the first frame.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    int GetFrame() const { return m_frame; }
    int GetFrameCount() const { return m_frameCount; }
    void SetTransparentColor(COLORREF key);

protected:
    bool OnEvent(CVLEvent& event) override;
    virtual void Paint(CVLDC& dc);

private:
    UniqueBitmap m_strip;
    int m_frameCount = 0;
    int m_frameHeight = 0;
    int m_frameWidth = 0;
    int m_frame = 0;
    UINT m_interval = 0;
    bool m_playing = false;
    COLORREF m_key = CLR_NONE;
};

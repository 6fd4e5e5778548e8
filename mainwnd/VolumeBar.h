// CVolumeBar: the Normal-mode volume control at the bottom of the navigation
// column, a mute button and a horizontal slider over the mixer's speaker
// volume. The mute button asks the frame (ID_PLAY_MUTE), which owns the mute.
#pragma once

#include "mainwnd/FlatSlider.h"
#include "mainwnd/SkinButton.h"

class CMixer;

class CVolumeBar : public CVLControl
{
public:
    using CVLControl::Create;
    bool Create(CVLWindow* parent, UINT id, int x, int y, int width, int height, UINT sliderId,
                CMixer& mixer);
    // Puts the slider where the mixer's volume stands.
    void Sync();
    void SetMutePushed(bool pushed) { m_mute.SetPushedState(pushed); }
    bool IsMutePushed() const { return m_mute.IsPushed(); }
    CFlatSlider& GetSlider() { return m_slider; }
    CSkinButton& GetMuteButton() { return m_mute; }

    bool HandleEvent(CVLEvent& event) override;

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    CMixer* m_mixer = nullptr;
    CFlatSlider m_slider;
    CSkinButton m_mute;
};

// CVolumeButton: the Compact-mode volume key. A click opens CVolumePopup, a
// small vertical slider over the mixer's speaker volume that closes itself
// when it loses activation.
#pragma once

#include "mainwnd/FlatSlider.h"
#include "mainwnd/SkinButton.h"

#include "kits/toolkit/Frame.h"

#include <memory>

class CMixer;

// The pop-up's notification to its owner that it is done (WM_COMMAND high word).
inline constexpr DWORD kNotifyPopupDone = 0x100;

class CVolumePopup : public CVLFrame
{
public:
    using CVLFrame::Create;
    // rect: screen position and size, kept inside the work area.
    bool Create(CVLWindow* owner, UINT id, const RECT& rect, UINT sliderId, bool toolTip,
                CMixer& mixer);
    CFlatSlider& GetSlider() { return m_slider; }

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    UINT m_id = 0;
    CFlatSlider m_slider;
};

class CVolumeButton : public CSkinButton
{
public:
    using CSkinButton::Create;
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                const char* text = nullptr) override;
    void SetMixer(CMixer* mixer) { m_mixer = mixer; }
    CVolumePopup* GetPopup() const { return m_popup.get(); }

    bool HandleEvent(CVLEvent& event) override;

private:
    void OpenPopup();

    CMixer* m_mixer = nullptr;
    std::unique_ptr<CVolumePopup> m_popup;
};

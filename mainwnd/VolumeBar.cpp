/*
 * Builds a mute button and a slider inside one control, which observes both and acts on their
 * notifications in HandleEvent. A moved slider sets the master volume through the application,
 * while a click on mute is only passed on to the parent as a command. In the other direction, Sync
 * brings the slider to the mixer's volume.
 */
#include "mainwnd/VolumeBar.h"

#include "app/App.h"
#include "engine/mixer/Mixer.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/mainwnd/MainWndIds.h"

namespace {

constexpr DWORD kBarStyle = WS_VISIBLE | kStyleClipChildren;
constexpr int kMuteX = 1;
constexpr int kMuteY = 7;
constexpr int kMuteSize = 16;
constexpr int kSliderX = 20;
constexpr int kSliderHeight = 16;
constexpr int kThumbSize = 11;
constexpr int kTrackHeight = 14;
constexpr COLORREF kVolumeColor = RGB(118, 118, 154);
constexpr DWORD kSliderNotifications =
    kNotifySliderDragStart | kNotifySliderMoved | kNotifySliderReleased;

} // namespace

bool CVolumeBar::Create(CVLWindow* parent, UINT id, int x, int y, int width, int height,
                        UINT sliderId, CMixer& mixer)
{
    // The reference is kept as a pointer for later calls of Sync, so the mixer must outlive their
    // use.
    m_mixer = &mixer;
    if (!CVLControl::Create(id, parent, x, y, width, height, kBarStyle))
        return false;
    m_mute.Create(IDC_MUTE, this, kMuteX, kMuteY, kMuteSize, kMuteSize, WS_VISIBLE);
    m_mute.SetToolTip("Mute");
    if (HBITMAP faces =
            static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDB_MUTE_FACES),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        m_mute.SetStateBitmap(faces, nullptr);
        // The faces were copied out of the strip, so it can go at once.
        DeleteObject(faces);
    }
    m_mute.AddObserver(this, kEventNotify, kNotifyClicked);

    m_slider.SetThumbRegion(kThumbSize, kThumbSize);
    // At a width of 100 the slider is 76 wide from x = 20, which leaves 4 pixels at the right, and
    // its track is 72 long. At a height of 24 its top is (24 - 16) / 2 + 3 = 7, level with the
    // mute button.
    m_slider.SetTrackSize(width - 28, kTrackHeight);
    m_slider.SetColor(kVolumeColor);
    m_slider.SetRange(0, 100);
    m_slider.Create(sliderId, this, kSliderX, (height - kSliderHeight) / 2 + 3, width - 24,
                    kSliderHeight, WS_VISIBLE, false);
    m_slider.SetToolTip("Volume");
    m_slider.AddObserver(this, kEventNotify, kSliderNotifications);
    Sync();
    return true;
}

void CVolumeBar::Sync()
{
    if (m_mixer)
        SyncVolumeSlider(m_slider, *m_mixer);
}

bool CVolumeBar::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify)
        return false;
    // Only a move sets the volume; the start of a drag and the release fall through and return
    // false.
    if (event.GetSource() == &m_slider && event.GetCode() == kNotifySliderMoved) {
        if (g_app)
            g_app->SetMasterVolume(static_cast<DWORD>(m_slider.GetPosition()));
        return true;
    }
    if (event.GetSource() == &m_mute && event.GetCode() == kNotifyClicked) {
        // Posted, so the click is finished before the parent acts. The button's pushed state is
        // not changed here but through SetMutePushed.
        if (HWND parent = GetParentHandle())
            PostMessageA(parent, WM_COMMAND, MAKEWPARAM(ID_PLAY_MUTE, 0), 0);
        return true;
    }
    return false;
}

bool CVolumeBar::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            dc->FillWithBrush(GetClientArea(), GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return CVLControl::OnEvent(event);
}

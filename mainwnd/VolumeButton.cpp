/*
 * Opens a small slider window over the button at each click and destroys it once it has lost
 * activation. The button owns the pop-up and observes both it and its slider, so HandleEvent is
 * where clicks, volume changes and the closing notice come together. The pop-up never deletes
 * itself: it posts a notice to its owner window, and the button drops it when that notice arrives.
 */
#include "mainwnd/VolumeButton.h"

#include "app/App.h"
#include "resources/mainwnd/MainWndIds.h"

#include <algorithm>

namespace {

constexpr DWORD kPopupStyle = kStylePopup | kStyleClipChildren;
constexpr int kPopupWidth = 28;
constexpr int kPopupHeight = 128;
constexpr int kThumbSize = 14;
constexpr COLORREF kVolumeColor = RGB(118, 118, 154);
constexpr DWORD kSliderNotifications =
    kNotifySliderDragStart | kNotifySliderMoved | kNotifySliderReleased;

// Moves the rectangle without changing its size: with a work area 1000 wide from 0, a left edge of
// 990 and a width of 28 become 972. The left and top limits are applied last, so a rectangle
// larger than the work area keeps its top left corner in view.
RECT KeepInWorkArea(const RECT& rect)
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const long width = rect.right - rect.left;
    const long height = rect.bottom - rect.top;
    long left = rect.left;
    long top = rect.top;
    if (left + width > work.right)
        left = work.right - width;
    if (top + height > work.bottom)
        top = work.bottom - height;
    left = std::max(left, work.left);
    top = std::max(top, work.top);
    return RECT{left, top, left + width, top + height};
}

} // namespace

bool CVolumePopup::Create(CVLWindow* owner, UINT id, const RECT& rect, UINT sliderId, bool toolTip,
                          CMixer& mixer)
{
    // Kept for OnEvent, which puts it in the low word of the closing command.
    m_id = id;
    const RECT place = KeepInWorkArea(rect);
    if (!CVLFrame::Create(owner, nullptr, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, kPopupStyle, nullptr))
        return false;
    const CVLxRect client = GetClientArea();
    m_slider.SetThumbRegion(kThumbSize, kThumbSize);
    // A client area of 28 x 128 gives a slider 16 wide and 124 high at (6, 2), with a track 120
    // long.
    m_slider.SetTrackSize(kThumbSize, client.Height() - 8);
    m_slider.SetColor(kVolumeColor);
    m_slider.SetRange(0, 100);
    m_slider.Create(sliderId, this, client.Width() / 2 - 8, 2, 16, client.Height() - 4, WS_VISIBLE,
                    true);
    if (toolTip)
        m_slider.SetToolTip("Volume");
    // Done after the range is set, and before OpenPopup adds its observer to the slider.
    SyncVolumeSlider(m_slider, mixer);
    return true;
}

bool CVolumePopup::OnEvent(CVLEvent& event)
{
    // An activation event with a false flag means the window lost activation. The notice is
    // posted, not sent, because the owner answers it by destroying this window, which must not
    // happen while its own event is still being handled.
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowActivated &&
        !event.GetFlag()) {
        if (HWND owner = GetWindow(GetWindowHandle(), GW_OWNER))
            PostMessageA(owner, WM_COMMAND, MAKEWPARAM(m_id, kNotifyPopupDone),
                         reinterpret_cast<LPARAM>(GetWindowHandle()));
        return false;
    }
    if (event.GetKind() == kEventWindow && event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC()) {
            dc->FillWithBrush(GetClientArea(), GetSysColorBrush(COLOR_BTNFACE));
            // A raised edge sets the pop-up off from whatever lies under it.
            dc->DrawEdge3d(GetClientArea(), EDGE_RAISED, BF_RECT);
        }
        return true;
    }
    return CVLFrame::OnEvent(event);
}

bool CVolumeButton::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                           DWORD style, const char* text)
{
    if (!CSkinButton::Create(id, parent, x, y, width, height, style, text))
        return false;
    // The button observes itself, so that its own click reaches HandleEvent.
    AddObserver(this, kEventNotify, kNotifyClicked);
    return true;
}

void CVolumeButton::OpenPopup()
{
    if (!m_mixer)
        return;
    // An earlier pop-up goes first, so the button holds at most one. If Create fails below, the
    // local pointer frees the new one and m_popup stays empty.
    m_popup.reset();
    auto popup = std::make_unique<CVolumePopup>();
    const CVLxRect place = GetScreenRect();
    // The pop-up starts at the button's top left corner and so lies over it, unless the work area
    // pushes it aside.
    const RECT rect = {place.left, place.top, place.left + kPopupWidth, place.top + kPopupHeight};
    if (!popup->Create(this, IDC_VOLUME_POPUP, rect, IDC_VOLUME_POPUP_SLIDER, true, *m_mixer))
        return;
    popup->AddObserver(this, kEventNotify, kNotifyPopupDone);
    popup->GetSlider().AddObserver(this, kEventNotify, kSliderNotifications);
    popup->Show(SW_SHOW);
    // The pop-up has to be active, since losing activation is what closes it.
    popup->SetForegroundWindow(true);
    // The move changes the owner but not the object's address, so the observers added above and
    // the source checks in HandleEvent stay valid.
    m_popup = std::move(popup);
}

bool CVolumeButton::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify)
        return CSkinButton::HandleEvent(event);
    if (event.GetSource() == this && event.GetCode() == kNotifyClicked) {
        OpenPopup();
        return true;
    }
    // Only a notice whose source is the present pop-up closes it.
    if (m_popup && event.GetSource() == m_popup.get() && event.GetCode() == kNotifyPopupDone) {
        m_popup.reset();
        return true;
    }
    // m_popup is tested first, because taking the slider's address goes through it.
    if (m_popup && event.GetSource() == &m_popup->GetSlider() &&
        event.GetCode() == kNotifySliderMoved) {
        if (g_app)
            g_app->SetMasterVolume(static_cast<DWORD>(m_popup->GetSlider().GetPosition()));
        return true;
    }
    return false;
}

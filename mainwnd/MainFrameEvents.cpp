// The frame's own window events and the notifications of the controls it
// observes.
#include "mainwnd/MainFrame.h"

#include "mainwnd/StatusWindow.h"
#include "pages/Page.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "resources/mainwnd/MainWndIds.h"

bool CMainFrame::OnEvent(CVLEvent& event)
{
    if (m_ending)
        return false;
    if (CApp::IsClosing()) {
        // The quit is on its way: a further close changes nothing, and the
        // window is not destroyed under its object.
        return event.GetKind() == kEventWindow && event.GetCode() == kWindowClose;
    }
    switch (event.GetKind()) {
    case kEventMouse:
        return OnMouseEvent(event);
    case kEventWindow:
        return OnWindowEvent(event);
    case kEventRouter:
        if (event.GetCode() == kRouterCommand) {
            RunCommand(event.GetCommandId());
            return false; // the pages observe the commands too
        }
        if (event.GetCode() == kRouterMenuOpen)
            OnMenuOpening(reinterpret_cast<HMENU>(event.GetData(2)));
        return false;
    case kEventRawMessage:
        return OnRegisteredMessage(event) || OnRawMessage(event);
    default:
        return false;
    }
}

bool CMainFrame::OnMouseEvent(CVLEvent& event)
{
    const POINT point = event.GetPoint();
    switch (event.GetCode()) {
    case kMouseMove:
        DragMove(point);
        return false;
    case kMouseButtonDown:
        if (event.GetButton() == kMouseButtonLeft)
            BeginDrag(point);
        return false;
    case kMouseButtonUp:
        if (event.GetButton() == kMouseButtonRight) {
            POINT screen = point;
            ClientToScreen(GetWindowHandle(), &screen);
            ShowContextMenu(screen.x, screen.y);
        } else if (m_compact && !m_dragging && m_logoRect.Contains(point)) {
            // The Compact-mode logo, like the caption's, opens the home page.
            OpenHomePage();
        } else {
            EndDrag(point);
        }
        return false;
    default:
        return false;
    }
}

bool CMainFrame::OnWindowEvent(CVLEvent& event)
{
    switch (event.GetCode()) {
    case kWindowShown:
        if (event.GetFlag())
            LayoutControls();
        return false;
    case kWindowMoved:
    case kWindowSized:
    case kWindowSizeMoveEnded:
        SavePlacement();
        return false;
    case kWindowActivated:
        OnRestore(event.GetFlag());
        return false;
    case kWindowPaint:
        if (CVLDC* dc = event.GetPaintDC()) {
            if (m_compact)
                PaintSkinBackground(*dc, GetClientArea());
            else
                PaintNormalBackground(*dc);
        }
        return true;
    case kWindowClose:
        SetCloseRequested(true);
        OnClose();
        // Handled either way: a refused close keeps the window, and a done
        // one has posted the quit; the window goes with its object.
        return true;
    case kWindowColorsChanged:
        m_buttons[kButtonReturn].SetButtonFaceColor(GetSysColor(COLOR_BTNFACE));
        for (int i = 0; i < m_pageCount; ++i)
            m_pages[i]->OnColorsChanged();
        return false;
    case kWindowFocusGained:
        OnRestore(true);
        return false;
    case kWindowFocusLost:
        OnRestore(false);
        return false;
    default:
        return false;
    }
}

bool CMainFrame::HandleEvent(CVLEvent& event)
{
    if (m_ending)
        return false;
    CPage* page = GetCurrentPage();
    if (event.GetKind() == kEventMouse && event.GetSource() == &m_buttons[kButtonRecord]) {
        if (!page)
            return false;
        switch (event.GetCode()) {
        case kMouseMove:
            page->OnRecordButtonMouseMove();
            break;
        case kMouseEnter:
            page->OnRecordButtonEnter();
            break;
        case kMouseButtonDown:
            page->OnRecordButtonDown();
            break;
        case kMouseLeave:
            page->OnRecordButtonLeave();
            break;
        default:
            break;
        }
        return false;
    }
    if (event.GetKind() != kEventNotify)
        return false;
    if (event.GetSource() == &m_slider)
        return OnSliderNotify(event);
    if (event.GetCode() == kNotifyClicked)
        return OnButtonNotify(event);
    return false;
}

bool CMainFrame::OnButtonNotify(CVLEvent& event)
{
    // The navigation bar shares the Previous button's id and raises no
    // notification; only the frame's buttons lead anywhere here.
    CVLRouter* source = event.GetSource();
    auto is = [&](FrameButton button) { return source == &m_buttons[button]; };
    if (is(kButtonRecord))
        RecordButtonClicked();
    else if (is(kButtonReturn))
        ReturnToPlayingPage();
    else if (is(kButtonPlay))
        CurrentPagePlay();
    else if (is(kButtonPause))
        OnCurrentPage(&CPage::Pause);
    else if (is(kButtonStop))
        OnCurrentPage(&CPage::Stop);
    else if (is(kButtonPrevious))
        OnCurrentPage(&CPage::PreviousTrack);
    else if (is(kButtonNext))
        OnCurrentPage(&CPage::NextTrack);
    else if (is(kButtonEject))
        EjectAllPages();
    else if (is(kButtonContinuous))
        ToggleContinuous();
    else if (is(kButtonShuffle))
        ToggleShuffle();
    else if (is(kButtonCDInfo))
        GetCDInfo();
    else if (is(kButtonSource))
        ShowSourceMenu();
    else if (is(kButtonClose))
        CloseWindow();
    else if (is(kButtonMinimize))
        Minimize();
    else if (is(kButtonNormal))
        SetCompactMode(false, true);
    else if (is(kButtonCompact))
        SetCompactMode(true, true);
    else if (is(kButtonLaunch))
        LaunchExternalPlayer();
    else
        return false;
    return true;
}

void CMainFrame::RecordButtonClicked()
{
    CPage* cd = GetPage(CPage::kCDPage);
    if (!cd)
        return;
    const bool searchActive = GetCurrentPage() && GetCurrentPage() == GetPage(CPage::kSearchPage);
    constexpr int kRecordFromCompact = 3;
    cd->OnRecordCommand((m_compact || searchActive) ? kRecordFromCompact : 0);
}

bool CMainFrame::OnSliderNotify(CVLEvent& event)
{
    switch (event.GetCode()) {
    case kNotifySliderDragStart:
        m_engine->Pause();
        m_sliderDragging = true;
        return true;
    case kNotifySliderMoved:
        m_playStatus.SetTime(static_cast<UINT>(m_slider.GetPosition()));
        return true;
    case kNotifySliderReleased:
        m_engine->SeekTo(static_cast<DWORD>(m_slider.GetPosition()));
        m_engine->Resume();
        SetPlayerState(GetPlayerState() & ~kPlayerPaused, true);
        m_sliderDragging = false;
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnCurrentPage(void (CPage::*operation)())
{
    if (CPage* page = GetCurrentPage())
        (page->*operation)();
}

void CMainFrame::CurrentPagePlay()
{
    if (CPage* page = GetCurrentPage())
        page->Play(true);
}

void CMainFrame::EjectAllPages()
{
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->Eject();
}

void CMainFrame::PostToPages(UINT message, WPARAM wParam, LPARAM lParam) const
{
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->PostMsg(message, wParam, lParam);
}

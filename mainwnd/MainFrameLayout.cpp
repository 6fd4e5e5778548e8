// Where the frame keeps its window and where it puts its controls.
#include "mainwnd/MainFrame.h"

#include "mainwnd/DrawHelpers.h"
#include "pages/Page.h"

#include "app/App.h"

#include <algorithm>

namespace {

constexpr char kPrefCenterX[] = "InitFrameHCenter";
constexpr char kPrefCenterY[] = "InitFrameVCenter";
constexpr char kPrefWidth[] = "InitFrameWidth";
constexpr char kPrefHeight[] = "InitFrameHeight";
constexpr char kPrefCompactMode[] = "CompactMode";
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 440;

// The transport row of Normal mode.
constexpr int kRowTop = 9;
constexpr int kRowBottom = 37;
constexpr int kButtonWidth = 28;
constexpr int kButtonPitch = 29;
constexpr int kTransportLeft = 94;
constexpr int kOptionsLeft = 431;
constexpr FrameButton kTransport[] = {kButtonRecord, kButtonPlay,     kButtonPause,
                                      kButtonStop,   kButtonPrevious, kButtonNext};
constexpr FrameButton kOptions[] = {kButtonContinuous, kButtonShuffle, kButtonEject, kButtonCDInfo};

RECT WorkAreaNear(const RECT& rect)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
        monitor && GetMonitorInfoA(monitor, &info))
        return info.rcWork;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A saved place may lie off every screen (a display that has gone, a
// changed resolution): the window is moved back inside the nearest work area.
RECT BringOnScreen(RECT rect)
{
    const RECT work = WorkAreaNear(rect);
    const long width = std::min(rect.right - rect.left, work.right - work.left);
    const long height = std::min(rect.bottom - rect.top, work.bottom - work.top);
    long left = std::clamp(rect.left, work.left, work.right - width);
    long top = std::clamp(rect.top, work.top, work.bottom - height);
    return RECT{left, top, left + width, top + height};
}

DWORD ReadDword(const char* name, DWORD fallback, bool* found = nullptr)
{
    DWORD value = fallback;
    const bool read = CApp::GetUserPrefDWORD(name, fallback, &value);
    if (found)
        *found = read;
    return value;
}

} // namespace

void CMainFrame::SavePlacement()
{
    if (!IsShown())
        return;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(GetWindowHandle(), &placement) ||
        (placement.showCmd != SW_SHOW && placement.showCmd != SW_SHOWNORMAL))
        return;
    const CVLxRect outer = GetScreenRect();
    CApp::SetUserPrefDWORD(kPrefCenterX, static_cast<DWORD>((outer.left + outer.right) / 2));
    CApp::SetUserPrefDWORD(kPrefCenterY, static_cast<DWORD>((outer.top + outer.bottom) / 2));
    CApp::SetUserPrefDWORD(kPrefCompactMode, m_compact ? 1 : 0);
    if (!m_compact) {
        CApp::SetUserPrefDWORD(kPrefWidth, static_cast<DWORD>(outer.Width()));
        CApp::SetUserPrefDWORD(kPrefHeight, static_cast<DWORD>(outer.Height()));
    }
}

void CMainFrame::RestorePlacement()
{
    bool saved = false;
    const auto centerX = static_cast<LONG>(ReadDword(kPrefCenterX, 0, &saved));
    long width = kDefaultWidth;
    long height = kDefaultHeight;
    RECT target = {};
    if (!saved) {
        RECT work = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        target.left = work.left + ((work.right - work.left) - width) / 2;
        target.top = work.top + ((work.bottom - work.top) - height) / 2;
    } else {
        const auto centerY = static_cast<LONG>(ReadDword(kPrefCenterY, 0));
        if (m_compact && m_skin) {
            width = m_skinWidth;
            height = m_skinHeight;
        } else if (!m_compact) {
            width = static_cast<LONG>(ReadDword(kPrefWidth, kDefaultWidth));
            height = static_cast<LONG>(ReadDword(kPrefHeight, kDefaultHeight));
            if (width <= 0 || height <= 0) {
                width = kDefaultWidth;
                height = kDefaultHeight;
            }
        } else {
            const CVLxRect outer = GetScreenRect();
            width = outer.Width();
            height = outer.Height();
        }
        target.left = centerX - width / 2;
        target.top = centerY - height / 2;
    }
    target.right = target.left + width;
    target.bottom = target.top + height;
    Move(BringOnScreen(target));
}

void CMainFrame::LayoutNormal(const CVLxRect& client)
{
    const long r = std::max<long>(client.right, m_minWidth);
    const long b = std::max<long>(client.bottom, m_minHeight);
    m_etchedLines[0].Set(5, 2, r - 5, 2);
    m_etchedLines[1].Set(kTransportLeft, 42, r - 5, 42);
    m_etchedLines[2].Set(kTransportLeft, 99, r - 5, 99);
    m_buttons[kButtonCompact].Move(r - 30, 13, 25, 20, false);
    m_buttons[kButtonLaunch].Move(r - 71, 11, 31, 23, false);
    for (size_t i = 0; i < std::size(kTransport); ++i)
        m_buttons[kTransport[i]].Move(kTransportLeft + static_cast<int>(i) * kButtonPitch, kRowTop,
                                      kButtonWidth, kRowBottom - kRowTop, false);
    m_slider.Move(272, 14, 154, 19, false);
    for (size_t i = 0; i < std::size(kOptions); ++i)
        m_buttons[kOptions[i]].Move(kOptionsLeft + static_cast<int>(i) * kButtonPitch, kRowTop,
                                    kButtonWidth, kRowBottom - kRowTop, false);
    const long navBottom = m_retailer ? b - 90 : b - 32;
    m_navBar.Move(5, 7, 84, navBottom - 7, false);
    if (m_retailer)
        m_retailer->Move(5, b - 85, 84, 53, false);
    m_volumeBar.Move(5, b - 32, 84, 27, false);
    m_buttons[kButtonReturn].Move(r - 27, 49, 22, 21, false);
    MoveWindow(m_playStatus.GetWindowHandle(), kTransportLeft, 49, r - 32 - kTransportLeft, 22,
               FALSE);
    MoveWindow(m_recStatus.GetWindowHandle(), kTransportLeft, 72, r - 5 - kTransportLeft, 22,
               FALSE);
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->Move(kTransportLeft, 106, r - 5 - kTransportLeft, b - 5 - 106, false);
}

void CMainFrame::LayoutCompact()
{
    for (CSkinButton& button : m_buttons) {
        const CVLxRect& place = button.GetCompactRect();
        if (place.Width() > 0)
            button.Move(place, false);
    }
    if (m_volumeButton.GetCompactRect().Width() > 0)
        m_volumeButton.Move(m_volumeButton.GetCompactRect(), false);
    MoveWindowToRect(m_playStatus.GetWindowHandle(), m_playStatusCompact);
    MoveWindowToRect(m_recStatus.GetWindowHandle(), m_recStatusCompact);
}

void CMainFrame::LayoutControls()
{
    if (!GetWindowHandle())
        return;
    if (m_compact)
        LayoutCompact();
    else
        LayoutNormal(GetClientArea());
    RedrawWindow(GetWindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CMainFrame::PaintNormalBackground(CVLDC& dc)
{
    dc.FillWithBrush(GetClientArea(), GetSysColorBrush(COLOR_BTNFACE));
    for (const CVLxRect& line : m_etchedLines)
        DrawEtchedLine(dc, line.left, line.top, line.right, line.bottom);
}

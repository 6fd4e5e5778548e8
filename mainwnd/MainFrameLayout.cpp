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

// The rest of Normal mode. Places right of the transport and below the
// pages are counted from the client area's right and bottom edges.
constexpr int kEdge = 5;       // the margin on every side
constexpr int kSideWidth = 84; // the left column: navigation, retailer link, volume
constexpr int kTopLineY = 2;
constexpr int kTransportLineY = 42; // below the transport row
constexpr int kStatusLineY = 99;    // below the status windows
constexpr RECT kSliderPlace = {272, 14, 272 + 154, 14 + 19};
// Buttons at the right end: their left edge from the right, top, width, height.
constexpr int kCompactFromRight = 30;
constexpr int kCompactTop = 13;
constexpr int kCompactWidth = 25;
constexpr int kCompactHeight = 20;
constexpr int kLaunchFromRight = 71;
constexpr int kLaunchTop = 11;
constexpr int kLaunchWidth = 31;
constexpr int kLaunchHeight = 23;
constexpr int kReturnFromRight = 27;
constexpr int kReturnWidth = 22;
constexpr int kReturnHeight = 21;
// The left column from the bottom up: the volume bar, then the retailer link.
constexpr int kNavTop = 7;
constexpr int kVolumeFromBottom = 32;
constexpr int kVolumeHeight = 27;
constexpr int kRetailerFromBottom = 85;
constexpr int kRetailerHeight = 53;
constexpr int kNavGapAboveRetailer = 5;
// The status windows; the play status leaves room for the Return button.
constexpr int kPlayStatusTop = 49;
constexpr int kRecStatusTop = 72;
constexpr int kStatusHeight = 22;
constexpr int kPlayStatusRightRoom = 32;
constexpr int kPageTop = 106;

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
    m_etchedLines[0].Set(kEdge, kTopLineY, r - kEdge, kTopLineY);
    m_etchedLines[1].Set(kTransportLeft, kTransportLineY, r - kEdge, kTransportLineY);
    m_etchedLines[2].Set(kTransportLeft, kStatusLineY, r - kEdge, kStatusLineY);
    m_buttons[kButtonCompact].Move(r - kCompactFromRight, kCompactTop, kCompactWidth,
                                   kCompactHeight, false);
    m_buttons[kButtonLaunch].Move(r - kLaunchFromRight, kLaunchTop, kLaunchWidth, kLaunchHeight,
                                  false);
    for (size_t i = 0; i < std::size(kTransport); ++i)
        m_buttons[kTransport[i]].Move(kTransportLeft + static_cast<int>(i) * kButtonPitch, kRowTop,
                                      kButtonWidth, kRowBottom - kRowTop, false);
    m_slider.Move(kSliderPlace.left, kSliderPlace.top, kSliderPlace.right - kSliderPlace.left,
                  kSliderPlace.bottom - kSliderPlace.top, false);
    for (size_t i = 0; i < std::size(kOptions); ++i)
        m_buttons[kOptions[i]].Move(kOptionsLeft + static_cast<int>(i) * kButtonPitch, kRowTop,
                                    kButtonWidth, kRowBottom - kRowTop, false);
    const long navBottom =
        m_retailer ? b - kRetailerFromBottom - kNavGapAboveRetailer : b - kVolumeFromBottom;
    m_navBar.Move(kEdge, kNavTop, kSideWidth, navBottom - kNavTop, false);
    if (m_retailer)
        m_retailer->Move(kEdge, b - kRetailerFromBottom, kSideWidth, kRetailerHeight, false);
    m_volumeBar.Move(kEdge, b - kVolumeFromBottom, kSideWidth, kVolumeHeight, false);
    m_buttons[kButtonReturn].Move(r - kReturnFromRight, kPlayStatusTop, kReturnWidth, kReturnHeight,
                                  false);
    MoveWindow(m_playStatus.GetWindowHandle(), kTransportLeft, kPlayStatusTop,
               r - kPlayStatusRightRoom - kTransportLeft, kStatusHeight, FALSE);
    MoveWindow(m_recStatus.GetWindowHandle(), kTransportLeft, kRecStatusTop,
               r - kEdge - kTransportLeft, kStatusHeight, FALSE);
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->Move(kTransportLeft, kPageTop, r - kEdge - kTransportLeft, b - kEdge - kPageTop,
                         false);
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

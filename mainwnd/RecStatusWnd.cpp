/*
 * Paints one status line about recording and runs the timers of the look-up animation. The setters
 * store values and several of them ask for a repaint; Paint then picks one view in a fixed order:
 * preparing, message, or the recording details from PaintRecording. While a look-up is shown, both
 * paint methods give up room on the right for it. ShowLookupAnimation, OnMessage and HideLookup
 * share m_lookupShown and m_lookupStart, and HideLookup is the one place where the animation ends
 * and the owner is told.
 */
#include "mainwnd/RecStatusWnd.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/SharedBitmaps.h"

#include "kits/toolkit/ScopedDC.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"

#include <algorithm>
#include <cmath>
#include <commctrl.h>
#include <cstdio>

namespace {

constexpr char kClassName[] = "RecStatus";
constexpr size_t kMaxText = MAX_PATH;
constexpr int kLeftMargin = 4;
constexpr int kRightMargin = 4;
// Distance from the window's right edge to the end of the look-up text, which keeps the text clear
// of the animation.
constexpr int kLookupTextRight = 36;
constexpr int kCompactLookupRoom = 18;
constexpr int kBarWidth = 90;
constexpr int kBarHeight = 11;
constexpr int kBarGap = 8;
constexpr int kGap = 2;
// Room beside the speed and its label.
constexpr int kSpeedPadding = 6;
// One turn of the large strip takes 12 * 165 = 1980 ms, one of the small strip 10 * 200 = 2000 ms.
constexpr int kLargeFrames = 12;
constexpr UINT kLargeIntervalMs = 165;
constexpr int kSmallFrames = 10;
constexpr UINT kSmallIntervalMs = 200;

constexpr char kLookupText[] = "Accessing CDDB(tm)";
constexpr char kPreparingText[] = "Preparing To Record";
constexpr char kSpeedLabel[] = "Speed:";
constexpr char kRecordingLabel[] = "Recording:";

// The caller owns the bitmap and must delete it; the result is null if loading fails.
HBITMAP LoadStrip(UINT id)
{
    return static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
}

// Centres only vertically; x is the left edge. A bitmap 16 high in an area 20 high starts 2 below
// the top.
void DrawCentredBitmap(CVLDC& dc, HBITMAP bitmap, long x, const RECT& client)
{
    if (!bitmap)
        return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    dc.DrawBitmap(bitmap, x, client.top + ((client.bottom - client.top) - info.bmHeight) / 2);
}

} // namespace

CRecStatusWnd::CRecStatusWnd() : CStatusWindow(kClassName)
{
    m_large = Animation{LoadStrip(IDB_LOOKUP_LARGE), kLargeFrames, kLargeIntervalMs};
    m_small = Animation{LoadStrip(IDB_LOOKUP_SMALL), kSmallFrames, kSmallIntervalMs};
    for (Animation* animation : {&m_large, &m_small}) {
        const CVLxSize size = BitmapSize(animation->strip);
        animation->width = size.cx;
        // The frames are stacked from top to bottom in one bitmap, so a strip 192 high with 12
        // frames has frames 16 high.
        animation->height = animation->frames ? size.cy / animation->frames : 0;
    }
}

CRecStatusWnd::~CRecStatusWnd()
{
    if (HWND window = GetWindowHandle()) {
        for (UINT_PTR timer : {kLookupMinimumTimer, kLookupMaximumTimer, kAnimationTimer})
            KillTimer(window, timer);
    }
    for (Animation* animation : {&m_large, &m_small}) {
        // The strips belong to this object, unlike the bitmaps from GetSharedBitmap, which are not
        // deleted here.
        if (animation->strip)
            DeleteObject(animation->strip);
    }
}

bool CRecStatusWnd::Create(UINT id, HWND parent, int x, int y, int width, int height,
                           const StatusColors& colors)
{
    return CreateWindowOf(id, parent, x, y, width, height, colors);
}

void CRecStatusWnd::SetTrack(long trackId, const char* title, const char* artist, UINT jobLengthMs)
{
    m_trackId = trackId;
    m_title = CutText(title, kMaxText);
    m_artist = CutText(artist, kMaxText);
    m_jobLength = jobLengthMs;
    // Progress starts again with the new length, so the old track's progress is not measured
    // against it.
    m_jobProgress = 0;
    Repaint();
}

void CRecStatusWnd::SetState(DWORD state)
{
    if (state == m_state)
        return;
    m_state = state;
    Repaint();
}

// Clears the track and the job counts only; the state, the speed, the preparing flag and a running
// look-up animation stay as they are.
void CRecStatusWnd::Reset()
{
    m_trackId = 0;
    m_title.clear();
    m_artist.clear();
    m_jobLength = 0;
    m_jobProgress = 0;
    m_jobTotal = 0;
    m_pending = 0;
    Repaint();
}

void CRecStatusWnd::BeginPreparing()
{
    m_preparing = true;
    Repaint();
}

void CRecStatusWnd::EndPreparing()
{
    m_preparing = false;
    Repaint();
}

void CRecStatusWnd::SetJobProgress(UINT ms)
{
    // Keeps m_jobProgress at or below m_jobLength, so the percentage in PaintRecording cannot pass
    // 100. With a length of 0 only 0 is accepted.
    if (ms <= m_jobLength)
        m_jobProgress = ms;
}

void CRecStatusWnd::SetSpeed(float speed)
{
    // The turn flips before the test, so the first call is taken, the second dropped, the third
    // taken. A dropped value is not kept for later.
    m_speedTurn = !m_speedTurn;
    if (!m_speedTurn || speed == m_speed)
        return;
    m_speed = speed;
    Repaint();
}

void CRecStatusWnd::SetCompact(bool compact)
{
    CStatusWindow::SetCompact(compact);
    // The strips differ in frame count: frame 11 of the large one would lie beyond the 10 frames
    // of the small one.
    m_frame = 0;
    if (m_lookupShown && GetWindowHandle())
        SetTimer(GetWindowHandle(), kAnimationTimer, CurrentAnimation().intervalMs, nullptr);
}

void CRecStatusWnd::ShowLookupAnimation(bool show)
{
    if (show == m_lookupShown)
        return;
    HWND window = GetWindowHandle();
    if (show) {
        m_frame = 0;
        m_lookupShown = true;
        m_lookupStart = GetTickCount();
        if (window) {
            SetTimer(window, kAnimationTimer, CurrentAnimation().intervalMs, nullptr);
            // Ends the animation after kLookupMaximumMs even if no call with show == false
            // arrives.
            SetTimer(window, kLookupMaximumTimer, kLookupMaximumMs, nullptr);
        }
        Repaint();
        return;
    }
    if (window) {
        // The animation timer is left running here, because the frames must keep moving if the
        // minimum time is not over yet.
        KillTimer(window, kLookupMinimumTimer);
        KillTimer(window, kLookupMaximumTimer);
    }
    // The animation stays at least kLookupMinimumMs, so a quick look-up is still seen.
    const DWORD shown = GetTickCount() - m_lookupStart;
    if (shown < kLookupMinimumMs && window) {
        SetTimer(window, kLookupMinimumTimer, kLookupMinimumMs - shown, nullptr);
        return;
    }
    HideLookup();
}

void CRecStatusWnd::HideLookup()
{
    if (HWND window = GetWindowHandle()) {
        // A window timer repeats until it is killed, so leaving one running would bring OnMessage
        // back here and call the handler again.
        for (UINT_PTR timer : {kLookupMinimumTimer, kLookupMaximumTimer, kAnimationTimer})
            KillTimer(window, timer);
    }
    m_lookupShown = false;
    m_lookupStart = 0;
    Repaint();
    // Called last, so the handler already finds IsLookupShown() false.
    if (m_lookupEnded)
        m_lookupEnded();
}

bool CRecStatusWnd::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_TIMER)
        return false;
    switch (wParam) {
    case kLookupMinimumTimer:
    case kLookupMaximumTimer:
        HideLookup();
        break;
    case kAnimationTimer:
        if (CurrentAnimation().frames > 0)
            m_frame = (m_frame + 1) % CurrentAnimation().frames;
        Repaint();
        break;
    default:
        // Timers with other ids are reported as not handled.
        return false;
    }
    result = 0;
    return true;
}

std::string CRecStatusWnd::FormatJobCount() const
{
    // Pending jobs are those not yet started: 5 jobs with 3 pending give "2 of 5". With all 5
    // pending the difference is 0, and the lower bound makes it "1 of 5".
    const int current = std::max(1, m_jobTotal - m_pending);
    char text[48] = {};
    std::snprintf(text, sizeof text, "%d of %d", current, m_jobTotal);
    return text;
}

void CRecStatusWnd::PaintAnimation(CVLDC& dc, const RECT& client)
{
    const Animation& animation = CurrentAnimation();
    if (!animation.strip || animation.height <= 0)
        return;
    const long x = client.right - kRightMargin - animation.width;
    const long y = client.top + ((client.bottom - client.top) - animation.height) / 2;
    // The last two arguments choose the source position in the strip: frame 3 of height 16 starts
    // at row 48.
    dc.DrawBitmap(animation.strip, x, y, animation.width, animation.height, 0,
                  m_frame * animation.height);
}

void CRecStatusWnd::Paint(CVLDC& dc, const RECT& client)
{
    const StatusColors& colors = GetColors();
    long x = client.left + kLeftMargin;
    HBITMAP icon = GetSharedBitmap(kSharedRecording);
    DrawCentredBitmap(dc, icon, x, client);
    x += BitmapSize(icon).cx + kGap;

    long right = client.right - kRightMargin;
    if (m_lookupShown) {
        PaintAnimation(dc, client);
        if (!IsCompact()) {
            CScopedTextColor color(&dc, colors.text);
            const RECT text = {x, client.top, client.right - kLookupTextRight, client.bottom};
            const int width = DrawCellText(dc, text, kLookupText, kCellRight | kCellVCenter);
            // The room left for the rest ends before the text just drawn, so it depends on the
            // measured width of that text.
            right = text.right - width - 2 * kGap;
        } else {
            right = client.right - kRightMargin - kCompactLookupRoom;
        }
    }
    const RECT rest = {x, client.top, right, client.bottom};
    // Preparing is tested before the state, so it hides both the message and the recording
    // details.
    if (m_preparing) {
        CScopedTextColor color(&dc, colors.label);
        DrawCellText(dc, rest, kPreparingText, kCellLeft | kCellVCenter);
        return;
    }
    if (!(m_state & kPlayerRecording) || m_showMessage) {
        CScopedTextColor color(&dc, colors.label);
        DrawCellText(dc, rest, m_message.c_str(), kCellLeft | kCellVCenter);
        return;
    }
    // The area passed on is already cut at the right, so PaintRecording divides only what the
    // look-up left over.
    PaintRecording(dc, RECT{client.left, client.top, right, client.bottom}, x);
}

// Works from both ends: the speed is laid out first from the right edge and moves right inwards,
// then the label, icon, track, job count and bar follow from x. The bar comes last and takes what
// remains between the two.
void CRecStatusWnd::PaintRecording(CVLDC& dc, const RECT& client, long x)
{
    const StatusColors& colors = GetColors();
    long right = client.right;
    HBITMAP separator = GetSharedBitmap(kSharedSeparator);
    const long separatorWidth = BitmapSize(separator).cx;
    if (!m_lookupShown) {
        char speed[32] = {};
        std::snprintf(speed, sizeof speed, "%0.1fx", static_cast<double>(m_speed));
        const long width = dc.MeasureText(speed).cx + kSpeedPadding;
        {
            CScopedTextColor color(&dc, colors.text);
            DrawCellText(dc, RECT{right - width, client.top, right, client.bottom}, speed,
                         kCellRight | kCellVCenter);
        }
        right -= width;
        if (IsCompact()) {
            right -= separatorWidth + kGap;
            DrawCentredBitmap(dc, separator, right, client);
        } else {
            const long labelWidth = dc.MeasureText(kSpeedLabel).cx + kSpeedPadding;
            CScopedTextColor color(&dc, colors.label);
            DrawCellText(dc, RECT{right - labelWidth, client.top, right, client.bottom},
                         kSpeedLabel, kCellRight | kCellVCenter);
            right -= labelWidth;
        }
    }
    // The track ends and the job count begins here. Multiplying before dividing keeps the
    // precision: an area from 0 to 300 splits at 200.
    const long twoThirds = client.left + (client.right - client.left) * 2 / 3;
    if (!IsCompact()) {
        CScopedTextColor color(&dc, colors.label);
        x += DrawCellText(dc, RECT{x, client.top, twoThirds, client.bottom}, kRecordingLabel,
                          kCellLeft | kCellVCenter) +
             kGap;
    }
    if (HIMAGELIST images = TrackImages()) {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(images, &width, &height);
        ImageList_Draw(images, kRecordingIcon, dc.GetHDC(), x,
                       client.top + ((client.bottom - client.top) - height) / 2, ILD_TRANSPARENT);
        x += width + kGap;
    }
    std::string track = m_title;
    if (!m_artist.empty())
        track += " - " + m_artist;
    {
        CScopedTextColor color(&dc, colors.text);
        // The label and icon can use up the whole first part in a narrow window; the track text is
        // then left out.
        if (x < twoThirds)
            DrawCellText(dc, RECT{x, client.top, twoThirds, client.bottom}, track.c_str(),
                         kCellLeft | kCellVCenter);
    }
    x = twoThirds;
    if (IsCompact()) {
        DrawCentredBitmap(dc, separator, x, client);
        x += separatorWidth + kGap;
    }
    // In the wide layout the look-up text takes the space of the job count and the bar, so both
    // are left out until it has gone.
    if (!IsCompact() && m_lookupShown)
        return;
    const std::string count = FormatJobCount();
    {
        CScopedTextColor color(&dc, colors.text);
        x += DrawCellText(dc, RECT{x, client.top, right, client.bottom}, count.c_str(),
                          kCellLeft | kCellVCenter);
    }
    x += kBarGap;
    // The bar shrinks below kBarWidth when space is short, and is dropped at a width of 3 or less,
    // which includes a negative one.
    const int width = std::min<long>(kBarWidth, right - kGap - x);
    if (width <= 3)
        return;
    const int percent =
        m_jobLength ? static_cast<int>(static_cast<long long>(m_jobProgress) * 100 / m_jobLength)
                    : 0;
    const long top = client.top + ((client.bottom - client.top) - kBarHeight) / 2;
    DrawProgressBar(dc, percent, RECT{x, top, x + width, top + kBarHeight}, colors.text, colors.dim,
                    colors.back);
}

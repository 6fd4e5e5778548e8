/*
 * Keeps the current track, its times and the player state, and paints them as one line of text and
 * icons. The setters store a value and ask for a repaint; Paint then chooses between the preparing
 * bar, a message and the track. SetState also starts and stops the timer whose ticks make the
 * pause icon blink. SetTrack has to come before SetTime, which refuses times beyond the stored
 * length.
 */
#include "mainwnd/PlayStatusWnd.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/SharedBitmaps.h"

#include "engine/mixer/Mixer.h"
#include "engine/play/PlaybackSDK.h"
#include "kits/toolkit/ScopedDC.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdio>

namespace {

constexpr char kClassName[] = "PlayStatus";
constexpr size_t kMaxText = MAX_PATH;
constexpr size_t kMaxLabel = 20;
constexpr int kLeftMargin = 4;
constexpr int kRightMargin = 4;
constexpr int kBarWidth = 90;
constexpr int kCompactBarWidth = 50;
constexpr int kBarHeight = 11;
constexpr int kLabelGap = 8;
constexpr int kMeterInset = 3;
// Room beside the time.
constexpr int kTimePadding = 6;
constexpr int kIconGap = 2;

constexpr char kPreparingLabel[] = "Preparing To Play:  ";
constexpr char kPausedLabel[] = "Paused:";
constexpr char kPlayingLabel[] = "Playing:";
constexpr char kReadyLabel[] = "Ready to Play:";

int TextWidth(CVLDC& dc, const std::string& text)
{
    return dc.MeasureText(text.c_str()).cx;
}

// In a client area 31 pixels high the bar of 11 starts at (31 - 11) / 2 = 10 and ends at 21.
RECT CenteredBar(const RECT& client, long x, int width)
{
    const long top = client.top + ((client.bottom - client.top) - kBarHeight) / 2;
    return RECT{x, top, x + width, top + kBarHeight};
}

// A negative index means no icon. PaintTrack still moves on by ImageWidth, so the text beside a
// missing icon stays in place.
void DrawImage(CVLDC& dc, HIMAGELIST list, int index, long x, const RECT& client)
{
    if (!list || index < 0)
        return;
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(list, &width, &height);
    const long y = client.top + ((client.bottom - client.top) - height) / 2;
    ImageList_Draw(list, index, dc.GetHDC(), x, y, ILD_TRANSPARENT);
}

long ImageWidth(HIMAGELIST list)
{
    int width = 0;
    int height = 0;
    if (list)
        ImageList_GetIconSize(list, &width, &height);
    return width;
}

void DrawCentredBitmap(CVLDC& dc, HBITMAP bitmap, long x, const RECT& client)
{
    if (!bitmap)
        return;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    dc.DrawBitmap(bitmap, x, client.top + ((client.bottom - client.top) - info.bmHeight) / 2);
}

} // namespace

CPlayStatusWnd::CPlayStatusWnd() : CStatusWindow(kClassName) {}

// The window may not have been created or may be gone already, so the timer is stopped only where
// there is a handle.
CPlayStatusWnd::~CPlayStatusWnd()
{
    if (GetWindowHandle())
        KillTimer(GetWindowHandle(), kBlinkTimer);
}

bool CPlayStatusWnd::Create(UINT id, HWND parent, int x, int y, int width, int height,
                            const StatusColors& colors)
{
    return CreateWindowOf(id, parent, x, y, width, height, colors);
}

// Leaves m_elapsed as it was; ResetTime puts it back to zero.
void CPlayStatusWnd::SetTrack(long trackId, const char* title, const char* artist, UINT lengthMs)
{
    m_trackId = trackId;
    m_title = CutText(title, kMaxText);
    m_artist = CutText(artist, kMaxText);
    m_length = lengthMs;
    Repaint();
}

void CPlayStatusWnd::SetIndicator(int icon, const char* label, bool mark)
{
    m_indicatorIcon = icon;
    m_indicatorLabel = CutText(label, kMaxLabel + 1);
    m_mark = mark;
    Repaint();
}

// With a length of 200000 a time of 200001 is ignored. An unchanged time is skipped as well, which
// saves a repaint.
void CPlayStatusWnd::SetTime(UINT ms)
{
    if (ms > m_length || ms == m_elapsed)
        return;
    m_elapsed = ms;
    Repaint();
}

void CPlayStatusWnd::ResetTime()
{
    m_elapsed = 0;
    Repaint();
}

// The percentage is reset so that the bar does not open with the value of the preparation before.
void CPlayStatusWnd::BeginPreparing()
{
    m_preparing = true;
    m_preparePercent = 0;
    Repaint();
}

void CPlayStatusWnd::SetPrepareProgress(int percent)
{
    m_preparePercent = percent;
    Repaint();
}

// The frame calls this whenever playback ends, prepared or not, so without a running preparation
// it returns before the repaint.
void CPlayStatusWnd::EndPreparing()
{
    if (!m_preparing)
        return;
    m_preparing = false;
    Repaint();
}

bool CPlayStatusWnd::IsPaused() const
{
    return (m_state & kPlayerPaused) != 0;
}

bool CPlayStatusWnd::IsPlaying() const
{
    return (m_state & kPlayerPlayingMask) != 0;
}

// The timer is touched only on entering or leaving the pause. Another word that arrives while
// still paused leaves it running and just shows the icon again.
void CPlayStatusWnd::SetState(DWORD state)
{
    if (state == m_state)
        return;
    const bool wasPaused = IsPaused();
    m_state = state;
    if (IsPaused() && !wasPaused)
        SetTimer(GetWindowHandle(), kBlinkTimer, kBlinkMs, nullptr);
    else if (!IsPaused() && wasPaused)
        KillTimer(GetWindowHandle(), kBlinkTimer);
    // Null has two meanings that Paint tells apart with IsPaused: the dark phase of the blink
    // while paused, and otherwise no icon of its own, for which Paint uses the playing bitmap.
    if (!IsPlaying())
        m_stateIcon = nullptr;
    else if (IsPaused())
        m_stateIcon = GetSharedBitmap(kSharedPaused);
    else
        m_stateIcon = GetSharedBitmap(kSharedPlaying);
    Repaint();
}

void CPlayStatusWnd::ToggleDisplayMode()
{
    m_displayMode = (m_displayMode == kDisplayIndicator) ? kDisplayLevel : kDisplayIndicator;
    Repaint();
}

// The seconds are padded to two digits, as in 3:05. Four numbers of at most 10 digits, two colons
// and the wider separator make 45 characters, so the 64 bytes are enough.
std::string CPlayStatusWnd::FormatTime() const
{
    char text[64] = {};
    std::snprintf(text, sizeof text, IsCompact() ? "%u:%02u / %u:%02u" : "%u:%02u/%u:%02u",
                  MillisecondsToMinutes(m_elapsed), MillisecondsToSeconds(m_elapsed),
                  MillisecondsToMinutes(m_length), MillisecondsToSeconds(m_length));
    return text;
}

// Takes the first source that is not zero: the mixer's playback level, its record level, then the
// playback SDK's peak. Without a mixer the result is 0 and the SDK is not asked.
int CPlayStatusWnd::CurrentLevel() const
{
    if (!IsPlaying() || IsPaused() || !m_mixer)
        return 0;
    if (const DWORD level = m_mixer->GetPlaybackLevel())
        return static_cast<int>(level);
    if (const DWORD level = m_mixer->GetRecordLevel())
        return static_cast<int>(level);
    CPlaybackSDK playback;
    return playback.IsLoaded() ? playback.GetCurVolPeak() : 0;
}

bool CPlayStatusWnd::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_TIMER:
        if (wParam == kBlinkTimer) {
            // The pause blink: the icon comes and goes against empty space.
            HBITMAP paused = GetSharedBitmap(kSharedPaused);
            // SetState shows the icon when the pause begins, so the first tick hides it.
            m_stateIcon = (m_stateIcon == paused) ? nullptr : paused;
            Repaint();
            result = 0;
            return true;
        }
        return false;
    case WM_LBUTTONUP:
    case WM_STATUS_TOGGLE_TIME:
        ToggleDisplayMode();
        result = 0;
        return true;
    default:
        return false;
    }
}

// Preparing goes before a message, and a message before the track.
void CPlayStatusWnd::Paint(CVLDC& dc, const RECT& client)
{
    long x = client.left + kLeftMargin;
    HBITMAP playing = GetSharedBitmap(kSharedPlaying);
    const CVLxSize iconSize = BitmapSize(playing);
    HBITMAP icon = m_stateIcon ? m_stateIcon : (IsPaused() ? nullptr : playing);
    DrawCentredBitmap(dc, icon, x, client);
    // Moves on by the width of the playing bitmap even when no icon was drawn, so the text does
    // not jump while the icon blinks.
    x += iconSize.cx + kIconGap;

    if (m_preparing) {
        PaintPreparing(dc, client, x);
        return;
    }
    if (m_showMessage) {
        CScopedTextColor color(&dc, GetColors().label);
        DrawCellText(dc, RECT{x, client.top, client.right, client.bottom}, m_message.c_str(),
                     kCellLeft | kCellVCenter);
        return;
    }
    PaintTrack(dc, client, x);
}

void CPlayStatusWnd::PaintPreparing(CVLDC& dc, const RECT& client, long x)
{
    if (!IsCompact()) {
        CScopedTextColor color(&dc, GetColors().label);
        x += DrawCellText(dc, RECT{x, client.top, client.right, client.bottom}, kPreparingLabel,
                          kCellLeft | kCellVCenter) +
             kLabelGap;
    }
    // The bar shrinks to the room that is left. With the right edge at 150 and x at 70 it gets
    // min(90, 150 - 4 - 70) = 76 pixels; with zero or less it is not drawn.
    const int width =
        std::min<long>(IsCompact() ? kCompactBarWidth : kBarWidth, client.right - kRightMargin - x);
    if (width > 0)
        DrawProgressBar(dc, m_preparePercent, CenteredBar(client, x, width), GetColors().text,
                        GetColors().dim, GetColors().back);
}

// Lays the line out from both ends: the time takes its place at the right first, then the label
// and the track icon go in from the left, and the track and the indicator share the space between.
void CPlayStatusWnd::PaintTrack(CVLDC& dc, const RECT& client, long x)
{
    const StatusColors& colors = GetColors();
    // The time, right-aligned.
    const std::string time = FormatTime();
    const long timeWidth = TextWidth(dc, time) + kTimePadding;
    RECT timeRect = {client.right - kRightMargin - timeWidth, client.top,
                     client.right - kRightMargin, client.bottom};
    {
        CScopedTextColor color(&dc, colors.text);
        DrawCellText(dc, timeRect, time.c_str(), kCellRight | kCellVCenter);
    }
    HBITMAP separator = GetSharedBitmap(kSharedSeparator);
    const long separatorWidth = BitmapSize(separator).cx;
    // The time is already drawn, so timeRect.left now serves as the right limit for the rest; in
    // compact mode it moves left to make room for the separator.
    if (IsCompact()) {
        timeRect.left -= separatorWidth + kIconGap;
        DrawCentredBitmap(dc, separator, timeRect.left, client);
    }
    if (!IsCompact()) {
        const char* label = IsPaused() ? kPausedLabel : IsPlaying() ? kPlayingLabel : kReadyLabel;
        CScopedTextColor color(&dc, colors.label);
        x += DrawCellText(dc, RECT{x, client.top, timeRect.left, client.bottom}, label,
                          kCellLeft | kCellVCenter) +
             kIconGap;
    }
    DrawImage(dc, TrackImages(), m_trackIcon, x, client);
    x += ImageWidth(TrackImages()) + kIconGap;

    // The track takes two thirds of what is left, the indicator the rest.
    const long space = std::max(0L, timeRect.left - x);
    // With x at 100 and the time at 400 the space is 300, so the track ends at 300 and the
    // indicator has 100 left. Multiplying comes first because 2 / 3 alone is 0 in integers.
    const long trackRight = x + space * 2 / 3;
    std::string track = m_title;
    if (!m_artist.empty())
        track += " - " + m_artist;
    {
        CScopedTextColor color(&dc, colors.text);
        DrawCellText(dc, RECT{x, client.top, trackRight, client.bottom}, track.c_str(),
                     kCellLeft | kCellVCenter);
    }
    x = trackRight;
    if (IsCompact()) {
        DrawCentredBitmap(dc, separator, x, client);
        x += separatorWidth + kIconGap;
    }
    // The meter takes the place of the icon, label and mark, so this branch returns before them.
    if (m_displayMode == kDisplayLevel) {
        RECT meter = {x, client.top + kMeterInset, timeRect.left - kIconGap,
                      client.bottom - kMeterInset};
        // In a narrow window the gap before the time can use up the rest, leaving no width for a
        // meter.
        if (meter.right > meter.left)
            DrawLevelMeter(dc, CurrentLevel(), meter);
        return;
    }
    DrawImage(dc, StatusImages(), m_indicatorIcon, x, client);
    x += ImageWidth(StatusImages()) + kIconGap;
    // Compact mode drops the label but keeps the icon and the mark.
    if (!IsCompact() && !m_indicatorLabel.empty()) {
        CScopedTextColor color(&dc, colors.text);
        x += DrawCellText(dc, RECT{x, client.top, timeRect.left, client.bottom},
                          m_indicatorLabel.c_str(), kCellLeft | kCellVCenter) +
             kLabelGap;
    }
    // The label may have used up the room; once x has reached the time the mark is left out.
    if (m_mark && x < timeRect.left)
        DrawCentredBitmap(dc, GetSharedBitmap(kSharedStereo), x, client);
}

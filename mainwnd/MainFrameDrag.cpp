// Compact mode has no caption: a press anywhere but on the logo drags the
// window. The context menu serves both modes.
#include "mainwnd/MainFrame.h"

#include "mainwnd/StatusWindow.h"

#include "app/App.h"
#include "engine/mixer/Mixer.h"
#include "kits/toolkit/VLGui.h"
#include "resources/mainwnd/MainWndIds.h"

namespace {

// Lets the user move the compact window by its surface, and shows the context menu. BeginDrag
// notes the cursor and window positions and captures the mouse, DragMove places the window from
// those two, and EndDrag releases the capture and treats a press without movement as a click. The
// menu is loaded afresh for each showing and adjusted by PrepareContextMenu, and the choice goes
// to the frame as a WM_COMMAND.
constexpr int kColorPopupPosition = 2;

bool UserFlag(const char* name, DWORD fallback)
{
    DWORD value = fallback;
    CApp::GetUserPrefDWORD(name, fallback, &value);
    return value != 0;
}

} // namespace

void CMainFrame::BeginDrag(const POINT& point)
{
    if (!m_compact || m_logoRect.Contains(point))
        return;
    m_dragging = true;
    GetCursorPos(&m_dragCursor);
    GetWindowRect(GetWindowHandle(), &m_dragWindow);
    SetCapture(GetWindowHandle());
}

void CMainFrame::DragMove(const POINT&)
{
    if (!m_dragging)
        return;
    POINT cursor = {};
    GetCursorPos(&cursor);
    // Measured from the start of the drag in screen coordinates, so no error adds up: a window at
    // 200 with the cursor going from 500 to 530 lands at 230. The client point passed in would
    // shift along with the window.
    SetWindowPos(GetWindowHandle(), nullptr, m_dragWindow.left + cursor.x - m_dragCursor.x,
                 m_dragWindow.top + cursor.y - m_dragCursor.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrame::EndDrag(const POINT& point)
{
    if (!m_dragging)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once, so code run by that
    // message sees the drag as over.
    m_dragging = false;
    ReleaseCapture();
    POINT cursor = {};
    GetCursorPos(&cursor);
    // Compares start and end alone, so a drag brought back to its exact starting point counts as a
    // click.
    if (cursor.x != m_dragCursor.x || cursor.y != m_dragCursor.y)
        return;
    // A click without a move on a status window switches its time display.
    for (CStatusWindow* status :
         {static_cast<CStatusWindow*>(&m_playStatus), static_cast<CStatusWindow*>(&m_recStatus)}) {
        HWND window = status->GetWindowHandle();
        if (!window)
            continue;
        RECT place = {};
        GetWindowRect(window, &place);
        // The point is in client coordinates, so both corners of the rectangle are converted to
        // match.
        MapWindowPoints(nullptr, GetWindowHandle(), reinterpret_cast<POINT*>(&place), 2);
        if (PtInRect(&place, point)) {
            SendMessageA(window, WM_STATUS_TOGGLE_TIME, 0, 0);
            return;
        }
    }
}

bool CMainFrame::IsTopmost() const
{
    return (GetExStyle() & WS_EX_TOPMOST) != 0;
}

void CMainFrame::PrepareContextMenu(HMENU popup)
{
    if (!m_compact) {
        ModifyMenuA(popup, ID_VIEW_COMPACT, MF_BYCOMMAND | MF_STRING, ID_VIEW_COMPACT,
                    "Compac&t Mode");
        // Addressed by position, counted from 0, so moving items in the menu resource affects this
        // line.
        EnableMenuItem(popup, kColorPopupPosition, MF_BYPOSITION | MF_GRAYED);
    } else {
        // Scheme 2 marks ID_COLOR_FIRST + 2 and clears the mark from the rest of the range.
        CheckMenuRadioItem(popup, ID_COLOR_FIRST, ID_COLOR_LAST,
                           ID_COLOR_FIRST + static_cast<UINT>(m_scheme), MF_BYCOMMAND);
    }
    auto check = [popup](UINT id, bool on) {
        CheckMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    };
    check(ID_PLAY_MUTE, m_mixer && m_mixer->IsRecordMuteOn());
    EnableMenuItem(popup, ID_OPTIONS_PREFERENCES,
                   MF_BYCOMMAND | ((GetPlayerState() & kPlayerRecording) ? MF_GRAYED : MF_ENABLED));
    check(ID_VIEW_TOPMOST, IsTopmost());
    check(ID_PLAY_WHEN_RECORDING, UserFlag("PlayWhenRecording", 1));
    check(ID_PLAY_SHUFFLE, UserFlag("ShufflePlay", 0));
    check(ID_PLAY_CONTINUOUS, UserFlag("ContinuousPlay", 0));
}

void CMainFrame::ShowContextMenu(int x, int y)
{
    CVLMenu menu;
    if (!menu.Load(VLTagResource(IDR_CONTEXT_MENU), VLGuiGetInstance()))
        return;
    HMENU popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    PrepareContextMenu(popup);
    CVLMenu shown;
    shown.Wrap(popup);
    const UINT id =
        shown.Track(GetWindowHandle(), x, y, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    // An ID of 0 means that the menu closed without a choice.
    if (id != 0)
        SendMsg(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The in-place editor that every column shares: an EDIT over the cell with a
// message loop of its own until the text is committed or the edit cancelled.
#include "pages/list/ListColumn.h"

#include "pages/list/ListMessages.h"
#include "pages/list/TrackList.h"

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/VLGui.h"

#include <algorithm>
#include <commctrl.h>

namespace {

constexpr UINT_PTR kEditorSubclass = 0x4C45; // any id unique to this subclass
constexpr UINT kEditorId = 1101;
constexpr int kEditorExtraHeight = 2;
constexpr int kEditorTextMargin = 8;
// The editor's border covers the cell's grid lines: one pixel to the left
// and below, two above.
constexpr int kEditorLeftOverlap = 1;
constexpr int kEditorTopOverlap = 2;
constexpr int kEditorBottomOverlap = 1;
// The editor's loop goes on until a message decides BeginEdit's answer.
constexpr int kEditGoesOn = -1;

// Runs on the UI thread: ends the edit when the EDIT is moved, loses the
// focus or is scrolled.
LRESULT CALLBACK EditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR)
{
    switch (message) {
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position && !(position->flags & SWP_NOMOVE)) {
            ShowWindow(window, SW_HIDE);
            CTrackList::SetEndEditFlag(true);
        }
        break;
    }
    case WM_KILLFOCUS:
    case WM_HSCROLL:
    case WM_VSCROLL:
        ShowWindow(window, SW_HIDE);
        CTrackList::SetEndEditFlag(true);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, EditorProc, kEditorSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool Commit(CTrackList& list, HWND editor, int row, int column)
{
    char text[kEditTextLimit + 1] = {};
    GetWindowTextA(editor, text, sizeof text);
    return list.CommitCellEdit(row, column, text);
}

void Resume(HWND editor)
{
    CTrackList::SetEndEditFlag(false);
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
    SetCapture(editor);
    CTrackList::SetEndEditFlag(false);
}

bool IsOutside(HWND editor, const MSG& message)
{
    if (message.hwnd != editor)
        return true;
    RECT client = {};
    GetClientRect(editor, &client);
    const POINT point = {static_cast<short>(LOWORD(message.lParam)),
                         static_cast<short>(HIWORD(message.lParam))};
    return !PtInRect(&client, point);
}

// The cell's place in the list's client area, for the editor to cover.
RECT EditorRect(CTrackList& list, int row, int column)
{
    RECT rect = list.GetCellEditRect(row, column);
    const int scrolled = GetScrollPos(list.GetWindowHandle(), SB_HORZ);
    OffsetRect(&rect, -kEditorLeftOverlap - scrolled, 0);
    rect.top -= kEditorTopOverlap;
    rect.bottom += kEditorBottomOverlap;
    return rect;
}

// Widens the editor to its text where that is longer than the cell, and fits
// its height to the font.
void FitEditor(HWND edit, HFONT font, const char* text, const RECT& rect)
{
    HDC dc = GetDC(edit);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    const int width = std::max<int>(rect.right - rect.left, extent.cx + kEditorTextMargin);
    SetWindowPos(edit, nullptr, 0, 0, width, metrics.tmHeight + kEditorExtraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The hidden EDIT over the cell, holding the cell's text; null when it cannot be made.
UniqueWindow CreateEditor(CTrackList& list, int row, int column, const RECT& rect)
{
    char text[kEditTextLimit + 1] = {};
    list.GetCellText(row, column, text, sizeof text);
    UniqueWindow editor(CreateWindowExA(
        0, "EDIT", text, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, list.GetWindowHandle(),
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId)), VLGuiGetInstance(), nullptr));
    if (!editor)
        return editor;
    HWND edit = editor.get();
    SendMessageA(edit, EM_LIMITTEXT, kEditTextLimit, 0);
    HFONT font = list.GetFont();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    FitEditor(edit, font, text, rect);
    SetWindowSubclass(edit, EditorProc, kEditorSubclass, 0);
    return editor;
}

// A character typed into the editor: Enter commits, Escape cancels, Tab
// commits and moves on. handled is false for the characters it types.
int OnEditorChar(CTrackList& list, HWND edit, int row, int column, WPARAM key, bool& handled)
{
    handled = true;
    switch (key) {
    case VK_RETURN:
        return Commit(list, edit, row, column) ? kEditEnded : kEditGoesOn;
    case VK_ESCAPE:
        return kEditEnded;
    case VK_TAB:
        if (!Commit(list, edit, row, column))
            return kEditGoesOn;
        return GetKeyState(VK_SHIFT) < 0 ? kEditPreviousCell : kEditNextCell;
    default:
        handled = false;
        return kEditGoesOn;
    }
}

// What a message of the editor's loop decides: kEditGoesOn, or BeginEdit's
// answer. handled is false for a message that the loop dispatches as usual.
int OnEditorMessage(CTrackList& list, HWND edit, int row, int column, const MSG& message,
                    bool& handled)
{
    handled = true;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!IsOutside(edit, message))
            break;
        if (Commit(list, edit, row, column))
            return kEditEnded;
        Resume(edit);
        return kEditGoesOn;
    case WM_CD_REMOVED:
        return kEditEnded;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (message.hwnd == edit)
            return kEditEnded;
        break;
    case WM_CHAR:
        if (message.hwnd == edit)
            return OnEditorChar(list, edit, row, column, message.wParam, handled);
        break;
    default:
        break;
    }
    handled = false;
    return kEditGoesOn;
}

// The editor's own message loop; BeginEdit's answer. The list may be gone
// when it returns.
int RunEditor(CTrackList& list, HWND edit, int row, int column)
{
    const auto alive = list.WatchWindow();
    int answer = kEditGoesOn;
    MSG message = {};
    while (answer == kEditGoesOn) {
        if (CTrackList::GetEndEditFlag()) {
            if (Commit(list, edit, row, column))
                return kEditEnded;
            Resume(edit);
        }
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The loop is ending: pass the quit on and drop the edit.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            return kEditEnded;
        }
        if (!IsAlive(alive))
            return kEditEnded;
        bool handled = false;
        answer = OnEditorMessage(list, edit, row, column, message, handled);
        if (!handled) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return answer;
}

} // namespace

int CListColumn::BeginEdit(int row, int column)
{
    CTrackList* list = GetList();
    if (!list || !list->IsValid())
        return kEditEnded;
    const RECT rect = EditorRect(*list, row, column);
    list->SetEditing(true);
    UniqueWindow editor = CreateEditor(*list, row, column, rect);
    if (!editor) {
        list->SetEditing(false);
        return kEditEnded;
    }
    HWND edit = editor.get();
    list->SetActiveEditor(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetCapture(edit);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    CTrackList::SetEndEditFlag(false);

    const auto alive = list->WatchWindow();
    const int answer = RunEditor(*list, edit, row, column);
    if (!IsAlive(alive))
        return kEditEnded;
    if (GetCapture() == edit)
        ReleaseCapture();
    list->SetActiveEditor(nullptr);
    editor.reset();
    list->SetFocus();
    list->SetEditing(false);
    return answer;
}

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

} // namespace

int CListColumn::BeginEdit(int row, int column)
{
    CTrackList* list = GetList();
    if (!list || !list->IsValid())
        return kEditEnded;
    HWND listWindow = list->GetWindowHandle();
    RECT rect = list->GetCellEditRect(row, column);
    const int scrolled = GetScrollPos(listWindow, SB_HORZ);
    OffsetRect(&rect, -1 - scrolled, 0);
    rect.top -= 2;
    rect.bottom += 1;
    list->SetEditing(true);

    char text[kEditTextLimit + 1] = {};
    list->GetCellText(row, column, text, sizeof text);
    UniqueWindow editor(CreateWindowExA(
        0, "EDIT", text, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, listWindow,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId)), VLGuiGetInstance(), nullptr));
    if (!editor) {
        list->SetEditing(false);
        return kEditEnded;
    }
    HWND edit = editor.get();
    SendMessageA(edit, EM_LIMITTEXT, kEditTextLimit, 0);
    HFONT font = list->GetFont();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
    SetWindowSubclass(edit, EditorProc, kEditorSubclass, 0);
    list->SetActiveEditor(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetCapture(edit);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    CTrackList::SetEndEditFlag(false);

    const auto alive = list->WatchWindow();
    int answer = -1;
    MSG message = {};
    while (answer < 0) {
        if (CTrackList::GetEndEditFlag()) {
            if (Commit(*list, edit, row, column)) {
                answer = kEditEnded;
                break;
            }
            Resume(edit);
        }
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The loop is ending: pass the quit on and drop the edit.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            answer = kEditEnded;
            break;
        }
        if (!IsAlive(alive))
            return kEditEnded;
        switch (message.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (IsOutside(edit, message)) {
                if (Commit(*list, edit, row, column))
                    answer = kEditEnded;
                else
                    Resume(edit);
                continue;
            }
            break;
        case WM_CD_REMOVED:
            answer = kEditEnded;
            continue;
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (message.hwnd == edit) {
                answer = kEditEnded;
                continue;
            }
            break;
        case WM_CHAR:
            if (message.hwnd != edit)
                break;
            if (message.wParam == VK_RETURN) {
                if (Commit(*list, edit, row, column))
                    answer = kEditEnded;
                continue;
            }
            if (message.wParam == VK_ESCAPE) {
                answer = kEditEnded;
                continue;
            }
            if (message.wParam == VK_TAB) {
                if (Commit(*list, edit, row, column))
                    answer = (GetKeyState(VK_SHIFT) < 0) ? kEditPreviousCell : kEditNextCell;
                continue;
            }
            break;
        default:
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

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

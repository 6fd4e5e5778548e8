/*
 * Lets one dialog procedure serve both as a property sheet page and as a modal dialog of its own.
 * In the sheet, notifications are turned into IDOK and IDCANCEL commands; alone, AloneProc wraps
 * the page, adds real buttons with those ids and forwards messages to it. A window property
 * holding the page's procedure tells the two cases apart, and EndPageIfAlone relies on it to leave
 * the sheet's dialog alone. The remaining helpers move values between check boxes, DWORD
 * preferences and the string table.
 */
#include "dialogs/prefs/PageSupport.h"

#include "app/App.h"
#include "common/ResourceStrings.h"
#include "mainwnd/DrawHelpers.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

namespace {

// Marks the window of a page that runs alone.
constexpr char kAloneProperty[] = "CantaroPageAlone";

// The buttons a page gets when it runs alone, in dialog units.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kMargin = 7;

// Size in characters of the buffer for one string, including the terminator.
constexpr int kTextLength = 1024;

// The creation parameter of a page that runs alone.
struct AloneRun
{
    DLGPROC page;
};

HWND AddButton(HWND window, HFONT font, const char* text, int id, const RECT& place, bool isDefault)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                        static_cast<DWORD>(isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExA(0, "BUTTON", text, style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, window,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (button)
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Null if the button could not be created.
    return button;
}

// Grows the window by a row and puts OK and Cancel at its bottom right,
// last in the tab order.
void AddOkCancel(HWND window)
{
    // MapDialogRect scales left and right by the horizontal base unit and top and bottom by the
    // vertical one, so each measure sits in the field of its direction. With base units of 6 by 13
    // pixels, 50, 14, 4 and 7 become 75, 23, 6 and 11.
    RECT units = {kButtonWidth, kButtonHeight, kButtonGap, kMargin};
    MapDialogRect(window, &units);
    const int width = units.left, height = units.top, gap = units.right, margin = units.bottom;

    // The client area is read before the window grows: its old bottom edge is where the new row of
    // buttons starts. The window gains the button height plus one margin, which stays free below
    // the buttons.
    RECT client = {};
    GetClientRect(window, &client);
    RECT frame = {};
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top + height + margin, SWP_NOMOVE | SWP_NOZORDER);

    // The buttons take over the dialog's font; a new control would otherwise draw in the system
    // font.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    const int top = client.bottom;
    RECT cancel = {client.right - margin - width, top, client.right - margin, top + height};
    RECT ok = {cancel.left - gap - width, top, cancel.left - gap, top + height};
    AddButton(window, font, "OK", IDOK, ok, true);
    AddButton(window, font, "Cancel", IDCANCEL, cancel, false);
}

// Stands in for the page's procedure while it runs alone. Messages that arrive before
// WM_INITDIALOG find no property yet and get the default handling through FALSE.
INT_PTR CALLBACK AloneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* run = reinterpret_cast<const AloneRun*>(lParam);
        // Set before anything else, because later messages are forwarded through this property and
        // IsPageAlone must already answer true while the page initialises.
        SetPropA(window, kAloneProperty, reinterpret_cast<HANDLE>(run->page));
        AddOkCancel(window);
        // Centred only now that the added row has given the window its final height.
        CenterWindow(window, nullptr);
        // The page gets 0 as lParam, since the AloneRun is meant for this wrapper only.
        return run->page(window, message, wParam, 0);
    }
    // Read before the removal below, so that the page still receives WM_NCDESTROY. A window
    // property has to be removed before its window is gone.
    auto page = reinterpret_cast<DLGPROC>(GetPropA(window, kAloneProperty));
    if (message == WM_NCDESTROY)
        RemovePropA(window, kAloneProperty);
    return page ? page(window, message, wParam, lParam) : FALSE;
}

} // namespace

INT_PTR HandlePropertyPageNotify(HWND window, int, const NMHDR* header)
{
    if (!header)
        return 0;
    if (header->code == PSN_APPLY)
        SendMessageA(window, WM_COMMAND, IDOK, 0);
    else if (header->code == PSN_RESET)
        SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    // Zero accepts the notification, so a page using this cannot hold the sheet open or refuse to
    // lose focus.
    return 0;
}

INT_PTR RunPageAlone(HWND owner, int dialogId, DLGPROC proc)
{
    if (!g_app || !proc)
        return IDCANCEL;
    // May live on the stack, because DialogBoxParamA returns only after the dialog has closed.
    AloneRun run{proc};
    const INT_PTR result = DialogBoxParamA(g_app->GetResourceModule(), MAKEINTRESOURCEA(dialogId),
                                           owner, AloneProc, reinterpret_cast<LPARAM>(&run));
    // A dialog that could not be created returns -1 or 0, which counts as cancelled here.
    return result == IDOK ? IDOK : IDCANCEL;
}

bool IsPageAlone(HWND window)
{
    return GetPropA(window, kAloneProperty) != nullptr;
}

void EndPageIfAlone(HWND window, INT_PTR result)
{
    if (IsPageAlone(window))
        EndDialog(window, result);
}

void SetCheck(HWND window, int id, bool checked)
{
    CheckDlgButton(window, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool IsChecked(HWND window, int id)
{
    // The indeterminate state of a three-state box counts as not checked.
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

void EnableItem(HWND window, int id, bool enabled)
{
    if (HWND item = GetDlgItem(window, id))
        EnableWindow(item, enabled ? TRUE : FALSE);
}

std::string LoadText(UINT id)
{
    char text[kTextLength] = {};
    // The program's own table is asked only when the first look-up yields nothing. With neither,
    // the text stays empty.
    if (LoadResString(MakeResourceId(id), text, sizeof text) == 0 && g_app)
        LoadStringA(g_app->GetResourceModule(), id, text, sizeof text);
    return text;
}

int ShowTextBox(HWND owner, UINT textId, UINT captionId, UINT style)
{
    // Both temporary strings live until the end of this statement, so their pointers hold while
    // the box is open.
    return MessageBoxA(owner, LoadText(textId).c_str(), LoadText(captionId).c_str(), style);
}

void CheckFromUserPref(HWND window, int id, const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetUserPrefDWORD(name, defaultValue, &value);
    SetCheck(window, id, value == 1);
}

void CheckFromPref(HWND window, int id, const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetPrefDWORD(name, defaultValue, &value);
    // Only exactly 1 checks the box. A stored 2 shows as unchecked and becomes 0 when the page
    // writes its settings.
    SetCheck(window, id, value == 1);
}

void WriteUserPrefFromCheck(HWND window, int id, const char* name)
{
    CApp::SetUserPrefDWORD(name, IsChecked(window, id) ? 1 : 0);
}

void WritePrefFromCheck(HWND window, int id, const char* name)
{
    CApp::SetPrefDWORD(name, IsChecked(window, id) ? 1 : 0);
}

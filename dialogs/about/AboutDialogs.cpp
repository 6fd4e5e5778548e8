// "About Cantaro" and the two lists it leads to: "Cantaro Version
// Information" and "Copyrights", both built from the installed modules'
// version resources each time they open.
#include "app/App.h"
#include "dialogs/about/ModuleVersions.h"
#include "dialogs/prefs/PageSupport.h"
#include "mainwnd/DrawHelpers.h"
#include "mainwnd/SharedBitmaps.h"
#include "resources/dialogs/AboutIds.h"
#include "sdk/PlayerObject.h"
#include "sdk/UpdateEngine.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The About box shows these fixed strings; unlike the entries of the version list, they are not
// read from a module's resource.
constexpr char kVersionText[] = "1.0.0.240";
constexpr char kBuildDate[] = "May 20 1999";
constexpr char kDateFormat[] = "Date: %s";

// True from the first About box's WM_INITDIALOG until CloseAbout.
std::atomic<bool> g_aboutOpen{false};

// A list box does not work out its own horizontal scroll range, so the entries are measured while
// they are added and the widest one sets the range.
void FillVersionList(HWND window)
{
    HWND list = GetDlgItem(window, IDC_VERSION_LIST);
    int widest = 0;
    // A fresh device context carries the system font. The list's own font has to be selected, or
    // the measured widths would not match the drawn text.
    HDC dc = GetDC(list);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
    for (const std::string& entry : BuildVersionEntries(GetModuleAppFolder())) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        SIZE size = {};
        GetTextExtentPoint32A(dc, entry.c_str(), static_cast<int>(entry.size()), &size);
        widest = size.cx > widest ? size.cx : widest;
    }
    // The old font goes back in before the context is released, so that the list's font is not
    // left selected in it.
    SelectObject(dc, oldFont);
    ReleaseDC(list, dc);
    // Long entries can be scrolled to.
    const int extent = widest + GetSystemMetrics(SM_CXVSCROLL);
    // The width of a vertical scroll bar is added as a margin: a widest entry of 400 pixels and a
    // bar of 17 give a range of 417.
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
}

INT_PTR CALLBACK VersionInfoDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        FillVersionList(window);
        return TRUE;
    case WM_COMMAND:
        // The dialog manager sends IDCANCEL for Esc and for the close box too, so this one test
        // covers each way out.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK CopyrightsDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        SetDlgItemTextA(window, IDC_COPYRIGHTS_TEXT,
                        BuildCopyrightsText(GetModuleAppFolder()).c_str());
        // The text is read from its start, and nothing of it is selected.
        SetFocus(GetDlgItem(window, IDCANCEL));
        // FALSE keeps the focus set above; TRUE would let the dialog manager move it to the first
        // control that takes it.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            EndDialog(window, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// Runs modally: the About box that owns the list is disabled, and this call does not return until
// the list is closed.
void RunList(HWND owner, int dialogId, DLGPROC proc)
{
    DialogBoxParamA(g_app->GetResourceModule(), MAKEINTRESOURCEA(dialogId), owner, proc, 0);
}

// The credits page ships beside the program. The URL actions open web
// addresses only, so the local page goes to the player's navigator, which
// hands it to the user's browser.
void OpenCredits()
{
    if (!g_app->HasPlayerObject())
        return;
    // QueryInterface hands over a reference of our own, which the Release at the end gives back.
    IHyperlinkNavigator* navigator = nullptr;
    if (FAILED(
            g_app->QueryInterface(IID_IHyperlinkNavigator, reinterpret_cast<void**>(&navigator))) ||
        !navigator)
        return;
    // The folder already ends in a backslash, so the page's name follows without a separator.
    const std::string page = "file://" + GetModuleAppFolder() + LoadText(IDS_CREDITS_PAGE);
    navigator->Navigate(page.c_str(), kDefaultBrowserTarget);
    navigator->Release();
}

// Without an update engine the button does nothing.
void CheckForUpgrade()
{
    if (ComPtr<IUpdateEngine> engine{g_app->GetUpdateEngine()})
        engine->CheckForUpgrade(TRUE);
}

// For the dialog that set g_aboutOpen. The flag must be cleared here, or no About box could open
// again.
void CloseAbout(HWND window)
{
    g_aboutOpen = false;
    EndDialog(window, 0);
}

INT_PTR CALLBACK AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: {
        // exchange tests and sets in one step, so two dialogs cannot both find the flag false. The
        // later one ends itself with EndDialog and not CloseAbout, because clearing the flag would
        // let a third open beside the first.
        if (g_aboutOpen.exchange(true)) {
            EndDialog(window, 0);
            return TRUE;
        }
        if (HBITMAP badge = GetSharedBitmap(kSharedPoweredBy))
            SendDlgItemMessageA(window, IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                                reinterpret_cast<LPARAM>(badge));
        SetDlgItemTextA(window, IDC_ABOUT_VERSION, kVersionText);
        char date[64] = {};
        // Gives "Date: May 20 1999".
        std::snprintf(date, sizeof date, kDateFormat, kBuildDate);
        SetDlgItemTextA(window, IDC_ABOUT_DATE, date);
        CenterWindow(window, nullptr);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            CloseAbout(window);
            return TRUE;
        case IDC_ABOUT_VERSION_INFO:
            RunList(window, IDD_VERSION_INFO, VersionInfoDialogProc);
            return TRUE;
        case IDC_ABOUT_COPYRIGHTS:
            RunList(window, IDD_COPYRIGHTS, CopyrightsDialogProc);
            return TRUE;
        case IDC_ABOUT_CREDITS:
            OpenCredits();
            return TRUE;
        case IDC_ABOUT_UPGRADE:
            CheckForUpgrade();
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

// Returns 0 once the box was closed, also for a second box that ended itself at once, and -1 when
// the dialog could not be created.
int CApp::ShowAboutDialog(HWND owner)
{
    return static_cast<int>(DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(IDD_ABOUT), owner,
                                            AboutDialogProc, 0));
}

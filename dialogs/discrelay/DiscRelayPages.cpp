// The five pages of the DiscRelay import. Each centres itself; the sheet's
// own Cancel ends the sheet, so no page ends a dialog itself.
#include "dialogs/discrelay/DiscRelayState.h"
#include "dialogs/discrelay/DiscRelayWizard.h"

#include "app/App.h"
#include "dialogs/wizard/ListExtent.h"
#include "library/search/DiscRelayImport.h"
#include "library/search/FileSearch.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <new>

namespace {

// Compared with the whole file name of each search hit; DiscRelaySearchCallback ignores case in
// that comparison.
constexpr char kDiscRelayProgram[] = "discrelay.exe";
constexpr char kNotFound[] = "DiscRelay was not found on your system.";
constexpr char kCompleteFormat[] = "DiscRelay Import Complete. %d imported playlist(s) will "
                                   "appear under the Playlists folder.";
constexpr char kMegabytesFormat[] = "%ldMB";
constexpr UINT_PTR kImportTimer = 0;
// Half a second between the import page's activation and the conversion, which occupies the UI
// thread: time for the page to be painted first.
constexpr UINT kImportDelayMs = 500;
// Shifting a size in bytes right by 20 divides it by 1048576 and rounds down: 5000000 becomes 4,
// and a total below 1048576 shows as 0MB.
constexpr int kMegabyteShift = 20;
// The Finish button of a wizard sheet, by the common controls' own id.
constexpr int kSheetFinishButton = 0x3025;
// Posted by the import page to itself once the import is over.
constexpr UINT kFocusFinishMessage = WM_APP + 1;

// The wizard buttons belong to the sheet, the page's parent. The macro posts its message, so the
// buttons change when the queue is next served, not before this returns.
void SetButtons(HWND page, DWORD buttons)
{
    PropSheet_SetWizButtons(GetParent(page), buttons);
}

void SetMegabytes(HWND page, int id, long megabytes)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, kMegabytesFormat, megabytes);
    SetDlgItemTextA(page, id, text);
}

// The destination folder with a closing backslash, "C:\Music" becoming "C:\Music\". An empty path
// stays empty, because a lone backslash would name the root of the current drive.
std::string MusicFolder()
{
    char folder[MAX_PATH] = {};
    if (g_app)
        g_app->GetDestAudioPath(folder, sizeof folder);
    std::string text = folder;
    if (!text.empty() && text.back() != '\\')
        text += '\\';
    return text;
}

// Finish becomes the default button and takes the focus, so that Enter
// presses it: the button that had the focus may just have been greyed, and
// without a focus the keys reach no button at all.
void FocusFinishButton(HWND page)
{
    HWND sheet = GetParent(page);
    HWND finish = GetDlgItem(sheet, kSheetFinishButton);
    // A greyed button cannot take the focus, so the sheet is then left as it is.
    if (!finish || !IsWindowEnabled(finish))
        return;
    SendMessageA(sheet, DM_SETDEFID, kSheetFinishButton, 0);
    // TRUE says that wParam is a window handle. Unlike a bare SetFocus, this message also keeps
    // the dialog's default button border in step with the focus.
    SendMessageA(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(finish), TRUE);
}

// Only WM_NOTIFY carries a notification header in lParam; with other messages the value means
// something else and must not be read through. Callers take null as "not a notice".
const NMHDR* Notice(UINT message, LPARAM lParam)
{
    return message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
}

// Several messages may end the same search, so this can be called repeatedly: after the first call
// run.search is null and nothing more is freed. The pointer has no lock and is to be touched on
// the page's thread only.
void StopSearch()
{
    CDiscRelayRun& run = GetDiscRelayRun();
    run.cancel = true;
    if (!run.search)
        return;
    run.search->StopAndWait(true);
    // The destructor waits for a thread that outlived the wait.
    delete run.search;
    run.search = nullptr;
}

// The flag, the folder table and the bar are all set up before the thread starts, since its
// callback begins adding folders and stepping the bar at once.
void StartSearch(HWND page)
{
    CDiscRelayRun& run = GetDiscRelayRun();
    run.cancel = false;
    ResetDiscRelayFolders();
    run.search = new (std::nothrow) CFileSearch;
    HWND bar = GetDlgItem(page, IDC_DR_PROGRESS);
    // The callback steps the bar once for each folder it is given, so the folder count is the
    // upper end. The 32-bit range is needed because PBM_SETRANGE holds 16-bit limits, too few for,
    // say, 70000 folders.
    SendMessageA(bar, PBM_SETRANGE32, 0, CFileSearch::CountFoldersAllDrives());
    SendMessageA(bar, PBM_SETPOS, 0, 0);
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
    // Without memory or a started thread no callback would report the end, so the same IDOK is
    // posted here. The folder page then finds an empty table and says so.
    if (!run.search ||
        !run.search->StartAllDrives(kDiscRelayProgram, &DiscRelaySearchCallback, page))
        PostMessageA(page, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); // nothing to wait for
}

} // namespace

INT_PTR CALLBACK DiscRelayIntroPageProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // The page is a child of the sheet, so it is the sheet that must be centred.
        CenterWindow(GetParent(window), nullptr);
        return TRUE;
    }
    if (const NMHDR* notice = Notice(message, lParam); notice && notice->code == PSN_SETACTIVE) {
        SetButtons(window, PSWIZB_NEXT);
        // For a notification the sheet reads its answer from DWLP_MSGRESULT, while TRUE only says
        // that the message was handled. Here 0 accepts the activation.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    return FALSE;
}

// The search starts when the page is created and reports its end with a posted IDOK, which frees
// it and turns to the folder page. Cancel, the sheet's end and the page's destruction also pass
// through StopSearch, so that the thread does not go on without its page.
INT_PTR CALLBACK DiscRelaySearchPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        StartSearch(window);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The search has ended.
            StopSearch();
            PropSheet_SetCurSelByID(GetParent(window), IDD_DR_FOLDERS);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            StopSearch();
            return TRUE;
        }
        return FALSE;
    case WM_USER:
        SendDlgItemMessageA(window, IDC_DR_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(lParam), 0);
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* notice = Notice(message, lParam);
        if (notice->code == PSN_SETACTIVE) {
            GetDiscRelayRun().sheet = GetParent(window);
            // Neither Back nor Next is offered while the thread runs; the posted IDOK moves the
            // wizard on.
            SetButtons(window, PSWIZB_DISABLEDFINISH);
            SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        if (notice->code == PSN_APPLY || notice->code == PSN_RESET) {
            StopSearch();
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY:
        StopSearch();
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK DiscRelayFolderPageProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    const NMHDR* notice = Notice(message, lParam);
    if (!notice)
        return FALSE;
    HWND list = GetDlgItem(window, IDC_DR_FOLDER_LIST);
    if (notice->code == PSN_SETACTIVE) {
        // Back from the copy mode page activates this page again, so the list is emptied first or
        // its rows would double.
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        const int count = GetDiscRelayFolderCount();
        if (count > 0) {
            for (int i = 0; i < count; ++i) {
                // The selected row later serves as an index into the folder table, so rows must
                // keep the table's order; a sorting list box would break this.
                const std::string folder = GetDiscRelayFolder(i);
                SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(folder.c_str()));
            }
            SendMessageA(list, LB_SETCURSEL, 0, 0);
            FitListExtentToRows(list);
            // No Back here: the search page starts its search only on creation, so on a return no
            // IDOK would come to lead out of it.
            SetButtons(window, PSWIZB_NEXT);
        } else {
            SetDlgItemTextA(window, IDC_DR_TEXT, kNotFound);
            ShowWindow(list, SW_HIDE);
            SetButtons(window, PSWIZB_FINISH);
            FocusFinishButton(window);
        }
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    if (notice->code == PSN_KILLACTIVE) {
        const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
        // No selection counts as the first row, so the later pages do not get LB_ERR as an index.
        GetDiscRelayRun().selected = selected == LB_ERR ? 0 : static_cast<int>(selected);
        // FALSE lets the page go; TRUE would keep the wizard on it.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, FALSE);
        return TRUE;
    }
    return FALSE;
}

// The needed space is worked out once per activation and kept in run.neededMB, so clicking between
// the two choices only redraws a number. Moving is shown as needing 0MB.
INT_PTR CALLBACK DiscRelayCopyModePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDiscRelayRun& run = GetDiscRelayRun();
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_DR_MOVE)
            SetMegabytes(window, IDC_DR_NEEDED, 0);
        else if (LOWORD(wParam) == IDC_DR_COPY)
            SetMegabytes(window, IDC_DR_NEEDED, static_cast<long>(run.neededMB));
        return TRUE;
    }
    const NMHDR* notice = Notice(message, lParam);
    if (!notice)
        return FALSE;
    if (notice->code == PSN_SETACTIVE) {
        SetButtons(window, PSWIZB_BACK | PSWIZB_NEXT);
        // Each activation returns to copying, which matches the needed size shown below.
        CheckRadioButton(window, IDC_DR_MOVE, IDC_DR_COPY, IDC_DR_COPY);
        const std::string music = MusicFolder();
        SetMegabytes(window, IDC_DR_AVAILABLE,
                     g_app ? static_cast<long>(g_app->GetFreeDiskSpaceMB(music.c_str())) : 0);
        // Loaded only to add up the sizes; the import page loads the same folder again for the
        // conversion.
        CDiscRelayImport import;
        import.Load(GetDiscRelayFolder(run.selected).c_str());
        run.neededMB = static_cast<DWORD>(import.GetTotalSourceSize() >> kMegabyteShift);
        import.Unload();
        SetMegabytes(window, IDC_DR_NEEDED, static_cast<long>(run.neededMB));
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    if (notice->code == PSN_KILLACTIVE) {
        // Read on leaving in either direction; the import page passes the opposite of this flag to
        // ConvertTitles.
        run.copy = IsDlgButtonChecked(window, IDC_DR_COPY) == BST_CHECKED;
        SetWindowLongPtrA(window, DWLP_MSGRESULT, FALSE);
        return TRUE;
    }
    return FALSE;
}

// Activation only sets a timer, and the whole conversion runs within its first tick. The results
// are then shown, Finish is enabled and the focus is moved by a message of its own.
INT_PTR CALLBACK DiscRelayImportPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CDiscRelayRun& run = GetDiscRelayRun();
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == kFocusFinishMessage) {
        FocusFinishButton(window);
        return TRUE;
    }
    if (message == WM_TIMER && wParam == kImportTimer) {
        // A window timer repeats until killed. Stopping it first keeps a further tick from
        // starting a second import if messages are handled during this one.
        KillTimer(window, kImportTimer);
        CDiscRelayImport import;
        import.Load(GetDiscRelayFolder(run.selected).c_str());
        import.ConvertTitles(!run.copy, MusicFolder().c_str(), GetDlgItem(window, IDC_DR_PROGRESS));
        char text[256] = {};
        // The count is taken while the import is still loaded.
        std::snprintf(text, sizeof text, kCompleteFormat, import.GetPlaylistCount());
        SetDlgItemTextA(window, IDC_DR_TEXT, text);
        ShowWindow(GetDlgItem(window, IDC_DR_PROGRESS), SW_HIDE);
        // This request is posted, and the focus message below is posted after it, so Finish is
        // already enabled when FocusFinishButton checks it.
        SetButtons(window, PSWIZB_FINISH);
        PropSheet_CancelToClose(GetParent(window));
        // After the library's notices of the import, which the frame handles
        // meanwhile and which can take the focus away.
        PostMessageA(window, kFocusFinishMessage, 0, 0);
        import.Unload();
        ResetDiscRelayFolders();
        return TRUE;
    }
    const NMHDR* notice = Notice(message, lParam);
    if (notice && notice->code == PSN_SETACTIVE) {
        run.sheet = GetParent(window);
        SetButtons(window, PSWIZB_DISABLEDFINISH);
        // An import under way is not to be cancelled from the sheet, so its Cancel button is
        // disabled.
        PropSheet_CancelToClose(GetParent(window));
        SetTimer(window, kImportTimer, kImportDelayMs, nullptr);
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    return FALSE;
}

/*
 * Runs one search behind a modal progress dialog. Initialising the dialog prepares the scan state,
 * sizes the progress bar and starts the search, whose callback posts steps and finally IDOK. The
 * end of the search, Cancel and a failed start all go through the same cleanup, so the search
 * object is gone when the dialog returns and the caller can take the found paths.
 */
#include "dialogs/importwiz/MusicScanDialog.h"

#include "app/App.h"
#include "dialogs/importwiz/MusicFilter.h"
#include "dialogs/importwiz/ScanState.h"
#include "kits/toolkit/VLGui.h"
#include "library/search/FileSearch.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>

#include <new>

namespace {

constexpr char kEveryFile[] = "*.*";

bool StartScan(HWND window)
{
    CScanState& state = GetScanState();
    // The old results and the temporary folder must be settled before the search starts, since its
    // callback uses both from the other thread.
    state.ClearFound();
    char tempAudio[MAX_PATH] = {};
    if (g_app)
        g_app->GetTempAudioPath(tempAudio, sizeof tempAudio);
    state.tempAudio = tempAudio;
    state.search = new (std::nothrow) CFileSearch;
    if (!state.search)
        return false;
    // The bar's range is the number of folders, and the callback moves it one step per folder
    // entry.
    const int folders = state.allDrives ? CFileSearch::CountFoldersAllDrives()
                                        : CFileSearch::CountFolders(state.root);
    HWND bar = GetDlgItem(window, IDC_SCAN_PROGRESS);
    SendMessageA(bar, PBM_SETRANGE32, 0, folders);
    SendMessageA(bar, PBM_SETPOS, 0, 0);
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
    return state.allDrives
               ? state.search->StartAllDrives(kEveryFile, &IsMusicFileToImport, window)
               : state.search->Start(state.root, kEveryFile, &IsMusicFileToImport, window);
}

void EndScan(HWND window, int result)
{
    CScanState& state = GetScanState();
    // The pointer is null when the search object could not be allocated; then there is only the
    // dialog to end.
    if (state.search) {
        state.search->StopAndWait(true);
        // The destructor waits for a thread that outlived the wait.
        delete state.search;
        state.search = nullptr;
    }
    EndDialog(window, result);
}

} // namespace

INT_PTR CALLBACK MusicScanDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        // A start that fails is reported as IDCANCEL, so the drive page treats it like a scan that
        // the user cancelled.
        if (!StartScan(window))
            EndScan(window, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndScan(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR RunMusicScanDialog(HWND owner)
{
    return DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_SCAN_PROGRESS), owner,
                           MusicScanDialogProc, 0);
}

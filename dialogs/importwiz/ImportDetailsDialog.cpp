/*
 * Shows the imported paths in a modal list with a counted heading. The caller sets the show-tracks
 * flag in the scan state first, since the dialog takes no parameter and reads the flag while it
 * initialises. The paths are copied into the list box once, and the scan state is left as it was.
 */
#include "dialogs/importwiz/ImportDetailsDialog.h"

#include "dialogs/importwiz/ScanState.h"
#include "dialogs/wizard/ListExtent.h"
#include "kits/toolkit/VLGui.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/WizardIds.h"

#include <cstdio>

namespace {

constexpr char kTracksFormat[] = "Cantaro imported the following (%d) tracks:";
constexpr char kPlaylistsFormat[] = "Cantaro imported the following (%d) playlists:";

void FillDetails(HWND window)
{
    const CScanState& state = GetScanState();
    const std::vector<std::string>& paths =
        state.showTracks ? state.importedTracks : state.importedPlaylists;
    char heading[128] = {};
    std::snprintf(heading, sizeof heading, state.showTracks ? kTracksFormat : kPlaylistsFormat,
                  static_cast<int>(paths.size()));
    SetDlgItemTextA(window, IDC_SCAN_DETAILS_TEXT, heading);

    HWND list = GetDlgItem(window, IDC_SCAN_DETAILS_LIST);
    for (const std::string& path : paths)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    // This has to follow the loop, as the extent is fitted to the rows that are already in the
    // list.
    FitListExtentToRows(list);
}

} // namespace

INT_PTR CALLBACK ImportDetailsDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        FillDetails(window);
        return TRUE;
    case WM_COMMAND:
        // IDCANCEL also arrives for the Esc key and the close box, so these end the dialog like
        // its buttons.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR RunImportDetailsDialog(HWND owner)
{
    return DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_SCAN_DETAILS), owner,
                           ImportDetailsDialogProc, 0);
}

/*
 * Asks the two questions as modal dialogs and reduces each outcome to one of two answers. The
 * recording question loads stored preferences into its controls at the start and writes them back
 * only on OK, while the mixed mode question stores nothing. Each Show function blocks until its
 * dialog procedure calls EndDialog.
 */
#include "pages/cd/CDDialogs.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "resources/pages/CDPageIds.h"

namespace {

struct ChoiceButton
{
    DWORD choice;
    int button;
};

// Loading and storing both walk this table, so a preference value and its button cannot drift
// apart.
constexpr ChoiceButton kChoiceButtons[] = {
    {kRecordAdditional, IDC_RECORD_ADDITIONAL},
    {kRecordSkip, IDC_RECORD_SKIP},
    {kRecordOverwrite, IDC_RECORD_OVERWRITE},
};

void CenterOnOwner(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT area = {};
    // Without an owner, or if its rectangle cannot be read, the dialog is centred in the desktop's
    // work area.
    if (!owner || !GetWindowRect(owner, &area))
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT own = {};
    GetWindowRect(dialog, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // An owner spanning 100 to 900 and a dialog 300 wide give a left edge of 100 + (800 - 300) / 2
    // = 350.
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void InitRecordingConfirm(HWND dialog)
{
    const DWORD choice = g_app ? g_app->GetRecordPrefs() : kRecordSkip;
    // A stored value that matches no entry leaves all three buttons unchecked.
    for (const ChoiceButton& entry : kChoiceButtons)
        CheckDlgButton(dialog, entry.button, entry.choice == choice ? BST_CHECKED : BST_UNCHECKED);
    DWORD dontAsk = 0;
    CApp::GetUserPrefDWORD(cdpage::kPrefDontAskDefault, 0, &dontAsk);
    CheckDlgButton(dialog, IDC_RECORD_DONT_ASK, dontAsk ? BST_CHECKED : BST_UNCHECKED);
    CenterOnOwner(dialog);
}

void StoreRecordingConfirm(HWND dialog)
{
    if (!g_app)
        return;
    for (const ChoiceButton& entry : kChoiceButtons) {
        // If no button is checked, the stored preference stays as it was.
        if (IsDlgButtonChecked(dialog, entry.button) == BST_CHECKED)
            g_app->SetRecordPrefs(entry.choice);
    }
    const DWORD word = g_app->GetUIPrefs();
    const bool dontAsk = IsDlgButtonChecked(dialog, IDC_RECORD_DONT_ASK) == BST_CHECKED;
    // Changes this one bit and keeps the other interface preferences in the same word.
    g_app->SetUIPrefs(dontAsk ? (word | cdpage::kUiDontAskRecording)
                              : (word & ~cdpage::kUiDontAskRecording));
}

} // namespace

INT_PTR CALLBACK RecordingConfirmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitRecordingConfirm(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            StoreRecordingConfirm(dialog);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK MixedModeCDDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterOnOwner(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // Cancelling, for example with Esc, counts as No, so callers have just two answers to
            // handle.
            EndDialog(dialog, IDNO);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR ShowRecordingConfirm(HWND owner)
{
    const INT_PTR result =
        DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_RECORDING_CONFIRM), owner,
                        &RecordingConfirmDialogProc, 0);
    // DialogBoxParam returns 0 or -1 when the dialog cannot be shown; that too becomes a cancel,
    // and no recording choice is taken as confirmed.
    return result == IDOK ? IDOK : IDCANCEL;
}

INT_PTR ShowMixedModeQuestion(HWND owner)
{
    const INT_PTR result = DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_MIXED_MODE_CD),
                                           owner, &MixedModeCDDialogProc, 0);
    // A dialog that fails to open is answered with No.
    return result == IDYES ? IDYES : IDNO;
}

/*
 * Shows a check box for each file type and copies the ticks back on OK. RunFileTypesDialog passes
 * a DialogData from its stack, and FileTypesDialogProc keeps the pointer in the dialog's user data
 * until a button closes it; that holds because the call is modal. Cancel leaves the caller's ticks
 * as they were.
 */
#include "components/zclsvc/FileTypesDialog.h"

#include "components/filetypescore/FileTypes.h"
#include "components/zclsvc/Resource.h"

#include <string>

namespace {

struct DialogData
{
    const char* title;
    const char* prompt;
    std::vector<bool>* ticks;
};

INT_PTR CALLBACK FileTypesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* data = reinterpret_cast<DialogData*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // With a null or empty title the dialog keeps the one from its template.
        if (data->title && *data->title)
            SetWindowTextA(dialog, data->title);
        SetDlgItemTextA(dialog, IDC_TYPES_PROMPT, data->prompt ? data->prompt : "");
        const std::vector<FileType>& types = GetFileTypes();
        for (int i = 0; i < IDC_TYPE_COUNT; ++i) {
            HWND box = GetDlgItem(dialog, IDC_TYPE_FIRST + i);
            // Boxes without a type are hidden: with two types, 112 and 113 go. For the others
            // ticks is indexed unchecked, so it needs an entry for each type shown.
            if (static_cast<size_t>(i) >= types.size()) {
                ShowWindow(box, SW_HIDE);
                continue;
            }
            SetWindowTextA(box, types[static_cast<size_t>(i)].name);
            CheckDlgButton(dialog, IDC_TYPE_FIRST + i,
                           (*data->ticks)[static_cast<size_t>(i)] ? BST_CHECKED : BST_UNCHECKED);
        }
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        auto* data = reinterpret_cast<DialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (LOWORD(wParam) == IDOK && data) {
            for (size_t i = 0; i < data->ticks->size() && i < IDC_TYPE_COUNT; ++i)
                (*data->ticks)[i] =
                    IsDlgButtonChecked(dialog, IDC_TYPE_FIRST + static_cast<int>(i)) == BST_CHECKED;
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

} // namespace

bool RunFileTypesDialog(HMODULE module, HWND owner, const char* title, const char* prompt,
                        std::vector<bool>& ticks)
{
    DialogData data = {title, prompt, &ticks};
    // DialogBoxParamA returns 0 or -1 when the dialog cannot be shown, so that counts as cancelled
    // too.
    return DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_FILE_TYPES), owner, FileTypesDialogProc,
                           reinterpret_cast<LPARAM>(&data)) == IDOK;
}

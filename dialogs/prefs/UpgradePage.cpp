// The Upgrade page: the upgrade check, the notification's snooze and the
// program's file types. Its state is the sheet's CUpgradePageHelper, which
// arrives as the page's parameter.
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/prefs/UpgradePageHelper.h"
#include "resources/dialogs/PrefsIds.h"

#include <prsht.h>

namespace {

// Null until WM_INITDIALOG has stored the pointer, and afterwards too when the page was created
// without a parameter.
CUpgradePageHelper* HelperOf(HWND window)
{
    return reinterpret_cast<CUpgradePageHelper*>(GetWindowLongPtrA(window, DWLP_USER));
}

INT_PTR OnCommand(HWND window, CUpgradePageHelper& helper, int id)
{
    switch (id) {
    case IDC_UPGRADE_SNOOZE:
        helper.ToggleSnooze(window);
        return 1;
    case IDC_UPGRADE_CHECK_NOW:
        helper.CheckNow();
        return 1;
    case IDC_UPGRADE_MAKE_DEFAULT:
        helper.MakeDefault(window);
        return 1;
    case IDC_UPGRADE_SETTINGS:
        helper.ChooseTypes(window);
        return 1;
    // Neither IDOK nor IDCANCEL ends the window here; they only tell the helper to keep or drop
    // the choices.
    case IDOK:
        helper.Apply(window);
        return 1;
    case IDCANCEL:
        helper.Cancel();
        return 1;
    default:
        return 0;
    }
}

} // namespace

INT_PTR CALLBACK UpgradePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // For a property page, lParam points to the page's PROPSHEETPAGE, and the creator's own
        // value is the lParam field inside it.
        const auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* helper = page ? reinterpret_cast<CUpgradePageHelper*>(page->lParam) : nullptr;
        // Stored before InitControls runs, so that a command raised while the controls are being
        // set already finds the helper. The page only borrows the pointer and does not delete it.
        SetWindowLongPtrA(window, DWLP_USER, reinterpret_cast<LONG_PTR>(helper));
        if (helper)
            helper->InitControls(window);
        return TRUE;
    }
    case WM_COMMAND:
        if (CUpgradePageHelper* helper = HelperOf(window))
            return OnCommand(window, *helper, LOWORD(wParam));
        // Without a helper, commands are left unhandled.
        return 0;
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

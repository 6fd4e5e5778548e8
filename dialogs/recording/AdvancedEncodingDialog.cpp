// "Advanced Encoding Options": how much of the processor the encoder's
// thread may take.
#include "app/App.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/RecordingIds.h"

#include <commctrl.h>

namespace {

// What the dialog works on: the priority in, and out after OK.
struct PriorityChoice
{
    int priority;
};

} // namespace

INT_PTR CALLBACK AdvancedEncodingDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        CenterWindow(window, nullptr);
        SetWindowLongPtrA(window, DWLP_USER, lParam);
        const auto* choice = reinterpret_cast<const PriorityChoice*>(lParam);
        HWND slider = GetDlgItem(window, IDC_ENCODING_PRIORITY);
        SendMessageA(slider, TBM_SETRANGEMIN, FALSE, kPriorityLowest);
        SendMessageA(slider, TBM_SETRANGEMAX, TRUE, kPriorityHighest);
        // Some trackbars place their thumb only when the position changes, not
        // when the range does: the thumb would stay where position 0 lay in the
        // default range. Going through another position first places it.
        const int priority = choice ? choice->priority : 0;
        SendMessageA(slider, TBM_SETPOS, FALSE,
                     priority == kPriorityHighest ? kPriorityLowest : kPriorityHighest);
        SendMessageA(slider, TBM_SETPOS, TRUE, priority);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            if (auto* choice =
                    reinterpret_cast<PriorityChoice*>(GetWindowLongPtrA(window, DWLP_USER)))
                choice->priority = static_cast<int>(
                    SendDlgItemMessageA(window, IDC_ENCODING_PRIORITY, TBM_GETPOS, 0, 0));
            EndDialog(window, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

bool ChooseEncoderPriority(HWND owner, int* priority)
{
    if (!priority || !g_app)
        return false;
    PriorityChoice choice{*priority};
    // The result is the button, not the position: -1 is a priority too.
    if (DialogBoxParamA(g_app->GetResourceModule(), MAKEINTRESOURCEA(IDD_ADVANCED_ENCODING), owner,
                        AdvancedEncodingDialogProc, reinterpret_cast<LPARAM>(&choice)) != IDOK)
        return false;
    *priority = choice.priority;
    return true;
}

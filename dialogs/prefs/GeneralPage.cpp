// The General page: what happens when a CD is inserted and while it is
// recorded, and whether the tray program starts with Windows.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "resources/dialogs/PrefsIds.h"

namespace {

// Init and Apply share these names, so a value is read back from where it was written.
constexpr char kAutoRecord[] = "AutoRecord";
constexpr char kAutoPlay[] = "AutoPlay";
constexpr char kPlayWhenRecording[] = "PlayWhenRecording";
constexpr char kEjectAfterRecord[] = "EjectCDAfterRecord";

// The last number is the default for a user with no stored value: recording and ejecting start
// off, playing on insertion and playing while recording start on.
void Init(HWND window)
{
    CheckFromUserPref(window, IDC_GENERAL_AUTO_RECORD, kAutoRecord, 0);
    CheckFromUserPref(window, IDC_GENERAL_AUTO_PLAY, kAutoPlay, 1);
    // The tray switch is asked of the application instead of the user's preferences, and shows as
    // off when there is no application object.
    SetCheck(window, IDC_GENERAL_TRAY, g_app && g_app->IsTrayAutoStart());
    CheckFromUserPref(window, IDC_GENERAL_PLAY_WHEN_RECORDING, kPlayWhenRecording, 1);
    CheckFromUserPref(window, IDC_GENERAL_EJECT, kEjectAfterRecord, 0);
}

void Apply(HWND window)
{
    WriteUserPrefFromCheck(window, IDC_GENERAL_AUTO_RECORD, kAutoRecord);
    WriteUserPrefFromCheck(window, IDC_GENERAL_AUTO_PLAY, kAutoPlay);
    // The tray choice takes effect at once as well as at the next start of Windows: the program is
    // started or closed to match the box. This happens on each Apply, even if the box was not
    // changed.
    if (g_app) {
        const bool tray = IsChecked(window, IDC_GENERAL_TRAY);
        g_app->SetTrayAutoStart(tray);
        if (tray)
            g_app->StartTrayProgram();
        else
            g_app->CloseTrayProgram();
    }
    WriteUserPrefFromCheck(window, IDC_GENERAL_PLAY_WHEN_RECORDING, kPlayWhenRecording);
    WriteUserPrefFromCheck(window, IDC_GENERAL_EJECT, kEjectAfterRecord);
}

} // namespace

INT_PTR CALLBACK GeneralPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        // The boxes are read only here. Clicks on them end in the 0 below and store nothing.
        if (LOWORD(wParam) == IDOK) {
            Apply(window);
            EndPageIfAlone(window, IDOK);
            return 1;
        }
        // Nothing needs restoring, because only Apply writes settings.
        if (LOWORD(wParam) == IDCANCEL) {
            EndPageIfAlone(window, IDCANCEL);
            return 1;
        }
        return 0;
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

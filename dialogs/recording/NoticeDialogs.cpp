// The small notices and settings around recording and the library:
// "Playback Error", "AutoStart Prefereneces", "How to Play Recordings" and
// "Advanced Master Library Preferences".
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "mainwnd/DrawHelpers.h"
#include "mainwnd/FrameMessages.h"
#include "resources/dialogs/RecordingIds.h"

namespace {

// UIPrefs bit 0: playback is turned off without this notice.
constexpr DWORD kUiQuietPlaybackOff = 0x01;
constexpr char kAutoRecord[] = "AutoRecord";
constexpr char kAutoPlay[] = "AutoPlay";
constexpr char kUseCdAttributes[] = "UseCDAttributes";

// How Advanced Master Library Preferences ends.
constexpr INT_PTR kLibraryTaken = 0;
// Success is 0 here, so a caller has to compare with these values and not test for nonzero. IDOK
// is 1 as well, the value that means cancelled here.
constexpr INT_PTR kLibraryCancelled = 1;

} // namespace

INT_PTR CALLBACK PlaybackErrorDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        // The box follows the bit directly, while the one on the Recording Options page is its
        // inverse: with bit 0 set, this box is checked and that one is cleared.
        SetCheck(window, IDC_PLAYBACK_AUTO_OFF,
                 g_app && (g_app->GetUIPrefs() & kUiQuietPlaybackOff));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && g_app) {
            const DWORD ui = g_app->GetUIPrefs();
            // Only bit 0 changes: 0x06 becomes 0x07 when the box is checked, and 0x07 becomes 0x06
            // when it is cleared.
            g_app->SetUIPrefs(IsChecked(window, IDC_PLAYBACK_AUTO_OFF)
                                  ? (ui | kUiQuietPlaybackOff)
                                  : (ui & ~kUiQuietPlaybackOff));
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Cancel also ends with IDOK, so the result does not tell whether the setting was
            // written.
            EndDialog(window, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK AutoStartDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        CheckFromUserPref(window, IDC_AUTOSTART_RECORD, kAutoRecord, 0);
        CheckFromUserPref(window, IDC_AUTOSTART_PLAY, kAutoPlay, 1);
        return TRUE;
    case WM_COMMAND:
        // Only OK writes the two preferences; it then goes on to the test below, which ends the
        // dialog for both buttons.
        if (LOWORD(wParam) == IDOK) {
            WriteUserPrefFromCheck(window, IDC_AUTOSTART_RECORD, kAutoRecord);
            WriteUserPrefFromCheck(window, IDC_AUTOSTART_PLAY, kAutoPlay);
        }
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDOK);
            return TRUE;
        }
        return FALSE;
    // Handles property sheet notifications the way the Preferences pages do, through the same
    // shared helper.
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK HowToPlayDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        return TRUE;
    case WM_COMMAND:
        // IDCANCEL tells the CD page not to show the notice again.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The result comes from the check box, not from the button: Cancel with the box
            // cleared still gives IDOK, and OK with it checked gives IDCANCEL.
            EndDialog(window, IsChecked(window, IDC_HOW_TO_PLAY_SKIP) ? IDCANCEL : IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK AdvancedLibraryDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        CenterWindow(window, nullptr);
        DWORD useCd = 0;
        CApp::GetUserPrefDWORD(kUseCdAttributes, 0, &useCd);
        // Any nonzero value means CD attributes. The call clears every button from the first id to
        // the last before it checks one, so no other button's id may lie between these two.
        CheckRadioButton(window, IDC_LIBRARY_CD_ATTRIBUTES, IDC_LIBRARY_TRACK_ATTRIBUTES,
                         useCd ? IDC_LIBRARY_CD_ATTRIBUTES : IDC_LIBRARY_TRACK_ATTRIBUTES);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // One button is enough to read, since the two exclude each other: when this one is not
            // checked, track attributes are chosen.
            WriteUserPrefFromCheck(window, IDC_LIBRARY_CD_ATTRIBUTES, kUseCdAttributes);
            // Posted after the preference is written, so the main window finds the new value when
            // it handles the message. It goes out on every OK, even when the choice is unchanged.
            if (HWND frame = g_app ? g_app->GetMainWindowHandle() : nullptr)
                PostMessageA(frame, WM_GROUPING_CHANGED, 0, 0);
            EndDialog(window, kLibraryTaken);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // Leaves the preference alone and sends the main window nothing.
            EndDialog(window, kLibraryCancelled);
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

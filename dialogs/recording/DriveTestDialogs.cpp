// The drive test's dialogs: "Examining System" while the test runs, "Insert
// CD" while it waits for a disc, and the two questions before it.
#include "app/App.h"
#include "app/StartupPrefs.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "engine/cd/CDAudio.h"
#include "engine/core/Engine.h"
#include "engine/drivetest/DriveTest.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/PrefsIds.h"
#include "resources/dialogs/RecordingIds.h"

#include <commctrl.h>

#include <atomic>

namespace {

constexpr UINT_PTR kReadyTimer = 0;
constexpr UINT kReadyPollMs = 1000;
constexpr char kAskGeneric[] = "AskGeneric";
// The help topic about the generic CD-ROM driver.
constexpr DWORD kGenericDriverTopic = 65;

// Set by the Examining System dialog's Cancel, cleared when it opens.
std::atomic<bool> g_testCancelled{false};

// The timer goes first, so that no further poll is started for a dialog that is ending.
void EndInsertCd(HWND window, INT_PTR result)
{
    KillTimer(window, kReadyTimer);
    EndDialog(window, result);
}

// Starts the test once a disc is there; false when the dialog has to end.
bool StartTest(HWND window)
{
    CCDAudio cd;
    // The drive is asked again after each Insert CD dialog, because its OK button reports ready
    // without looking. Pressing OK with an empty drive just brings the dialog back; cancelling it,
    // or having no app, ends the loop.
    while (!cd.IsReady()) {
        if (!g_app || g_app->ShowInsertCdDialog(window) != kInsertCdReady) {
            CDriveTest::SetTestWindowActive(false);
            return false;
        }
    }
    CDriveTest* test = g_app ? g_app->GetDriveTest() : nullptr;
    // The window passed here is the one whose procedure handles the test's progress and end
    // messages.
    if (!test || !test->Start(window)) {
        // Left set, the CD page would never notice a disc again.
        CDriveTest::SetTestWindowActive(false);
        return false;
    }
    return true;
}

void OnTestOver(HWND window, WPARAM wParam)
{
    // Read once, so that storing the mode and choosing the dialog's result rest on the same
    // answer.
    const bool cancelled = g_testCancelled.load();
    if (!cancelled) {
        // The tested mode arrives in the low word of wParam. After a cancelled test it is ignored,
        // and both the engine and the preference keep the mode they had.
        const LONG mode = static_cast<LONG>(LOWORD(wParam));
        if (CEngine* engine = CApp::GetEngine())
            engine->SetExtractMode(mode);
        CApp::SetPrefDWORD(kPrefExtractMode, static_cast<DWORD>(mode));
        // The Recording Options page is told only when it is open. The message is posted, so this
        // dialog does not wait for the page to redraw its buttons.
        if (HWND page = GetRecordingOptionsWindow())
            PostMessageA(page, WM_COMMAND, IDC_REC_TEST_RESULT, static_cast<LPARAM>(mode));
    }
    CCDAudio cd;
    cd.OpenDevice(false);
    CDriveTest::SetTestWindowActive(false);
    // A cancelled test gives 0, the same result as a test that could not be started.
    EndDialog(window, cancelled ? 0 : kTestRanToEnd);
}

} // namespace

INT_PTR CALLBACK InsertCdDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        SetTimer(window, kReadyTimer, kReadyPollMs, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wParam == kReadyTimer) {
            CCDAudio cd;
            // A disc found by the poll closes the dialog by itself, with no button pressed.
            if (cd.IsReady())
                EndInsertCd(window, kInsertCdReady);
        }
        return TRUE;
    case WM_COMMAND:
        // OK claims a disc without checking for one; StartTest does the check.
        if (LOWORD(wParam) == IDOK)
            EndInsertCd(window, kInsertCdReady);
        else if (LOWORD(wParam) == IDCANCEL)
            EndInsertCd(window, kInsertCdCancelled);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK ExaminingSystemDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        // The cancel flag and the active mark are set up before StartTest: the flag may still be
        // true from an earlier run, and StartTest takes the mark back when it fails, which a later
        // call here would undo.
        g_testCancelled = false;
        CDriveTest::SetTestWindowActive(true);
        SendDlgItemMessageA(window, IDC_EXAMINE_PROGRESS, PBM_SETRANGE, 0,
                            MAKELPARAM(0, kProgressStopped));
        SendDlgItemMessageA(window, IDC_EXAMINE_PROGRESS, PBM_SETPOS, 0, 0);
        // Ending a dialog from within WM_INITDIALOG is allowed: it is then destroyed without
        // entering its message loop.
        if (!StartTest(window))
            EndDialog(window, 0);
        return TRUE;
    case kDriveTestProgress:
        SendDlgItemMessageA(window, IDC_EXAMINE_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(lParam),
                            0);
        return TRUE;
    case kDriveTestOver:
        OnTestOver(window, wParam);
        return TRUE;
    case WM_COMMAND:
        // The exchange returns the old value, so only the first Cancel reaches the test. Without
        // an end message from the test, this dialog would stay open.
        if (LOWORD(wParam) == IDCANCEL && !g_testCancelled.exchange(true)) {
            // The dialog stays until the test reports its end.
            if (CDriveTest* test = g_app ? g_app->GetDriveTest() : nullptr)
                test->Cancel();
            EnableWindow(GetDlgItem(window, IDCANCEL), FALSE);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK TestDriveDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDYES:
            // The test runs while this question is still open beneath it, and the result of the
            // test becomes the result of this dialog; without an app it is 0, as for Cancel.
            EndDialog(window, g_app ? g_app->RunCdDriveTest(window) : 0);
            return TRUE;
        case IDNO:
            EndDialog(window, 1);
            return TRUE;
        case IDCANCEL:
            EndDialog(window, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK GenericDriverDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // Help leaves the question open, still to be answered.
        if (id == IDC_GENERIC_MORE_INFO) {
            if (g_app)
                g_app->ShowHelp(kGenericDriverTopic);
            return TRUE;
        }
        // Clicks on the check box arrive as WM_COMMAND too and must not end the dialog.
        if (id != IDYES && id != IDNO && id != IDCANCEL)
            return FALSE;
        // The box counts whichever of the three buttons is pressed, Cancel included.
        if (IsDlgButtonChecked(window, IDC_GENERIC_DONT_ASK) == BST_CHECKED)
            CApp::SetUserPrefDWORD(kAskGeneric, 0);
        // The caller sees just two answers: Cancel is reported as IDNO.
        EndDialog(window, id == IDYES ? IDYES : IDNO);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

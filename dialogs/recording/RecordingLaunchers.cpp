// The CApp launchers of the recording dialogs, and of the four preference
// pages that also run alone.
#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "engine/cd/CDAudio.h"
#include "resources/dialogs/PrefsIds.h"
#include "resources/dialogs/RecordingIds.h"

namespace {

// While this user preference is non-zero, ShowTestDriveDialog no longer asks. RunCdDriveTest sets
// both preferences after a test, ShowTestDriveDialog only this one.
constexpr char kAskedToTest[] = "AskedToTest";
constexpr char kFinishedTest[] = "FinishedTest";

// Modal: the call returns when the dialog's procedure ends the dialog, with the value given to
// EndDialog. The template comes from the resource module of g_app, so g_app must exist before a
// launcher runs.
INT_PTR Run(HWND owner, int dialogId, DLGPROC proc, LPARAM param = 0)
{
    return DialogBoxParamA(g_app->GetResourceModule(), MAKEINTRESOURCEA(dialogId), owner, proc,
                           param);
}

// A page that runs alone reports to no Recording Options page but its own.
INT_PTR RunPage(HWND owner, int dialogId, DLGPROC proc)
{
    // Cleared before the page starts, so that the page does not find the window of an earlier
    // options dialog.
    SetRecordingOptionsWindow(nullptr);
    return RunPageAlone(owner, dialogId, proc);
}

} // namespace

int CApp::ShowAdvancedRecordingDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_ADVANCED_RECORDING, AdvancedRecordingDialogProc));
}

int CApp::ShowCdDriveOptionsDialog(HWND owner)
{
    // Goes past RunPage, so the Recording Options window that was last set stays as it is.
    return static_cast<int>(RunPageAlone(owner, IDD_PREFS_CD_DRIVE, CdDriveOptionsPageProc));
}

// Answers 0 when the user declines at the generic driver question or the examination ends with 0.
// Neither case touches the preferences, so the user can still be asked later.
int CApp::RunCdDriveTest(HWND owner)
{
    CCDAudio cd;
    // The question appears only for a generic driver; with another driver the && skips the dialog
    // and the examination starts at once.
    if (cd.IsGenericDriver() && Run(owner, IDD_GENERIC_DRIVER, GenericDriverDialogProc) == IDNO)
        return 0;
    const int result =
        static_cast<int>(Run(owner, IDD_EXAMINING_SYSTEM, ExaminingSystemDialogProc));
    // With kTestRanToEnd (1) both preferences are set, so ShowTestDriveDialog stays quiet from
    // then on.
    if (result) {
        SetUserPrefDWORD(kAskedToTest, 1);
        SetUserPrefDWORD(kFinishedTest, 1);
    }
    return result;
}

// Here zero is the good answer: kInsertCdReady is 0 and kInsertCdCancelled is 1, the reverse of
// RunCdDriveTest.
int CApp::ShowInsertCdDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_INSERT_CD, InsertCdDialogProc));
}

// Once the user has been asked, this answers IDOK without a dialog, so IDOK does not prove that
// something was shown.
int CApp::ShowTestDriveDialog(HWND owner)
{
    DWORD asked = 0;
    GetUserPrefDWORD(kAskedToTest, 0, &asked);
    if (asked)
        return IDOK;
    const int result = static_cast<int>(Run(owner, IDD_TEST_DRIVE, TestDriveDialogProc));
    // A zero answer is not remembered, and the question comes back at the next call.
    if (result)
        SetUserPrefDWORD(kAskedToTest, 1);
    return result;
}

int CApp::ShowEncodingOptionsDialog(HWND owner)
{
    return static_cast<int>(RunPage(owner, IDD_PREFS_ENCODING, EncodingOptionsPageProc));
}

int CApp::ShowFileStorageDialog(HWND owner)
{
    return static_cast<int>(RunPage(owner, IDD_PREFS_FILE_STORAGE, FileStoragePageProc));
}

int CApp::ShowRecordingOptionsDialog(HWND owner)
{
    return static_cast<int>(RunPage(owner, IDD_PREFS_RECORDING, RecordingOptionsPageProc));
}

int CApp::ShowAdvancedLibraryDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_ADVANCED_LIBRARY, AdvancedLibraryDialogProc));
}

int CApp::ShowPlaybackErrorDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_PLAYBACK_ERROR, PlaybackErrorDialogProc));
}

int CApp::ShowAutoStartDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_AUTOSTART, AutoStartDialogProc));
}

int CApp::ShowHowToPlayDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_HOW_TO_PLAY, HowToPlayDialogProc));
}

// The same dialog as in RunCdDriveTest, but the answer goes to the caller and no test follows.
int CApp::ShowGenericDriverDialog(HWND owner)
{
    return static_cast<int>(Run(owner, IDD_GENERIC_DRIVER, GenericDriverDialogProc));
}

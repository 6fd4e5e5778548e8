// The Recording Options page ("CD Recording Options"): digital or analog
// recording, error correction, the analog record volume, the notice when
// playback is suppressed, and the drive test and advanced settings.
#include "app/App.h"
#include "app/StartupPrefs.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/recording/RecordingDialogs.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "engine/drivetest/DriveTest.h"
#include "resources/dialogs/PrefsIds.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

// The priority is a signed number kept in a DWORD, so -1 is stored as 0xFFFFFFFF. Init and Apply
// both cast through LONG to keep the sign.
constexpr char kThreadPriority[] = "EAThreadPriority";
// UIPrefs bit 0: playback is turned off without a notice when it falls behind.
constexpr DWORD kUiQuietPlaybackOff = 0x01;
constexpr int kVolumeMax = 100;
constexpr LONG kSelectedDrive = -1;

// The slider and its labels, which EnableVolume enables or greys as one group.
constexpr int kVolumeItems[] = {IDC_REC_VOLUME, IDC_REC_VOLUME_LABEL, IDC_REC_VOLUME_SOFT,
                                IDC_REC_VOLUME_LOUD};

void EnableVolume(HWND window, bool enabled)
{
    for (int id : kVolumeItems)
        EnableItem(window, id, enabled);
}

// Answers a click on either radio button. Error correction belongs to digital recording and the
// volume to analog, so enabling one side greys the other.
void ChooseDigital(HWND window, bool digital)
{
    SetCheck(window, IDC_REC_DIGITAL, digital);
    SetCheck(window, IDC_REC_ANALOG, !digital);
    EnableItem(window, IDC_REC_ERROR_CORRECTION, digital);
    EnableVolume(window, !digital);
}

// The radio buttons only, as a finished drive test reports its mode.
void ShowTestedMode(HWND window, LONG mode)
{
    switch (mode) {
    // Both modes are digital; the error correction box is what tells kExtractSync from
    // kExtractNormal.
    case kExtractNormal:
    case kExtractSync:
        SetCheck(window, IDC_REC_DIGITAL, true);
        SetCheck(window, IDC_REC_ANALOG, false);
        EnableItem(window, IDC_REC_ERROR_CORRECTION, true);
        SetCheck(window, IDC_REC_ERROR_CORRECTION, mode == kExtractSync);
        break;
    case kExtractAnalog:
        SetCheck(window, IDC_REC_ANALOG, true);
        SetCheck(window, IDC_REC_DIGITAL, false);
        EnableItem(window, IDC_REC_ERROR_CORRECTION, false);
        break;
    // A mode that is not known here leaves the page as it was.
    default:
        break;
    }
}

// The user data of the button holds the priority while the page is open: Init fills it,
// ChoosePriority changes it and Apply writes it to the preferences.
LONG_PTR StoredPriority(HWND window)
{
    return GetWindowLongPtrA(GetDlgItem(window, IDC_REC_ADVANCED_CPU), GWLP_USERDATA);
}

void Init(HWND window)
{
    // From here on a finished drive test can find the page and post its mode to it, until
    // WM_DESTROY takes the window back out.
    SetRecordingOptionsWindow(window);
    // The box is the inverse of the bit: with bit 0 set the notice is off and the box is cleared.
    // Without an app it is cleared too.
    SetCheck(window, IDC_REC_SHOW_SUPPRESS, g_app && !(g_app->GetUIPrefs() & kUiQuietPlaybackOff));
    CEngine* engine = CApp::GetEngine();
    EnableItem(window, IDC_REC_RUN_TEST, !(engine && engine->IsPlaying()));

    const LONG mode = engine ? engine->GetExtractMode() : kExtractNormal;
    if (mode == kExtractNormal || mode == kExtractSync) {
        SetCheck(window, IDC_REC_DIGITAL, true);
        SetCheck(window, IDC_REC_ERROR_CORRECTION, mode == kExtractSync);
        EnableVolume(window, false);
    } else if (mode == kExtractAnalog) {
        SetCheck(window, IDC_REC_ANALOG, true);
        EnableItem(window, IDC_REC_ERROR_CORRECTION, false);
        EnableVolume(window, true);
    } else {
        // For an unknown mode neither radio button is checked. If the user picks none, Apply
        // stores a digital mode.
        EnableVolume(window, false);
    }

    HWND slider = GetDlgItem(window, IDC_REC_VOLUME);
    // The range goes in before the position, because a trackbar clamps a new position to the range
    // it has at that moment.
    SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, kVolumeMax));
    DWORD volume = 0;
    if (g_app && g_app->GetAnalogRecVol(&volume))
        SendMessageA(slider, TBM_SETPOS, TRUE, static_cast<LPARAM>(volume));

    CDriveConfig config;
    CDriveTest* test = g_app ? g_app->GetDriveTest() : nullptr;
    // This can only take the button away: without an override, or when the configuration can't be
    // read, it stays as the playback check above left it.
    if (test && test->ReadDriveConfig(kSelectedDrive, &config) == S_OK && config.override)
        EnableItem(window, IDC_REC_RUN_TEST, false);

    DWORD priority = 0;
    CApp::GetPrefDWORD(kThreadPriority, 0, &priority);
    // The inner cast to LONG restores the sign before widening. A stored 0xFFFFFFFF becomes -1;
    // cast straight to a 64-bit LONG_PTR it would become 4294967295.
    SetWindowLongPtrA(GetDlgItem(window, IDC_REC_ADVANCED_CPU), GWLP_USERDATA,
                      static_cast<LONG_PTR>(static_cast<LONG>(priority)));
}

void ChoosePriority(HWND window)
{
    int priority = static_cast<int>(StoredPriority(window));
    // Changes only the copy on the button, and only after OK in the dialog; the preference itself
    // waits for Apply.
    if (ChooseEncoderPriority(window, &priority))
        SetWindowLongPtrA(GetDlgItem(window, IDC_REC_ADVANCED_CPU), GWLP_USERDATA, priority);
}

void Apply(HWND window)
{
    LONG mode = kExtractNormal;
    // Analog is asked first because the error correction box is only greyed, not cleared, when
    // analog is chosen. Asked the other way round, a check left in it would turn an analog choice
    // into kExtractSync.
    if (IsChecked(window, IDC_REC_ANALOG))
        mode = kExtractAnalog;
    else if (IsChecked(window, IDC_REC_ERROR_CORRECTION))
        mode = kExtractSync;
    // The engine gets the mode for the running session, the preference keeps it for later; without
    // an engine only the preference is written.
    if (CEngine* engine = CApp::GetEngine())
        engine->SetExtractMode(mode);
    CApp::SetPrefDWORD(kPrefExtractMode, static_cast<DWORD>(mode));
    if (g_app) {
        DWORD ui = g_app->GetUIPrefs();
        // Only bit 0 may change, as the other bits belong to other settings. With 0x05 stored, a
        // checked box gives 0x04 and a cleared one leaves 0x05.
        ui = IsChecked(window, IDC_REC_SHOW_SUPPRESS) ? (ui & ~kUiQuietPlaybackOff)
                                                      : (ui | kUiQuietPlaybackOff);
        g_app->SetUIPrefs(ui);
        g_app->SetAnalogRecVol(
            static_cast<DWORD>(SendDlgItemMessageA(window, IDC_REC_VOLUME, TBM_GETPOS, 0, 0)));
    }
    CApp::SetPrefDWORD(kThreadPriority,
                       static_cast<DWORD>(static_cast<LONG>(StoredPriority(window))));
}

// Cancel undoes a test run from the page.
void Cancel()
{
    DWORD mode = kExtractNormal;
    CApp::GetPrefDWORD(kPrefExtractMode, kExtractNormal, &mode);
    if (CEngine* engine = CApp::GetEngine())
        engine->SetExtractMode(static_cast<LONG>(mode));
}

INT_PTR OnCommand(HWND window, int id, LPARAM lParam)
{
    switch (id) {
    case IDC_REC_DIGITAL:
        ChooseDigital(window, true);
        return 1;
    case IDC_REC_ANALOG:
        ChooseDigital(window, false);
        return 1;
    case IDC_REC_RUN_TEST:
        // The return value is not needed here: a test that runs to its end posts its mode back as
        // IDC_REC_TEST_RESULT.
        if (g_app)
            g_app->RunCdDriveTest(window);
        return 1;
    case IDC_REC_ADVANCED:
        if (g_app)
            g_app->ShowAdvancedRecordingDialog(window);
        return 1;
    case IDC_REC_ADVANCED_CPU:
        ChoosePriority(window);
        return 1;
    case IDC_REC_TEST_RESULT:
        // This command is posted by the drive test's dialog, not sent by a control, so lParam
        // carries the extraction mode and not a window handle.
        ShowTestedMode(window, static_cast<LONG>(LOWORD(lParam)));
        return 1;
    case IDOK:
        Apply(window);
        EndPageIfAlone(window, IDOK);
        return 1;
    case IDCANCEL:
        Cancel();
        EndPageIfAlone(window, IDCANCEL);
        return 1;
    default:
        return 0;
    }
}

} // namespace

INT_PTR CALLBACK RecordingOptionsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        // Only the id is passed on. The notification code in the high word is dropped, so
        // OnCommand can't tell a click from another notification of the same control.
        return OnCommand(window, LOWORD(wParam), lParam);
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    case WM_DESTROY:
        // A drive test that ends later finds no page to tell.
        if (GetRecordingOptionsWindow() == window)
            SetRecordingOptionsWindow(nullptr);
        return FALSE;
    default:
        return FALSE;
    }
}

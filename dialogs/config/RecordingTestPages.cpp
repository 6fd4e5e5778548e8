/*
 * Offers a test of the CD drive and afterwards reports whether it was done. The first page starts
 * the test from OnWizardNext if Yes is ticked; the second learns the outcome from two user
 * preferences, not from the first page. Around the test, the client service's default audio-CD
 * call is made with 1 when the first page is shown and with 0 when the results are shown. Both
 * pages work on the wizard frame or its controls in ShowPage, before handing on to the base class.
 */
#include "dialogs/config/RecordingTestPages.h"

#include "app/App.h"
#include "app/StartupPrefs.h"
#include "dialogs/config/FileTypeNames.h"
#include "dialogs/wizard/WizardManager.h"
#include "engine/core/Engine.h"
#include "kits/toolkit/VLGui.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/WizardIds.h"
#include "sdk/ClientService.h"

#include <cstring>

namespace {

constexpr char kStartTestText[] = "&Start Test >";
constexpr char kSkipTestText[] = "&Skip Test >";
constexpr char kNextText[] = "&Next >";
constexpr char kRecordingTitlePrefix[] = "Recording";

constexpr char kTestComplete[] = "Test Complete.";
constexpr char kTestCompleteText[] = "Your system has been optimized for recordings.\nTo modify "
                                     "these settings, look under\nOptions... Configuration Wizard.";
constexpr char kTestSkipped[] = "Test Skipped.";
constexpr char kTestSkippedText[] = "Your system has not been optimized for recordings.\nTo run "
                                    "the test at a later time, look under\nOptions... "
                                    "Configuration Wizard.";
constexpr long kExtractNormal = 0;
constexpr long kExtractSync = 2;
constexpr long kExtractAnalog = 3;
constexpr unsigned long kUiPlayDuringRecord = 0x02;

// The client service's two calls around the audio-CD type, when its DLL
// has them.
void CallAudioCdExport(const char* name, int on)
{
    if (!g_app || !g_app->GetClientServiceDll().isLoaded())
        return;
    // One function type serves both export names. If the app, its DLL or the export is missing,
    // nothing is called and the caller is not told.
    if (auto call = g_app->GetClientServiceDll().getFunction<DefaultAudioCDAppFunction>(name))
        call(on);
}

INT_PTR CALLBACK PostponeDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // The button's own id becomes the dialog's result, which OnQueryCancel compares with
            // IDOK. Escape ends it with IDCANCEL.
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

// Mode 3 with preference word 0x02 gives "* Analog Recording" and "* Allow Full Playback During
// Record", each on its own line. A mode outside the three named ones, such as 1, adds no recording
// line, so only the playback line is left.
std::string MakeRecordConfigSummary(long extractMode, unsigned long uiPrefs)
{
    std::string text;
    if (extractMode == kExtractNormal || extractMode == kExtractSync)
        text = "* Digital Recording\n";
    else if (extractMode == kExtractAnalog)
        text = "* Analog Recording\n";
    text += (uiPrefs & kUiPlayDuringRecord) ? "* Allow Full Playback During Record\n"
                                            : "* No Playback During Record\n";
    return text;
}

// ----- Recording test

CRecordingTestPage::CRecordingTestPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_RECORDING_TEST, title, manager)
{}

HRESULT STDMETHODCALLTYPE CRecordingTestPage::OnCreatePage()
{
    for (HRESULT result :
         {AttachControl(m_yes, IDC_WIZ_TEST_YES), AttachControl(m_no, IDC_WIZ_TEST_NO),
          AttachControl(m_prompt, IDC_WIZ_TEST_PROMPT)}) {
        if (FAILED(result))
            return result;
    }
    ObserveClicks(m_yes.get());
    ObserveClicks(m_no.get());
    // The test is offered by default; ShowPage reads this tick to choose the button's caption.
    m_yes->SetCheck(true);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CRecordingTestPage::OnDestroyPage()
{
    m_yes.reset();
    m_no.reset();
    m_prompt.reset();
    return S_OK;
}

// The Next button says what it will do, so its caption changes with the choice, and the prompt is
// visible only while the test is chosen.
void CRecordingTestPage::ShowChoice(bool test)
{
    if (m_prompt)
        m_prompt->Show(test ? SW_SHOW : SW_HIDE);
    SetFrameButtonText(kWizardNextButton, test ? kStartTestText : kSkipTestText);
}

// Runs each time the page is shown. The initialize call comes first and is left out when CD audio
// is already held; the default-app call follows in both cases. Without an update engine neither is
// made.
void CRecordingTestPage::PrepareAudioCdHandling()
{
    IUpdateEngine* engine = GetManager() ? GetManager()->GetUpdateService() : nullptr;
    if (!engine)
        return;
    if (!FindHeldFileTypes(engine).cdAudio)
        CallAudioCdExport(kInitializeAudioCDHandlingExport, 1);
    CallAudioCdExport(kDefaultAudioCDAppExport, 1);
}

void STDMETHODCALLTYPE CRecordingTestPage::ShowPage(BOOL show)
{
    if (show) {
        ShowChoice(m_yes && m_yes->GetCheck());
        PrepareAudioCdHandling();
    } else {
        // The button belongs to the frame, not to this page, so a later page would otherwise
        // inherit the test caption.
        SetFrameButtonText(kWizardNextButton, kNextText);
    }
    CWizardPage::ShowPage(show);
}

bool CRecordingTestPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify || event.GetCode() != kNotifyClicked)
        return false;
    const UINT id = event.GetControlId();
    if (id != IDC_WIZ_TEST_YES && id != IDC_WIZ_TEST_NO)
        return false;
    // The id of the clicked button decides, without reading either button's state.
    ShowChoice(id == IDC_WIZ_TEST_YES);
    return true;
}

BOOL STDMETHODCALLTYPE CRecordingTestPage::OnWizardNext()
{
    // The wizard moves on whether or not the test ran. Its outcome is not looked at here, since
    // the results page reads it from the preferences.
    if (m_yes && m_yes->GetCheck() && g_app)
        g_app->RunCdDriveTest(GetWindowHandle());
    return TRUE;
}

// Goes by the title of the active page, which need not be this one. A title that begins with
// "Recording", in that exact case, brings up the postpone dialog; with another title, or no active
// page, the cancel goes through unasked.
BOOL STDMETHODCALLTYPE CRecordingTestPage::OnQueryCancel()
{
    CWizardManager* manager = GetManager();
    IVLWizardPage* shown = manager ? manager->GetActivePage() : nullptr;
    const char* title = shown ? shown->GetPageTitle() : "";
    if (std::strncmp(title, kRecordingTitlePrefix, std::strlen(kRecordingTitlePrefix)) != 0)
        return TRUE;
    HWND owner = GetFrameWindow() ? GetFrameWindow() : GetWindowHandle();
    // Only OK lets the cancel through. A dialog that could not be opened returns -1 and so refuses
    // it.
    return DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_WIZ_POSTPONE), owner,
                           PostponeDialogProc, 0) == IDOK;
}

// ----- Test results

CTestResultsPage::CTestResultsPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_TEST_RESULTS, title, manager)
{}

HRESULT STDMETHODCALLTYPE CTestResultsPage::OnCreatePage()
{
    for (HRESULT result : {AttachControl(m_heading, IDC_WIZ_RESULT_HEADING),
                           AttachControl(m_text, IDC_WIZ_RESULT_TEXT),
                           AttachControl(m_caption, IDC_WIZ_RESULT_CAPTION),
                           AttachControl(m_frame, IDC_WIZ_RESULT_FRAME),
                           AttachControl(m_summary, IDC_WIZ_RESULT_SUMMARY)}) {
        if (FAILED(result))
            return result;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestResultsPage::OnDestroyPage()
{
    m_heading.reset();
    m_text.reset();
    m_caption.reset();
    m_frame.reset();
    m_summary.reset();
    return S_OK;
}

void STDMETHODCALLTYPE CTestResultsPage::ShowPage(BOOL show)
{
    if (show && m_heading) {
        DWORD asked = 0;
        DWORD finished = 0;
        CApp::GetUserPrefDWORD(kPrefAskedToTest, 0, &asked);
        CApp::GetUserPrefDWORD(kPrefFinishedTest, 0, &finished);
        // Both values have to be nonzero: asked 1 with finished 0 still shows "Test Skipped."
        const bool tested = asked != 0 && finished != 0;
        m_heading->SetText(tested ? kTestComplete : kTestSkipped);
        m_text->SetText(tested ? kTestCompleteText : kTestSkippedText);
        // These three controls present the recording summary, so they are hidden when there was no
        // test.
        for (CVLWindow* control :
             {static_cast<CVLWindow*>(m_caption.get()), static_cast<CVLWindow*>(m_frame.get()),
              static_cast<CVLWindow*>(m_summary.get())})
            control->Show(tested ? SW_SHOW : SW_HIDE);
        if (tested) {
            const CEngine* engine = CApp::GetEngine();
            // Without an engine the mode falls back to normal, which the summary words as digital
            // recording.
            const long mode = engine ? engine->GetExtractMode() : kExtractNormal;
            m_summary->SetText(
                MakeRecordConfigSummary(mode, g_app ? g_app->GetUIPrefs() : 0).c_str());
        } else {
            // A skipped test is marked as asked from here on, while the finished value is left
            // alone.
            CApp::SetUserPrefDWORD(kPrefAskedToTest, 1);
        }
        // Counterpart of the call with 1 in CRecordingTestPage::PrepareAudioCdHandling, made for a
        // finished and a skipped test alike.
        CallAudioCdExport(kDefaultAudioCDAppExport, 0);
    }
    CWizardPage::ShowPage(show);
}

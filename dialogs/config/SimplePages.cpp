/*
 * Holds four wizard pages whose work is mostly to steer the frame's shared buttons and to read or
 * store a setting. ShowPage runs both on entering and on leaving a page, so what it changes on the
 * frame when shown it has to undo when hidden, or the next page inherits it. The configuration
 * summary is drawn from the update engine's file types and the app's music folder. The music
 * search answer goes into the shared scan state, and the AutoStart tick into a user preference.
 */
#include "dialogs/config/SimplePages.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "dialogs/config/FileTypeNames.h"
#include "dialogs/importwiz/ScanState.h"
#include "dialogs/wizard/WizardManager.h"
#include "resources/dialogs/WizardIds.h"

namespace {

constexpr char kChangeText[] = "C&hange >";
constexpr char kNextText[] = "&Next >";
constexpr char kFindMusicText[] = "&Find Music >";
constexpr char kPrefAutoRecord[] = "AutoRecord";
// The wizard offers AutoStart switched on.
constexpr DWORD kAutoRecordDefault = 1;

bool HasDefaultStyle(HWND button)
{
    // BS_PUSHBUTTON is zero and BS_DEFPUSHBUTTON a single bit, so for a push button this bit tells
    // the two apart.
    return button && (GetWindowLongPtrA(button, GWL_STYLE) & BS_DEFPUSHBUTTON) == BS_DEFPUSHBUTTON;
}

void SetDefaultStyle(HWND button, bool isDefault)
{
    // The TRUE has the button redrawn at once, so its default border follows the style.
    if (button)
        SendMessageA(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

} // namespace

// ----- Introduction

CIntroductionPage::CIntroductionPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_INTRO, title, manager)
{}

void STDMETHODCALLTYPE CIntroductionPage::ShowPage(BOOL show)
{
    // The first start has to go through the wizard at least to its summary.
    EnableFrameButton(kWizardCancelButton, !show);
    // With Cancel disabled, the focus goes to Next, so that the keyboard starts on a button that
    // leads on.
    if (show) {
        if (HWND next = GetFrameButton(kWizardNextButton))
            ::SetFocus(next);
    }
    CWizardPage::ShowPage(show);
}

// ----- Configuration Options

std::string MakeConfigSummary(bool cdAudio, bool mp3, const char* musicFolder)
{
    // With cdAudio true, mp3 false and "D:\Music\", the text has three lines: will be the CD
    // player, will not be the MP3 player, and the folder. A null folder leaves the last line
    // without a path.
    std::string text = cdAudio ? "* Cantaro will be your default CD Player\n"
                               : "* Cantaro will not be your default CD Player\n";
    text += mp3 ? "* Cantaro will be your default MP3 Player\n"
                : "* Cantaro will not be your default MP3 Player\n";
    text += "* Your default media folder will be ";
    text += musicFolder ? musicFolder : "";
    text += "\n";
    return text;
}

CConfigOptionsPage::CConfigOptionsPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_CONFIG_OPTIONS, title, manager)
{}

HRESULT STDMETHODCALLTYPE CConfigOptionsPage::OnCreatePage()
{
    const HRESULT result = AttachControl(m_summary, IDC_WIZ_SUMMARY);
    if (FAILED(result))
        return result;
    // A null engine is allowed here: neither type is then held, and the summary says "will not"
    // twice. The text is built once, at creation; ShowPage does not renew it.
    const HeldFileTypes held =
        FindHeldFileTypes(GetManager() ? GetManager()->GetUpdateService() : nullptr);
    char folder[MAX_PATH] = {};
    if (g_app)
        g_app->GetDestAudioPath(folder, sizeof folder);
    m_summary->SetText(MakeConfigSummary(held.cdAudio, held.mp3, folder).c_str());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfigOptionsPage::OnDestroyPage()
{
    m_summary.reset();
    return S_OK;
}

// Makes Finish the default button while the page is shown, so that Enter accepts the summary, and
// gives the role back when the page is hidden. m_backWasDefault carries the earlier owner from the
// one call to the other.
void STDMETHODCALLTYPE CConfigOptionsPage::ShowPage(BOOL show)
{
    HWND back = GetFrameButton(kWizardBackButton);
    HWND next = GetFrameButton(kWizardNextButton);
    HWND finish = GetFrameButton(kWizardFinishButton);
    HWND frame = GetFrameWindow();
    if (show) {
        EnableFrameButton(kWizardCancelButton, false);
        SetFrameButtonText(kWizardNextButton, kChangeText);
        // Has to be read before the next line takes the style away from Back.
        m_backWasDefault = HasDefaultStyle(back);
        SetDefaultStyle(back, false);
        SetDefaultStyle(next, false);
        SetDefaultStyle(finish, true);
        // The button styles only change the look; this message tells the frame dialog which button
        // Enter presses.
        if (frame)
            SendMessageA(frame, DM_SETDEFID, kWizardFinishButton, 0);
        EnableFrameButton(kWizardFinishButton, true);
        if (finish)
            ::SetFocus(finish);
    } else {
        EnableFrameButton(kWizardCancelButton, true);
        SetFrameButtonText(kWizardNextButton, kNextText);
        // If Back was not the default on entry, Next is taken to have been.
        HWND owner = m_backWasDefault ? back : next;
        SetDefaultStyle(owner, true);
        SetDefaultStyle(finish, false);
        if (frame)
            SendMessageA(frame, DM_SETDEFID,
                         m_backWasDefault ? kWizardBackButton : kWizardNextButton, 0);
        // Comes after the default has moved on, so that Enter is not left pointing at a disabled
        // button.
        EnableFrameButton(kWizardFinishButton, false);
    }
    CWizardPage::ShowPage(show);
}

// ----- Find Music

CFindMusicPage::CFindMusicPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_FIND_MUSIC, title, manager)
{}

HRESULT STDMETHODCALLTYPE CFindMusicPage::OnCreatePage()
{
    for (HRESULT result :
         {AttachControl(m_yes, IDC_WIZ_FIND_YES), AttachControl(m_no, IDC_WIZ_FIND_NO)}) {
        if (FAILED(result))
            return result;
    }
    ObserveClicks(m_yes.get());
    ObserveClicks(m_no.get());
    // No search is the starting choice, so Next keeps its plain caption at first.
    m_no->SetCheck(true);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFindMusicPage::OnDestroyPage()
{
    m_yes.reset();
    m_no.reset();
    return S_OK;
}

// Reads the box itself, for a return to the page when no click tells the choice. HandleEvent goes
// by the clicked id instead.
void CFindMusicPage::UpdateNextText()
{
    const bool yes = m_yes && m_yes->GetCheck();
    SetFrameButtonText(kWizardNextButton, yes ? kFindMusicText : kNextText);
}

void STDMETHODCALLTYPE CFindMusicPage::ShowPage(BOOL show)
{
    if (show) {
        UpdateNextText();
        EnableFrameButton(kWizardFinishButton, true);
    } else {
        SetFrameButtonText(kWizardNextButton, kNextText);
        EnableFrameButton(kWizardFinishButton, false);
    }
    CWizardPage::ShowPage(show);
}

bool CFindMusicPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify || event.GetCode() != kNotifyClicked)
        return false;
    const UINT id = event.GetControlId();
    if (id != IDC_WIZ_FIND_YES && id != IDC_WIZ_FIND_NO)
        return false;
    SetFrameButtonText(kWizardNextButton, id == IDC_WIZ_FIND_YES ? kFindMusicText : kNextText);
    return true;
}

BOOL STDMETHODCALLTYPE CFindMusicPage::OnWizardNext()
{
    CScanState& state = GetScanState();
    // One field carries both answers: kScanWanted for Yes, otherwise the index of the page now
    // active. A No without a manager leaves the earlier value in place.
    if (m_yes && m_yes->GetCheck())
        state.choice = kScanWanted;
    else if (GetManager())
        state.choice = static_cast<DWORD>(GetManager()->GetActivePageIndex());
    return TRUE;
}

// ----- AutoStart

CAutoStartPage::CAutoStartPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_AUTOSTART, title, manager)
{}

HRESULT STDMETHODCALLTYPE CAutoStartPage::OnCreatePage()
{
    const HRESULT result = AttachControl(m_autoStart, IDC_WIZ_AUTOSTART);
    if (FAILED(result))
        return result;
    DWORD autoRecord = kAutoRecordDefault;
    CApp::GetUserPrefDWORD(kPrefAutoRecord, kAutoRecordDefault, &autoRecord);
    // Only a stored 1 ticks the box. A stored 2 shows it unticked, and OnWizardNext then writes 0
    // unless the user ticks it.
    m_autoStart->SetCheck(autoRecord == 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAutoStartPage::OnDestroyPage()
{
    m_autoStart.reset();
    return S_OK;
}

BOOL STDMETHODCALLTYPE CAutoStartPage::OnWizardNext()
{
    // The preference is written even if the box was not touched, so passing the page with Next
    // stores the offered default.
    if (m_autoStart)
        CApp::SetUserPrefDWORD(kPrefAutoRecord, m_autoStart->GetCheck() ? 1 : 0);
    return TRUE;
}

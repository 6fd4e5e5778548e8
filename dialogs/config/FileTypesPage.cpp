/*
 * Lets the user decide whether the program plays the music file types, and carries the decision
 * out through the client service. Clicks arrive in HandleEvent, which claims the types at once
 * when one of the two boxes is ticked. OnWizardFinish then stores the preference and claims or
 * releases according to the final ticks. CApp::CreateUpdateWizardPage makes the page only when the
 * service is there and ready.
 */
#include "dialogs/config/FileTypesPage.h"

#include "app/App.h"
#include "app/HurlContextAction.h"
#include "common/Unknown.h"
#include "dialogs/wizard/WizardManager.h"
#include "kits/toolkit/VLGui.h"
#include "mainwnd/DrawHelpers.h"
#include "resources/dialogs/PrefsIds.h"
#include "resources/dialogs/WizardIds.h"
#include "sdk/ClientService.h"

#include <new>

namespace {

constexpr char kPrefAlwaysDefaultPlayer[] = "AlwaysDefaultPlayer";
constexpr int kTellMeMoreSite = 604;
constexpr int kConfirmContinue = 1;
constexpr int kConfirmCancel = 2;
constexpr int kPromptChars = 512;

// "Co&ntinue" or "&Cancel" of the confirmation, captioned with the page title.
INT_PTR CALLBACK ConfirmDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterWindow(window, nullptr);
        if (lParam)
            SetWindowTextA(window, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_WIZ_CONFIRM_CONTINUE) {
            EndDialog(window, kConfirmContinue);
            return TRUE;
        }
        // Escape also arrives as IDCANCEL, so leaving the dialog without an answer counts as a
        // cancel.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, kConfirmCancel);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

CFileTypesPage::CFileTypesPage(UINT dialogId, const char* title, CWizardManager* manager,
                               IClientService* service)
    : CWizardPage(dialogId, title, manager), m_service(service)
{
    // The creator may drop its own reference as soon as the page is made, as
    // CreateUpdateWizardPage does, so the page takes one here and the destructor gives it back.
    if (m_service)
        m_service->AddRef();
}

CFileTypesPage::~CFileTypesPage()
{
    if (m_service)
        m_service->Release();
}

HRESULT STDMETHODCALLTYPE CFileTypesPage::OnCreatePage()
{
    // The list is built before the loop starts, so all four attachments are tried even if the
    // first one fails; the first failing result is then returned.
    for (HRESULT result :
         {AttachControl(m_defaultPlayer, IDC_WIZ_DEFAULT_PLAYER),
          AttachControl(m_reclaim, IDC_WIZ_RECLAIM), AttachControl(m_advanced, IDC_WIZ_ADVANCED),
          AttachControl(m_tellMeMore, IDC_WIZ_TELL_ME_MORE)}) {
        if (FAILED(result))
            return result;
    }
    for (CVLWindow* control :
         {static_cast<CVLWindow*>(m_defaultPlayer.get()), static_cast<CVLWindow*>(m_reclaim.get()),
          static_cast<CVLWindow*>(m_advanced.get()), static_cast<CVLWindow*>(m_tellMeMore.get())})
        ObserveClicks(control);
    if (GetFrameWindow())
        SetWindowTextA(GetFrameWindow(), GetPageTitle());
    // Both boxes start ticked whatever the service holds at the moment. Nothing is claimed here;
    // that waits for a click or for the wizard's finish.
    m_defaultPlayer->SetCheck(true);
    m_reclaim->SetCheck(true);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CFileTypesPage::OnDestroyPage()
{
    m_defaultPlayer.reset();
    m_reclaim.reset();
    m_advanced.reset();
    m_tellMeMore.reset();
    return S_OK;
}

bool CFileTypesPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify || event.GetCode() != kNotifyClicked)
        return false;
    switch (event.GetControlId()) {
    case IDC_WIZ_TELL_ME_MORE:
        OpenSitesURL(kTellMeMoreSite);
        return true;
    case IDC_WIZ_DEFAULT_PLAYER:
        OnDefaultPlayerClicked();
        return true;
    case IDC_WIZ_ADVANCED:
        OnAdvancedClicked();
        return true;
    case IDC_WIZ_RECLAIM:
        // Only ticking acts at once. Unticking takes effect in OnWizardFinish, which reads the box
        // again.
        if (m_reclaim && m_reclaim->GetCheck() && m_service)
            m_service->ClaimFileTypes();
        return true;
    default:
        return false;
    }
}

// Keeps the other two controls in step with the default player box. Ticking it enables both and
// ticks reclaim. Unticking it asks for confirmation if the service holds file types; otherwise
// only the Advanced button is disabled.
void CFileTypesPage::OnDefaultPlayerClicked()
{
    if (!m_defaultPlayer || !m_reclaim || !m_advanced)
        return;
    if (m_defaultPlayer->GetCheck()) {
        m_advanced->Enable(true);
        m_reclaim->SetCheck(true);
        m_reclaim->Enable(true);
        if (m_service)
            m_service->ClaimFileTypes();
        return;
    }
    if (m_service && m_service->HoldsFileTypes()) {
        const INT_PTR answer = DialogBoxParamA(
            VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_WIZ_FILE_TYPES_CONFIRM), GetWindowHandle(),
            ConfirmDialogProc, reinterpret_cast<LPARAM>(GetPageTitle()));
        if (answer == kConfirmContinue) {
            m_advanced->Enable(false);
            m_reclaim->SetCheck(false);
            m_reclaim->Enable(false);
        } else {
            // Any other result, including the -1 of a dialog that could not be opened, puts the
            // tick back and leaves the other controls as they were.
            m_defaultPlayer->SetCheck(true);
        }
        return;
    }
    m_advanced->Enable(false);
}

void CFileTypesPage::OnAdvancedClicked()
{
    if (!m_service)
        return;
    char prompt[kPromptChars] = {};
    LoadStringA(VLGuiGetInstance(), IDS_UPGRADE_ASSOCIATIONS_PROMPT, prompt, sizeof prompt);
    m_service->ChooseFileTypes(GetWindowHandle(), GetPageTitle(), prompt, FALSE);
    // With no type chosen there is nothing to reclaim, so that box is cleared.
    if (!m_service->HasChosenFileTypes() && m_reclaim)
        m_reclaim->SetCheck(false);
}

BOOL STDMETHODCALLTYPE CFileTypesPage::OnWizardFinish()
{
    const bool reclaim = m_reclaim && m_reclaim->GetCheck();
    CApp::SetPrefSubkeyString(kPrefAlwaysDefaultPlayer, reclaim ? "1" : "0");
    if (m_service) {
        if (reclaim)
            m_service->ClaimFileTypes();
        // The release runs after the claim, so an unticked default player box has the last word.
        if (m_defaultPlayer && !m_defaultPlayer->GetCheck())
            m_service->ReleaseFileTypes();
        m_service->Finish(FALSE);
    }
    return TRUE;
}

bool CApp::CreateUpdateWizardPage(UINT dialogId, const char* title, CWizardManager* manager,
                                  CWizardPage** page)
{
    if (!page)
        return false;
    *page = nullptr;
    IClientService* rawService = nullptr;
    if (!GetUpdateService(&rawService) || !rawService)
        return false;
    ComPtr<IClientService> service(rawService);
    if (!service->IsAvailable(kServiceReady))
        return false;
    auto* made = new (std::nothrow) CFileTypesPage(dialogId, title, manager, service.get());
    if (!made)
        return false;
    // The caller receives the page with this reference and has to release it. On the failures
    // above, *page is left null.
    made->AddRef();
    *page = made;
    return true;
}

/*
 * Lets the user pick the folder for recorded music and shows how much room there is. The app's
 * current path fills the edit field, and the field's text goes back to the app when the wizard
 * leaves the page or a folder is browsed to. RefreshEstimates works both figures out from the
 * field's text, so code that changes the text has to call it afterwards.
 */
#include "dialogs/config/MusicFolderPage.h"

#include "app/App.h"
#include "dialogs/prefs/FolderCheck.h"
#include "dialogs/prefs/QualityLevels.h"
#include "dialogs/wizard/WizardManager.h"
#include "engine/encode/Encoder.h"
#include "resources/dialogs/WizardIds.h"

#include <cstdio>

namespace {

constexpr char kBrowseTitle[] = "Select Folder";
constexpr char kFreeFormat[] = "%d MB";
constexpr char kEstimateFormat[] = "(About %d CDs at the current Quality Level)";

// Megabytes per CD of the loaded encoder's current flavour.
DWORD CurrentMegabytesPerCd()
{
    // Nothing is loaded through this object, so it reports on an encoder that is loaded already.
    // With none loaded, or without codec information, the result is 0.
    CEncoder encoder;
    EACodecInfo info = {};
    if (!encoder.IsLoaded() ||
        FAILED(encoder.GetCodecInfo(encoder.GetCodecID(), encoder.GetFlavor(), &info)))
        return 0;
    return MegabytesPerCd(static_cast<DWORD>(info.bitsPerSecond),
                          static_cast<DWORD>(info.channels));
}

std::string WithBackslash(std::string folder)
{
    // "D:\Music" becomes "D:\Music\" and "D:\" stays as it is. An empty folder stays empty, since
    // a lone backslash would mean the root of the current drive.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

std::string FreeSpaceText(DWORD freeMB)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, kFreeFormat, static_cast<int>(freeMB));
    return text;
}

std::string CdEstimateText(DWORD freeMB, DWORD megabytesPerCd)
{
    // The fixed words and the longest possible int come to 52 characters, so the text is not cut
    // short.
    char text[96] = {};
    std::snprintf(text, sizeof text, kEstimateFormat,
                  static_cast<int>(CdsThatFit(freeMB, megabytesPerCd)));
    return text;
}

CMusicFolderPage::CMusicFolderPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_WIZ_MUSIC_FOLDER, title, manager)
{}

HRESULT STDMETHODCALLTYPE CMusicFolderPage::OnCreatePage()
{
    for (HRESULT result : {AttachControl(m_folder, IDC_WIZ_FOLDER_EDIT),
                           AttachControl(m_browse, IDC_WIZ_FOLDER_BROWSE),
                           AttachControl(m_free, IDC_WIZ_FOLDER_FREE),
                           AttachControl(m_estimate, IDC_WIZ_FOLDER_ESTIMATE)}) {
        if (FAILED(result))
            return result;
    }
    ObserveClicks(m_browse.get());
    // Leaves room for the terminator in a MAX_PATH buffer.
    m_folder->SetLimit(MAX_PATH - 1);
    char folder[MAX_PATH] = {};
    if (g_app)
        g_app->GetDestAudioPath(folder, sizeof folder);
    m_folder->SetText(folder);
    RefreshEstimates();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CMusicFolderPage::OnDestroyPage()
{
    m_folder.reset();
    m_browse.reset();
    m_free.reset();
    m_estimate.reset();
    return S_OK;
}

void CMusicFolderPage::RefreshEstimates()
{
    if (!m_folder || !g_app)
        return;
    const std::string folder = m_folder->GetText();
    const DWORD freeMB = g_app->GetFreeDiskSpaceMB(folder.c_str());
    m_free->SetText(FreeSpaceText(freeMB).c_str());
    m_estimate->SetText(CdEstimateText(freeMB, CurrentMegabytesPerCd()).c_str());
}

void STDMETHODCALLTYPE CMusicFolderPage::ShowPage(BOOL show)
{
    // Finish is available while this page is shown and is disabled again when it is hidden.
    EnableFrameButton(kWizardFinishButton, show != FALSE);
    if (show)
        RefreshEstimates();
    CWizardPage::ShowPage(show);
}

void CMusicFolderPage::Browse()
{
    if (!m_folder || !g_app)
        return;
    const std::string current = m_folder->GetText();
    char chosen[MAX_PATH] = {};
    if (!g_app->BrowseForFolder(GetWindowHandle(), kBrowseTitle, chosen, current.c_str()))
        return;
    // An existing directory is taken as it is; for another path ValidateDestinationDirectory
    // decides. A refusal leaves both the field and the stored path unchanged.
    if (!CApp::IsDirectory(chosen) &&
        !ValidateDestinationDirectory(chosen, GetWindowHandle(), false))
        return;
    g_app->SetDestAudioPath(chosen);
    m_folder->SetText(chosen);
    RefreshEstimates();
}

bool CMusicFolderPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventNotify && event.GetCode() == kNotifyClicked &&
        event.GetControlId() == IDC_WIZ_FOLDER_BROWSE) {
        Browse();
        return true;
    }
    return false;
}

// Back and Finish run this too, so a refused folder answers FALSE in each direction. An accepted
// one becomes both the destination for recordings and the download directory.
BOOL STDMETHODCALLTYPE CMusicFolderPage::OnWizardNext()
{
    if (!m_folder || !g_app)
        return TRUE;
    const std::string folder = WithBackslash(m_folder->GetText());
    if (!CApp::IsDirectory(folder.c_str()) &&
        !ValidateDestinationDirectory(folder.c_str(), GetWindowHandle(), false))
        return FALSE;
    g_app->SetDestAudioPath(folder.c_str());
    g_app->SetDownloadDir(folder.c_str());
    return TRUE;
}

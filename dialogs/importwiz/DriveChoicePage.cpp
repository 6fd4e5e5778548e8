/*
 * Lets the user pick one fixed drive or all of them, scans there for music and imports what turns
 * up. Creating the page fills the drive list. Going on stores the selection in the shared scan
 * state, runs the modal scan dialog and then passes the found paths one by one to the import
 * context. The paths that were imported stay in the scan state, where the results page counts and
 * lists them. When the scan was declined, the page sends the user on to its neighbour instead.
 */
#include "dialogs/importwiz/DriveChoicePage.h"

#include "dialogs/importwiz/MusicScanDialog.h"
#include "dialogs/importwiz/ScanState.h"
#include "dialogs/wizard/WizardManager.h"
#include "library/import/ImportContext.h"
#include "resources/dialogs/WizardIds.h"

#include <cstring>

namespace {

constexpr char kStartSearchText[] = "&Start Search >";
constexpr char kNextText[] = "&Next >";
constexpr DWORD kDriveListSize = MAX_PATH;

} // namespace

CDriveChoicePage::CDriveChoicePage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_SCAN_DRIVE_CHOICE, title, manager)
{}

HRESULT STDMETHODCALLTYPE CDriveChoicePage::OnCreatePage()
{
    // The list in braces is evaluated in full before the loop starts, so a failure of one control
    // does not keep the later ones from being attached.
    for (HRESULT result :
         {AttachControl(m_lookIn, IDC_SCAN_LOOK_IN), AttachControl(m_drives, IDC_SCAN_DRIVES),
          AttachControl(m_kinds, IDC_SCAN_KINDS)}) {
        if (FAILED(result))
            return result;
    }
    FillDrives();
    // Opening a wizard of its own, the page is there to scan. It asks for its
    // own place: a Find Music page at the front of the configuration wizard
    // is still the active page while this one is made, and its choice stands.
    if (GetManager() && GetManager()->GetPageNumber(this) == 0)
        GetScanState().choice = kScanWanted;
    return S_OK;
}

void CDriveChoicePage::FillDrives()
{
    m_drives->ResetContent();
    m_drives->AddString(kAllDrivesText);
    char roots[kDriveListSize] = {};
    const DWORD length = GetLogicalDriveStringsA(sizeof roots, roots);
    // Zero means that the call failed, and a length of the buffer's size or more that the roots
    // did not fit; the entry for all drives then stands alone. The roots follow one another, each
    // with its own null, and an empty one ends them.
    if (length > 0 && length < sizeof roots) {
        for (const char* root = roots; *root; root += std::strlen(root) + 1) {
            if (GetDriveTypeA(root) != DRIVE_FIXED)
                continue;
            std::string name(root);
            // "C:\" is listed as "C:"; OnWizardNext puts the backslash back.
            if (!name.empty() && name.back() == '\\')
                name.pop_back();
            m_drives->AddString(name.c_str());
        }
    }
    m_drives->SetCurSel(0);
}

HRESULT STDMETHODCALLTYPE CDriveChoicePage::OnDestroyPage()
{
    m_lookIn.reset();
    m_drives.reset();
    m_kinds.reset();
    return S_OK;
}

void STDMETHODCALLTYPE CDriveChoicePage::ShowPage(BOOL show)
{
    CScanState& state = GetScanState();
    if (!show || state.choice == kScanWanted) {
        SetFrameButtonText(kWizardNextButton, show ? kStartSearchText : kNextText);
        CWizardPage::ShowPage(show);
        return;
    }
    // The user declined the scan: the page passes itself by, in the
    // direction it was reached from.
    CWizardPage::ShowPage(show);
    CWizardManager* manager = GetManager();
    if (!manager)
        return;
    // With choice 0 and this page at index 1, 1 == 0 + 1 means that the user is going forward. On
    // the way back the results page has left 3 in choice: 1 + 2 == 3, so choice returns to 0,
    // ready for another pass forward, and the page steps back.
    const auto index = static_cast<DWORD>(manager->GetActivePageIndex());
    if (index == state.choice + 1) {
        manager->OnNextBtn();
    } else if (index + 2 == state.choice) {
        state.choice = index - 1;
        manager->OnBackBtn();
    }
}

BOOL STDMETHODCALLTYPE CDriveChoicePage::OnWizardNext()
{
    CScanState& state = GetScanState();
    if (state.choice != kScanWanted || !m_drives)
        return TRUE;
    const int selected = m_drives->GetCurSel();
    if (selected < 0)
        return TRUE;
    const std::string text = m_drives->GetItemText(selected);
    // A second pass through the page must not add to the lists of the first.
    state.importedTracks.clear();
    state.importedPlaylists.clear();
    state.allDrives = text == kAllDrivesText;
    std::string root = text;
    if (!state.allDrives)
        root += '\\';
    // For all drives this copies the text of the list entry, which StartScan does not use while
    // allDrives is set.
    lstrcpynA(state.root, root.c_str(), sizeof state.root);
    if (RunMusicScanDialog(GetWindowHandle()) == IDCANCEL) {
        state.ClearFound();
        return FALSE;
    }
    ImportFound();
    return TRUE;
}

void CDriveChoicePage::ImportFound()
{
    CScanState& state = GetScanState();
    const std::vector<std::string> found = state.TakeFound();
    if (found.empty())
        return;
    CImportContext context;
    const bool reported = context.SetReportErrors(false);
    CImportContext::ShowProgress(GetWindowHandle(), static_cast<int>(found.size()));
    CImportContext::ExpectFiles(found);
    for (const std::string& path : found) {
        int track = -1;
        int playlist = -1;
        if (context.ImportFile(path.c_str(), &track, &playlist, false) == -1)
            continue;
        // Both numbers start at -1, so a changed one tells what the file became. A file that sets
        // both counts as a track.
        if (track != -1)
            state.importedTracks.push_back(path);
        else if (playlist != -1)
            state.importedPlaylists.push_back(path);
    }
    CImportContext::HideProgress();
    context.SetReportErrors(reported);
}

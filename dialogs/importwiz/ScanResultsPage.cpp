/*
 * Shows what the scan imported, or passes the user through when the scan was declined. Each time
 * it is shown after a scan, the page turns the two lists of the scan state into texts and
 * visibility flags, and applies these to its controls. A click on a details button sets the flag
 * for tracks or playlists and opens the details dialog. Destroying the page empties both lists.
 */
#include "dialogs/importwiz/ScanResultsPage.h"

#include "dialogs/importwiz/ImportDetailsDialog.h"
#include "dialogs/importwiz/ScanState.h"
#include "dialogs/wizard/WizardManager.h"
#include "resources/dialogs/WizardIds.h"

#include <cstdio>

namespace {

constexpr char kDeclined[] = "You have chosen not to scan for music files.";
constexpr char kFinished[] = "Cantaro has finished scanning for music files.";
constexpr char kTracksFormat[] = "Cantaro imported (%d) tracks.";
constexpr char kNoTracks[] = "Cantaro found no tracks to import.";
constexpr char kPlaylistsFormat[] = "Cantaro imported (%d) playlists.";
constexpr char kNoPlaylists[] = "Cantaro found no playlists to import.";
constexpr char kNothing[] = "Cantaro found no tracks or playlists to import.";

std::string Counted(const char* format, size_t count)
{
    char text[128] = {};
    std::snprintf(text, sizeof text, format, static_cast<int>(count));
    return text;
}

// A control that is not attached is passed over.
void ShowControl(CVLWindow* control, bool show)
{
    if (control)
        control->Show(show ? SW_SHOW : SW_HIDE);
}

} // namespace

// Kept apart from the controls, so the wording depends on the arguments alone. 3 tracks and 0
// playlists give "Cantaro imported (3) tracks." with details, and "Cantaro found no playlists to
// import." without them.
ScanResultTexts MakeScanResultTexts(bool declined, size_t tracks, size_t playlists)
{
    ScanResultTexts texts;
    if (declined) {
        texts.heading = kDeclined;
        return texts;
    }
    texts.heading = kFinished;
    if (tracks == 0 && playlists == 0) {
        // One sentence covers both kinds. It takes the place of the tracks line, and the playlists
        // text stays empty.
        texts.tracks = kNothing;
        return texts;
    }
    texts.trackDetails = tracks != 0;
    texts.tracks = tracks ? Counted(kTracksFormat, tracks) : kNoTracks;
    texts.playlistDetails = playlists != 0;
    texts.playlists = playlists ? Counted(kPlaylistsFormat, playlists) : kNoPlaylists;
    return texts;
}

CScanResultsPage::CScanResultsPage(const char* title, CWizardManager* manager)
    : CWizardPage(IDD_SCAN_RESULTS, title, manager)
{}

HRESULT STDMETHODCALLTYPE CScanResultsPage::OnCreatePage()
{
    for (HRESULT result :
         {AttachControl(m_heading, IDC_SCAN_HEADING), AttachControl(m_tracks, IDC_SCAN_TRACKS),
          AttachControl(m_trackDetails, IDC_SCAN_TRACK_DETAILS),
          AttachControl(m_tracksWhere, IDC_SCAN_TRACKS_WHERE),
          AttachControl(m_playlists, IDC_SCAN_PLAYLISTS),
          AttachControl(m_playlistDetails, IDC_SCAN_PLAYLIST_DETAILS),
          AttachControl(m_playlistsWhere, IDC_SCAN_PLAYLISTS_WHERE)}) {
        if (FAILED(result))
            return result;
    }
    // The buttons exist only after the loop above has found no failure.
    ObserveClicks(m_trackDetails.get());
    ObserveClicks(m_playlistDetails.get());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CScanResultsPage::OnDestroyPage()
{
    m_heading.reset();
    m_tracks.reset();
    m_trackDetails.reset();
    m_tracksWhere.reset();
    m_playlists.reset();
    m_playlistDetails.reset();
    m_playlistsWhere.reset();
    CScanState& state = GetScanState();
    // The lists have to last until here, because the details dialog can be opened for as long as
    // the page exists.
    state.importedTracks.clear();
    state.importedPlaylists.clear();
    return S_OK;
}

void STDMETHODCALLTYPE CScanResultsPage::ShowPage(BOOL show)
{
    CScanState& state = GetScanState();
    if (show && state.choice != kScanWanted) {
        CWizardPage::ShowPage(show);
        CWizardManager* manager = GetManager();
        if (!manager)
            return;
        const auto index = static_cast<DWORD>(manager->GetActivePageIndex());
        // Suppose the scan was declined on page 0 and this page has index 2. Going forward, 2 == 0
        // + 2, so choice becomes 3, the index of the page after this one, and the user is sent on.
        // Coming back from there, 2 + 1 == 3 sends the user back to the drive page, which resets
        // choice to 0.
        if (index == state.choice + 2) {
            // Set before the move, so that the way back is already marked when the next page
            // appears.
            state.choice = index + 1;
            manager->OnNextBtn();
        } else if (index + 1 == state.choice) {
            manager->OnBackBtn();
        }
        return;
    }
    // The controls are attached in OnCreatePage and released in OnDestroyPage; outside that span
    // there is nothing to fill.
    if (m_heading)
        ShowResults();
    CWizardPage::ShowPage(show);
}

void CScanResultsPage::ShowResults()
{
    CScanState& state = GetScanState();
    // Everything below the heading is hidden first, because a line without a text is skipped
    // further down and would otherwise keep what an earlier scan showed.
    for (CVLWindow* control :
         {static_cast<CVLWindow*>(m_tracks.get()), static_cast<CVLWindow*>(m_trackDetails.get()),
          static_cast<CVLWindow*>(m_tracksWhere.get()), static_cast<CVLWindow*>(m_playlists.get()),
          static_cast<CVLWindow*>(m_playlistDetails.get()),
          static_cast<CVLWindow*>(m_playlistsWhere.get())})
        ShowControl(control, false);
    const ScanResultTexts texts = MakeScanResultTexts(
        state.choice != kScanWanted, state.importedTracks.size(), state.importedPlaylists.size());
    m_heading->SetText(texts.heading.c_str());
    if (!texts.tracks.empty()) {
        m_tracks->SetText(texts.tracks.c_str());
        ShowControl(m_tracks.get(), true);
    }
    ShowControl(m_trackDetails.get(), texts.trackDetails);
    // The hint goes with the details button: both appear only if at least one track was imported.
    ShowControl(m_tracksWhere.get(), texts.trackDetails);
    if (!texts.playlists.empty()) {
        m_playlists->SetText(texts.playlists.c_str());
        ShowControl(m_playlists.get(), true);
    }
    ShowControl(m_playlistDetails.get(), texts.playlistDetails);
    ShowControl(m_playlistsWhere.get(), texts.playlistDetails);
}

bool CScanResultsPage::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() != kEventNotify || event.GetCode() != kNotifyClicked)
        return false;
    const UINT id = event.GetControlId();
    if (id != IDC_SCAN_TRACK_DETAILS && id != IDC_SCAN_PLAYLIST_DETAILS)
        return false;
    // The flag must be set before the dialog runs, as the dialog chooses its list by it.
    GetScanState().showTracks = id == IDC_SCAN_TRACK_DETAILS;
    RunImportDetailsDialog(GetWindowHandle());
    return true;
}

// The scan results page of the music scan (dialog 190): how many tracks and
// playlists the scan imported, with their lists one click away.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Text.h"

#include <string>

class CScanResultsPage : public CWizardPage
{
public:
    CScanResultsPage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    void ShowResults();

    std::unique_ptr<CVLText> m_heading;
    std::unique_ptr<CVLText> m_tracks;
    std::unique_ptr<CVLButton> m_trackDetails;
    std::unique_ptr<CVLText> m_tracksWhere;
    std::unique_ptr<CVLText> m_playlists;
    std::unique_ptr<CVLButton> m_playlistDetails;
    std::unique_ptr<CVLText> m_playlistsWhere;
};

// The texts of the page for t tracks and p playlists; declined: the user
// chose not to scan.
struct ScanResultTexts
{
    std::string heading;
    std::string tracks;
    std::string playlists; // empty: the playlist line stays hidden
    bool trackDetails = false;
    bool playlistDetails = false;
};
ScanResultTexts MakeScanResultTexts(bool declined, size_t tracks, size_t playlists);

// CApp::Shutdown: what ends after the message loop and before the
// application object goes. The main frame's close sequence has already shut
// the library and the frame's worker thread down.
#include "app/App.h"

#include "app/StartupParts.h"
#include "engine/core/Engine.h"
#include "engine/drivetest/DriveTest.h"
#include "mainwnd/MainFrame.h"
#include "pages/search/MusicSearchPage.h"

void CApp::Shutdown(HINSTANCE)
{
    if (m_startup)
        m_startup->driveTest.reset();
    // The Music Search page's own player goes with the playback DLL's handles.
    if (CMainFrame* frame = GetMainFrame()) {
        if (auto* search = dynamic_cast<CMusicSearchPage*>(frame->GetPage(CPage::kSearchPage)))
            search->ReleasePlayer();
    }
    // The player object lives in the playback DLL: it goes before the DLL can.
    SetPlayerObject(nullptr);
    GetEngine()->ReleasePlaybackSDK();
    ReleaseUpdateEngine();
    UnloadClientService();
}

/*
 * Carries out what the import code asks of the rest of the program by forwarding to the engine,
 * the library database and the main frame. The object registers itself as the import host when
 * built and withdraws when destroyed. The frame and the application are looked up at each call and
 * not kept, so requests that come before the frame exists do nothing or return a neutral value.
 */
#include "app/AppImportHost.h"

#include "app/App.h"

#include <windows.h>
#include <shellapi.h>

#include "app/BringToFront.h"
#include "dialogs/import/ImportProgressDialog.h"
#include "engine/core/Engine.h"
#include "engine/play/PlaybackSDK.h"
#include "library/db/MusicDatabase.h"
#include "mainwnd/MainFrame.h"
#include "pages/Page.h"

namespace {

constexpr int kLibraryPage = 1;

CMainFrame* Frame()
{
    return g_app ? g_app->GetMainFrame() : nullptr;
}

} // namespace

CAppImportHost::CAppImportHost(ILibraryHost* libraryHost) : m_libraryHost(libraryHost)
{
    SetImportHost(this);
}

CAppImportHost::~CAppImportHost()
{
    // Another host may have been set in the meantime; that one is left in place.
    if (&::GetImportHost() == this)
        SetImportHost(nullptr);
}

// Gives null while the library is closed, so callers have to test the result before using it.
CMusicDatabase* CAppImportHost::GetDatabase()
{
    CMusicDatabase* database = CApp::GetDatabase();
    return database->IsOpen() ? database : nullptr;
}

HRESULT CAppImportHost::ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail)
{
    CPlaybackSDK playback;
    return playback.ReadMediaInfo(info, path, detail);
}

// The path is not used: the repair is the same download whichever file failed.
bool CAppImportHost::RepairPlaybackComponent(const char*)
{
    return DownloadMissingComponent();
}

bool CAppImportHost::IsPlaying()
{
    return (GetPlayerState() & kPlayerStatePlayingBit) != 0;
}

DWORD CAppImportHost::GetPlayerState()
{
    CMainFrame* frame = Frame();
    // Without a frame the state is 0, so IsPlaying then answers false.
    return frame ? frame->GetPlayerState() : 0;
}

// The engine is stopped even when there is no frame. The frame's state then loses the playing and
// listening bits and keeps its others.
void CAppImportHost::StopPlayback()
{
    CApp::GetEngine()->StopPlayback();
    if (CMainFrame* frame = Frame())
        frame->SetPlayerState(
            frame->GetPlayerState() & ~(kPlayerStatePlayingBit | kPlayerStateListeningBit), true);
}

HWND CAppImportHost::GetMainWindow()
{
    return g_app ? g_app->GetMainWindowHandle() : nullptr;
}

void CAppImportHost::EnableMainWindow(bool enable)
{
    if (HWND window = GetMainWindow())
        EnableWindow(window, enable);
}

void CAppImportHost::BringMainWindowToFront()
{
    if (HWND window = GetMainWindow())
        BringWindowToFront(window, true);
}

void CAppImportHost::PlayTrackInLibrary(int trackId)
{
    CMainFrame* frame = Frame();
    if (!frame)
        return;
    // Gives the row of the track; a negative value means there is no row to select. The selection
    // comes before PlayLibraryPage so that it is already in place when playing starts.
    const int row = frame->SelectLibraryNode(trackId);
    if (row >= 0)
        frame->SelectLibraryRow(row);
    frame->PlayLibraryPage();
}

void CAppImportHost::SelectTrackInLibrary(int trackId)
{
    if (CMainFrame* frame = Frame())
        frame->SelectLibraryNode(trackId);
}

void CAppImportHost::RefreshLibraryPage()
{
    if (CPage* page = g_app ? g_app->GetPage(kLibraryPage) : nullptr)
        page->Refresh();
}

void CAppImportHost::OpenURL(const char* url)
{
    if (g_app)
        g_app->OpenURL(url);
}

bool CAppImportHost::IsClosing()
{
    // Either sign is enough: a close the user has asked for, or an application already closing.
    // The look-up client's abort check uses the same pair.
    return CMainFrame::IsCloseRequested() || CApp::IsClosing();
}

IDownloadManager* CAppImportHost::GetDownloadManager()
{
    return g_app ? g_app->GetDownloadManager() : nullptr;
}

bool CAppImportHost::DownloadMissingComponent()
{
    return g_app && g_app->DownloadMissingComponent(GetMainWindow());
}

IImportProgress* CAppImportHost::GetProgressWindow()
{
    // The dialog is only lent; the caller must not delete it.
    return &GetImportProgressDialog();
}

// The commands of the menus, the accelerators and the pages. Each is a short
// function of the table below; a command that names the current page does
// nothing without one.
#include "mainwnd/MainFrame.h"

#include "pages/Page.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/HurlContextAction.h"
#include "library/db/MusicDatabase.h"
#include "resources/mainwnd/MainWndIds.h"
#include "sdk/UpdateEngine.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr char kPrefPlayWhenRecording[] = "PlayWhenRecording";
constexpr char kPrefTopmost[] = "Topmost";
constexpr char kPrefDebug[] = "ZundoDebug";

// The help menu's pages on the sites service.
constexpr int kSiteTutorial = 603;
constexpr int kSiteQuestions = 604;
constexpr int kSiteKnowledgeBase = 605;
constexpr int kSiteSupport = 606;
constexpr int kSiteExtraPage = 607;

// The made-up CD of the debugging command.
constexpr int kMadeUpLetters = 5;
constexpr int kMadeUpTracks = 10;
constexpr char kMadeUpGenre[] = "Bogus";
constexpr int kTrackCdField = 1;
constexpr int kTrackNumberField = 2;
constexpr int kTrackTitleField = 3;
constexpr int kTrackAlbumField = 4;
constexpr int kTrackArtistField = 5;
constexpr int kTrackGenreField = 6;
constexpr int kTrackPendingField = 16;

constexpr BOOL kUserAskedForUpgrade = TRUE;
// UIPrefs bit 1: playing while recording is allowed.
constexpr DWORD kUiPlayWhileRecording = 0x02;

struct Command
{
    UINT id;
    void (*run)(CMainFrame& frame);
};

template <void (CPage::*Operation)()> void OnCurrentPage(CMainFrame& frame)
{
    if (CPage* page = frame.GetCurrentPage())
        (page->*Operation)();
}

template <int Index> void SelectNavItem(CMainFrame& frame)
{
    frame.SelectPage(Index);
}

template <int Site> void OpenHelpSite(CMainFrame&)
{
    OpenSitesURL(Site);
}

void Exit(CMainFrame& frame)
{
    frame.PostMsg(WM_CLOSE);
}

void PlayCurrentPage(CMainFrame& frame)
{
    if (CPage* page = frame.GetCurrentPage())
        page->Play(true);
}

void Record(CMainFrame& frame)
{
    if (CPage* cd = frame.GetPage(CPage::kCDPage))
        cd->OnRecordCommand(0);
}

void EjectEverywhere(CMainFrame& frame)
{
    for (int i = 0; i < frame.GetPageCount(); ++i)
        frame.GetPage(i)->Eject();
}

void ToggleCompact(CMainFrame& frame)
{
    frame.SetCompactMode(!frame.IsCompactMode(), true);
}

void ToggleTopmost(CMainFrame& frame)
{
    HWND window = frame.GetWindowHandle();
    const bool topmost = !(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
    CApp::SetUserPrefDWORD(kPrefTopmost, topmost ? 1 : 0);
    frame.GetMainMenu().Check(ID_VIEW_TOPMOST, topmost);
}

void TogglePlayWhenRecording(CMainFrame&)
{
    DWORD on = 1;
    CApp::GetUserPrefDWORD(kPrefPlayWhenRecording, 1, &on);
    CApp::SetUserPrefDWORD(kPrefPlayWhenRecording, on ? 0 : 1);
}

void ShowHelpContents(CMainFrame&)
{
    if (g_app)
        g_app->ShowHelp(0);
}

void CheckForUpgrade(CMainFrame& frame)
{
    if (!g_app)
        return;
    ComPtr<IUpdateEngine> engine(g_app->GetUpdateEngine());
    if (!engine)
        return;
    // Whatever plays stops first, and the window is whole before the check's messages.
    frame.SendMsg(WM_COMMAND, MAKEWPARAM(ID_PLAY_STOP, 0), 0);
    frame.Repaint();
    engine->CheckForUpgrade(kUserAskedForUpgrade);
}

void RunCdInfoSettings(CMainFrame&)
{
    if (g_app)
        g_app->RunCdInfoEngineCommand();
}

void AddMadeUpCD(CMainFrame& frame)
{
    DWORD debug = 0;
    CApp::GetUserPrefDWORD(kPrefDebug, 0, &debug);
    if (!debug)
        return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    char letters[kMadeUpLetters + 1] = {};
    for (int i = 0; i < kMadeUpLetters; ++i)
        letters[i] = static_cast<char>('a' + std::rand() % 26);
    CMusicDatabase& database = frame.GetDatabase();
    const int cd = database.AddCD(letters);
    if (cd < 0)
        return;
    database.SetCDField(CD_ARTIST, cd, letters);
    database.SetCDField(CD_GENRE, cd, letters);
    database.SetCDField(CD_TITLE, cd, letters);
    database.SetCDField(CD_CDDBPNDG, cd, "0");
    char number[16] = {};
    char cdText[16] = {};
    std::snprintf(cdText, sizeof cdText, "%d", cd);
    for (int track = 0; track < kMadeUpTracks; ++track) {
        const int id = database.AddTrack();
        if (id < 0)
            break;
        char title[64] = {};
        std::snprintf(title, sizeof title, "%s - Track %d", letters, track);
        std::snprintf(number, sizeof number, "%d", track);
        database.BeginTrackUpdate();
        database.SetTrackField(kTrackCdField, id, cdText);
        database.SetTrackField(kTrackNumberField, id, number);
        database.SetTrackField(kTrackTitleField, id, title);
        database.SetTrackField(kTrackAlbumField, id, letters);
        database.SetTrackField(kTrackArtistField, id, letters);
        database.SetTrackField(kTrackGenreField, id, kMadeUpGenre);
        database.SetTrackField(kTrackPendingField, id, "0");
        database.EndTrackUpdate();
    }
}

void ShowPreferences(CMainFrame& frame)
{
    if (!g_app)
        return;
    g_app->ShowPreferences(frame.GetWindowHandle());
    if (CPage* page = frame.GetCurrentPage())
        page->SetPlayerState(page->GetPlayerState(), true);
}

void ShowAbout(CMainFrame& frame)
{
    if (g_app)
        g_app->ShowAboutDialog(frame.GetWindowHandle());
}

void ShowRecordingOptions(CMainFrame& frame)
{
    if (!g_app)
        return;
    g_app->ShowRecordingOptionsDialog(frame.GetWindowHandle());
    // Listening while recording is offered only where the preferences allow it.
    const DWORD state = frame.GetPlayerState();
    frame.SetPlayerState((g_app->GetUIPrefs() & kUiPlayWhileRecording)
                             ? (state & ~kPlayerListenDisabled)
                             : (state | kPlayerListenDisabled),
                         true);
}

template <int (CApp::*Show)(HWND)> void ShowSetupDialog(CMainFrame& frame)
{
    if (g_app)
        (g_app->*Show)(frame.GetWindowHandle());
}

void ImportChosenFiles(CMainFrame&)
{
    if (g_app)
        g_app->ImportMusicFiles(false, false);
}

void RerunWizard(CMainFrame&)
{
    if (g_app)
        g_app->RerunConfigurationWizard();
}

void SearchDiskForMusic(CMainFrame&)
{
    if (g_app)
        g_app->RunImportWizard();
}

void ImportDiscRelay(CMainFrame& frame)
{
    if (g_app)
        g_app->RunDiscRelayImport(frame.GetWindowHandle());
}

void OpenVolume(CMainFrame& frame)
{
    if (CPage* page = frame.GetCurrentPage())
        page->OpenVolumeControl();
}

constexpr Command kCommands[] = {
    {ID_FILE_EXIT, &Exit},
    {ID_GET_CD_INFO, [](CMainFrame& frame) { frame.GetCDInfo(); }},
    {ID_VIEW_COMPACT, &ToggleCompact},
    {ID_VIEW_CD, &SelectNavItem<CPage::kCDPage>},
    {ID_VIEW_LIBRARY, &SelectNavItem<CPage::kLibraryPage>},
    {ID_VIEW_GET_MUSIC, &SelectNavItem<CPage::kSearchPage>},
    {ID_VIEW_REFRESH, &OnCurrentPage<&CPage::Refresh>},
    {ID_VIEW_TOPMOST, &ToggleTopmost},
    {ID_PLAY_RECORD, &Record},
    {ID_PLAY_PLAY, &PlayCurrentPage},
    {ID_PLAY_PAUSE, &OnCurrentPage<&CPage::Pause>},
    {ID_PLAY_STOP, &OnCurrentPage<&CPage::Stop>},
    {ID_PLAY_PREVIOUS, &OnCurrentPage<&CPage::PreviousTrack>},
    {ID_PLAY_NEXT, &OnCurrentPage<&CPage::NextTrack>},
    {ID_PLAY_CONTINUOUS, [](CMainFrame& frame) { frame.ToggleContinuous(); }},
    {ID_PLAY_SHUFFLE, [](CMainFrame& frame) { frame.ToggleShuffle(); }},
    {ID_VOLUME_POPUP, &OpenVolume},
    {ID_PLAY_EJECT, &EjectEverywhere},
    {ID_PLAY_MUTE, [](CMainFrame& frame) { frame.ToggleMute(); }},
    {ID_PLAY_WHEN_RECORDING, &TogglePlayWhenRecording},
    {ID_HELP_CONTENTS, &ShowHelpContents},
    {ID_HELP_TUTORIAL, &OpenHelpSite<kSiteTutorial>},
    {ID_HELP_QUESTIONS, &OpenHelpSite<kSiteQuestions>},
    {ID_HELP_KNOWLEDGE_BASE, &OpenHelpSite<kSiteKnowledgeBase>},
    {ID_HELP_SUPPORT, &OpenHelpSite<kSiteSupport>},
    {ID_HELP_EXTRA_PAGE, &OpenHelpSite<kSiteExtraPage>},
    {ID_HELP_UPGRADE, &CheckForUpgrade},
    {ID_CDINFO_SETTINGS, &RunCdInfoSettings},
    {ID_DEBUG_FAKE_CD, &AddMadeUpCD},
    {ID_FILE_OPEN, &ImportChosenFiles},
    {ID_OPTIONS_WIZARD, &RerunWizard},
    {ID_OPTIONS_SEARCH_DISK, &SearchDiskForMusic},
    {ID_OPTIONS_IMPORT_DISCRELAY, &ImportDiscRelay},
    {ID_OPTIONS_IMPORT_DISCRELAY_2, &ImportDiscRelay},
    {ID_OPTIONS_PREFERENCES, &ShowPreferences},
    {ID_HELP_ABOUT, &ShowAbout},
    {ID_RECORDING_OPTIONS, &ShowRecordingOptions},
    {ID_ENCODING_OPTIONS, &ShowSetupDialog<&CApp::ShowEncodingOptionsDialog>},
    {ID_FILE_STORAGE_OPTIONS, &ShowSetupDialog<&CApp::ShowFileStorageDialog>},
    {ID_CD_DRIVE_OPTIONS, &ShowSetupDialog<&CApp::ShowCdDriveOptionsDialog>},
};

} // namespace

bool CMainFrame::HasCommand(UINT id)
{
    if ((id >= ID_COLOR_FIRST && id <= ID_COLOR_LAST) ||
        (id >= ID_SITES_FIRST && id <= ID_SITES_LAST))
        return true;
    for (const Command& command : kCommands) {
        if (command.id == id)
            return true;
    }
    return false;
}

bool CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const bool menuCommand = message == WM_COMMAND && lParam == 0;
    // The tray's and another instance's requests that can open a dialog.
    const bool request = message == WM_ACTION_ABOUT || message == WM_ACTION_PREFS ||
                         message == WM_ACTION_UPGRADE || message == WM_ACTION_RECORD;
    if (!menuCommand && !request)
        return CVLFrame::OnWndMsg(message, wParam, lParam, result);
    // A command whose dialog is up holds the window disabled; nothing that
    // reaches the window through that dialog's loop opens a second dialog in
    // it, which both loops would end. A menu command there can only have been
    // posted by another program (a disabled window gets no menu, accelerator
    // or control input) and is dropped; a request of the tray or another
    // instance waits for the dialog, like a command-line play.
    if (m_commandsRunning > 0 && !IsWindowEnabled(GetWindowHandle())) {
        if (request)
            DeferCommand(wParam, lParam, message, GetWindowHandle());
        result = 0;
        return true;
    }
    // The count drops again however the command ends, unless the frame went with it.
    struct Running
    {
        CMainFrame& frame;
        std::weak_ptr<char> alive;
        explicit Running(CMainFrame& f) : frame(f), alive(f.WatchWindow())
        {
            ++frame.m_commandsRunning;
        }
        ~Running()
        {
            if (IsAlive(alive))
                --frame.m_commandsRunning;
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(*this);
    return CVLFrame::OnWndMsg(message, wParam, lParam, result);
}

bool CMainFrame::RunCommand(UINT id)
{
    if (id >= ID_COLOR_FIRST && id <= ID_COLOR_LAST) {
        SetColorScheme(static_cast<int>(id - ID_COLOR_FIRST));
        return true;
    }
    if (id >= ID_SITES_FIRST && id <= ID_SITES_LAST)
        return OpenSite(id);
    for (const Command& command : kCommands) {
        if (command.id == id) {
            command.run(*this);
            return true;
        }
    }
    return false;
}

/*
 * Passes requests from the engine and the library on to CApp, so that neither has to know the
 * application class. Preferences go through static CApp functions and work without an application
 * object. Whatever needs the object or its main window asks App() at the time of the call and
 * copes with null. Install registers the two hosts, and the destructor takes the registrations
 * back before the host members end. Requests to show something in the library are posted to the
 * main window, not carried out here.
 */
#include "app/AppHosts.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "app/TrackNaming.h"
#include "library/db/MusicDatabase.h"

namespace {

constexpr DWORD kTextLength = 1024;
constexpr char kRestoreCaption[] = "Error";
constexpr char kRestoreQuestion[] =
    "Cantaro has detected a problem with the track and playlist information database. Would "
    "you like to restore this information from the last saved database?";
// The same text as the default in AppFolders.cpp. The two have to change together, or tracks named
// through this host would differ from what the settings report.
constexpr char kDefaultTrackNameTemplate[] = "[Artist] - [TrackName]";

HWND MainWindowOf(CApp* app)
{
    return app ? app->GetMainWindowHandle() : nullptr;
}

} // namespace

// Resolved at each call, so a host built without an application finds g_app once that is set. The
// result can still be null.
CApp* CAppEngineHost::App() const
{
    return m_app ? m_app : g_app;
}

CApp* CAppLibraryHost::App() const
{
    return m_app ? m_app : g_app;
}

CAppHosts::~CAppHosts()
{
    // Only takes back its own registration; a host installed later by someone else stays in place.
    if (&GetEngineHost() == &engine)
        SetEngineHost(nullptr);
    // The database is borrowed and has to outlive this object, because it is called here to drop
    // its pointer to the library host.
    if (m_database)
        m_database->SetHost(nullptr);
}

void CAppHosts::Install(CMusicDatabase* database)
{
    SetEngineHost(&engine);
    m_database = database;
    if (database)
        database->SetHost(&library);
}

DWORD CAppEngineHost::GetPrefDWORD(const char* name, DWORD defaultValue)
{
    // Preset, so the caller gets its default even if the read does not write a value.
    DWORD value = defaultValue;
    CApp::GetPrefDWORD(name, defaultValue, &value);
    return value;
}

void CAppEngineHost::SetPrefDWORD(const char* name, DWORD value)
{
    CApp::SetPrefDWORD(name, value);
}

std::string CAppEngineHost::GetPrefString(const char* name, const char* defaultValue)
{
    char text[kTextLength] = {};
    // The default is in the buffer before the read, and a null default counts as empty text. Texts
    // are limited to 1023 characters and the terminator.
    lstrcpynA(text, defaultValue ? defaultValue : "", sizeof text);
    CApp::GetPrefString(name, defaultValue ? defaultValue : "", text, sizeof text);
    return text;
}

DWORD CAppEngineHost::GetUserPrefDWORD(const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetUserPrefDWORD(name, defaultValue, &value);
    return value;
}

void CAppEngineHost::ReportError(HRESULT code)
{
    if (CApp* app = App())
        app->ReportError(code);
}

// Without a main window the box has no owner. A null caption becomes the product name, since
// MessageBoxA itself would show "Error".
int CAppEngineHost::ShowMessage(const char* text, const char* caption, UINT flags)
{
    return MessageBoxA(MainWindowOf(App()), text ? text : "", caption ? caption : kProductName,
                       flags);
}

void CAppEngineHost::ShowInLibrary(long trackId)
{
    // Posted, not sent, so a caller on another thread does not wait for the UI thread. Without a
    // main window the request is dropped.
    if (HWND main = MainWindowOf(App()))
        PostMessageA(main, WM_SHOW_IN_LIBRARY, static_cast<WPARAM>(trackId), kShowTrack);
}

CDynString CAppLibraryHost::GetDatabasePath()
{
    char path[MAX_PATH] = {};
    if (CApp* app = App())
        app->GetDatabasePath(path, sizeof path);
    return CDynString(path);
}

DWORD CAppLibraryHost::GetPrefDWORD(const char* name, DWORD defaultValue)
{
    DWORD value = defaultValue;
    CApp::GetPrefDWORD(name, defaultValue, &value);
    return value;
}

void CAppLibraryHost::SetPrefDWORD(const char* name, DWORD value)
{
    CApp::SetPrefDWORD(name, value);
}

void CAppLibraryHost::SetLegacyPrefString(const char* name, const char* value)
{
    CApp::SetLegacyPrefString(name, value);
}

void CAppLibraryHost::ReportError(HRESULT code)
{
    if (CApp* app = App())
        app->ReportError(code);
}

// Only a clear Yes counts. MessageBoxA returns 0 when it cannot show the box, and that is taken as
// No.
bool CAppLibraryHost::AskRestoreDatabase()
{
    return MessageBoxA(MainWindowOf(App()), kRestoreQuestion, kRestoreCaption,
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAppLibraryHost::ShowDebugMessage(const char* text)
{
    OutputDebugStringA(text ? text : "");
}

CDynString CAppLibraryHost::BuildTrackPath(const TrackNaming& naming, int counter)
{
    char folder[MAX_PATH] = {};
    if (CApp* app = App())
        app->GetDestAudioPath(folder, sizeof folder);
    std::string destination = folder;
    // "D:\Music" becomes "D:\Music\". An empty folder stays empty, because a lone backslash would
    // mean the root of the current drive.
    if (!destination.empty() && destination.back() != '\\')
        destination += '\\';
    char nameTemplate[kTextLength] = {};
    CApp::GetPrefString(kPrefTrackNameTemplate, kDefaultTrackNameTemplate, nameTemplate,
                        sizeof nameTemplate);
    // The leading :: selects the free function; without it the name would find this member, which
    // takes other arguments.
    return CDynString(::BuildTrackPath(destination, nameTemplate, naming, counter).c_str());
}

void CAppLibraryHost::ShowInLibrary(int playlistId, bool play)
{
    // The id in wParam is read according to lParam: 1 shows the playlist, 2 also plays it, and 0
    // would mean a track id.
    if (HWND main = MainWindowOf(App()))
        PostMessageA(main, WM_SHOW_IN_LIBRARY, static_cast<WPARAM>(playlistId),
                     play ? kShowAndPlayPlaylist : kShowPlaylist);
}

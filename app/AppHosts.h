// The application's side of the engine's and the library's host interfaces:
// preferences, error reports and questions through CApp. Any thread.
#pragma once

#include "engine/EngineHost.h"
#include "library/ILibraryHost.h"

class CApp;
class CMusicDatabase;

// Both hosts reach the application through g_app when they are not given one.
class CAppEngineHost final : public IEngineHost
{
public:
    explicit CAppEngineHost(CApp* app = nullptr) : m_app(app) {}
    DWORD GetPrefDWORD(const char* name, DWORD defaultValue) override;
    void SetPrefDWORD(const char* name, DWORD value) override;
    std::string GetPrefString(const char* name, const char* defaultValue) override;
    DWORD GetUserPrefDWORD(const char* name, DWORD defaultValue) override;
    void ReportError(HRESULT code) override;
    int ShowMessage(const char* text, const char* caption, UINT flags) override;
    // The Library page selects the track once it is there: the main window
    // receives WM_SHOW_IN_LIBRARY with the id.
    void ShowInLibrary(long trackId) override;

private:
    CApp* App() const;
    CApp* m_app;
};

class CAppLibraryHost final : public ILibraryHost
{
public:
    explicit CAppLibraryHost(CApp* app = nullptr) : m_app(app) {}
    CDynString GetDatabasePath() override;
    DWORD GetPrefDWORD(const char* name, DWORD defaultValue) override;
    void SetPrefDWORD(const char* name, DWORD value) override;
    void SetLegacyPrefString(const char* name, const char* value) override;
    void ReportError(HRESULT code) override;
    bool AskRestoreDatabase() override;
    void ShowDebugMessage(const char* text) override;
    CDynString BuildTrackPath(const TrackNaming& naming, int counter) override;
    // As for the engine: WM_SHOW_IN_LIBRARY, with the playlist and the play flag.
    void ShowInLibrary(int playlistId, bool play) override;

private:
    CApp* App() const;
    CApp* m_app;
};

// Both hosts as start-up keeps them: Install makes them the engine's and the
// library's; the engine's is taken back when they end.
class CAppHosts
{
public:
    explicit CAppHosts(CApp* app = nullptr) : engine(app), library(app) {}
    CAppHosts(const CAppHosts&) = delete;
    CAppHosts& operator=(const CAppHosts&) = delete;
    ~CAppHosts();

    void Install(CMusicDatabase* database);

    CAppEngineHost engine;
    CAppLibraryHost library;

private:
    CMusicDatabase* m_database = nullptr;
};

// Posted to the main window: wParam the track id (or the playlist id with
// lParam kShowPlaylist, or kShowAndPlayPlaylist).
inline constexpr UINT WM_SHOW_IN_LIBRARY = WM_APP + 0x140;
inline constexpr LPARAM kShowTrack = 0;
inline constexpr LPARAM kShowPlaylist = 1;
inline constexpr LPARAM kShowAndPlayPlaylist = 2;

// The application's side of importing (IImportHost): the library, the
// player's media information, the main window, the Library page and the
// progress window. Installs itself while it lives. UI thread.
#pragma once

#include "library/import/ImportHost.h"

class CAppImportHost final : public IImportHost
{
public:
    // libraryHost: where errors go (borrowed; it outlives this object).
    explicit CAppImportHost(ILibraryHost* libraryHost);
    CAppImportHost(const CAppImportHost&) = delete;
    CAppImportHost& operator=(const CAppImportHost&) = delete;
    ~CAppImportHost() override;

    CMusicDatabase* GetDatabase() override;
    ILibraryHost* GetLibraryHost() override { return m_libraryHost; }
    HRESULT ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail) override;
    bool RepairPlaybackComponent(const char* path) override;
    bool IsPlaying() override;
    DWORD GetPlayerState() override;
    void StopPlayback() override;
    HWND GetMainWindow() override;
    void EnableMainWindow(bool enable) override;
    void BringMainWindowToFront() override;
    void PlayTrackInLibrary(int trackId) override;
    void SelectTrackInLibrary(int trackId) override;
    void RefreshLibraryPage() override;
    void OpenURL(const char* url) override;
    bool IsClosing() override;
    IDownloadManager* GetDownloadManager() override;
    bool DownloadMissingComponent() override;
    IImportProgress* GetProgressWindow() override;

private:
    ILibraryHost* m_libraryHost;
};

#include "library/import/ImportHost.h"

namespace {

// Until the application installs its own: nothing to import into.
class CNoImportHost final : public IImportHost
{
public:
    CMusicDatabase* GetDatabase() override { return nullptr; }
    ILibraryHost* GetLibraryHost() override { return nullptr; }
    HRESULT ReadMediaInfo(const char*, MediaInfo*, HRESULT* detail) override
    {
        // A failing detail other than S_OK makes this count as an error, not as a missing file.
        if (detail)
            *detail = E_FAIL;
        return E_FAIL;
    }
    bool RepairPlaybackComponent(const char*) override { return false; }
    bool IsPlaying() override { return false; }
    DWORD GetPlayerState() override { return 0; }
    void StopPlayback() override {}
    HWND GetMainWindow() override { return nullptr; }
    void EnableMainWindow(bool) override {}
    void BringMainWindowToFront() override {}
    void PlayTrackInLibrary(int) override {}
    void SelectTrackInLibrary(int) override {}
    void RefreshLibraryPage() override {}
    void OpenURL(const char*) override {}
    bool IsClosing() override { return false; }
    IDownloadManager* GetDownloadManager() override { return nullptr; }
    bool DownloadMissingComponent() override { return false; }
    IImportProgress* GetProgressWindow() override { return nullptr; }
};

CNoImportHost g_noHost;
IImportHost* g_host = &g_noHost;

} // namespace

IImportHost& GetImportHost()
{
    return *g_host;
}

IImportHost* SetImportHost(IImportHost* host)
{
    IImportHost* before = g_host == &g_noHost ? nullptr : g_host;
    g_host = host ? host : &g_noHost;
    return before;
}

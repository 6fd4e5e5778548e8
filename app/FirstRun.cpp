#include "app/FirstRun.h"

#include "app/App.h"
#include "app/AppInitSteps.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "app/StartupPrefs.h"
#include "engine/cdinfo/NetworkCheck.h"
#include "engine/drivetest/DriveTest.h"

#include <string>

namespace {

constexpr int kWelcomeSiteId = 608;

std::string ReadFolder(const char* name)
{
    char folder[MAX_PATH] = {};
    CApp::GetPrefString(name, kDefaultMusicFolder, folder, sizeof folder);
    return folder;
}

// A folder that the user changed: the old one goes when it is empty.
void FollowFolderChange(const char* name, const std::string& before)
{
    const std::string after = ReadFolder(name);
    if (lstrcmpiA(after.c_str(), before.c_str()) == 0)
        return;
    RemoveDirectoryA(before.c_str());
    CreateDirectoryA(after.c_str(), nullptr);
}

// Runs on a thread of its own; it only asks the connection check and opens
// a page in the browser.
DWORD WINAPI FirstRunThreadProc(void*)
{
    // The welcome page is a courtesy: without a sites address there is none,
    // and no message about it either.
    if (GetServiceAddress(kServiceSites).empty() || !IsNetworkConnected())
        return static_cast<DWORD>(E_FAIL);
    OpenSitesURL(kWelcomeSiteId);
    return 0;
}

} // namespace

void RunFirstRunIfDue(CApp& app, CMainFrame& frame, int showState)
{
    DWORD firstTime = 1;
    CApp::GetPrefDWORD(kPrefFirstTime, 1, &firstTime);
    if (firstTime == 0)
        return;
    const std::string musicBefore = ReadFolder(kPrefDestAudioPath);
    const std::string downloadsBefore = ReadFolder(kPrefDownloadDir);
    ShowMainFrame(frame, showState);
    app.RunConfigurationWizard(true, true, true);

    CApp::SetPrefDWORD(kPrefFirstTime, 0);
    FollowFolderChange(kPrefDestAudioPath, musicBefore);
    FollowFolderChange(kPrefDownloadDir, downloadsBefore);

    CDriveTest driveTest(CApp::GetEngine());
    CDriveConfig config;
    if (driveTest.ReadDriveConfig(-1, &config) == S_OK) {
        driveTest.ApplyDriveConfig(-1);
        CApp::SetUserPrefDWORD(kPrefAskedToTest, 1);
        CApp::SetUserPrefDWORD(kPrefFinishedTest, 1);
    }

    app.SetTrayAutoStart(true);
    app.StartTrayProgram();
    if (HANDLE thread = CreateThread(nullptr, 0, FirstRunThreadProc, nullptr, 0, nullptr))
        CloseHandle(thread);
}

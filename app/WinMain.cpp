// The process entry: splash, command line, tray program, the instance
// decision, start-up, the one message loop of the program and the end.
#include "app/App.h"

#include "app/CommandLine.h"
#include "app/CrashGuard.h"
#include "app/FileListImport.h"
#include "app/PrefKeys.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "common/DllPathTable.h"
#include "common/RegistryKey.h"
#include "kits/toolkit/VLGui.h"
#include "library/db/MusicDatabase.h"
#include "mainwnd/MainFrame.h"
#include "pages/cd/CDPage.h"
#include "pages/library/LibraryPage.h"
#include "pages/search/MusicSearchPage.h"
#include "sdk/TrayProgram.h"

#include <ole2.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kAcceleratorTable = 99;

// The toolkit from its start to its end. Its end is called twice, as the
// toolkit's own shut-down has always been; the second call does nothing.
class CToolkitScope
{
public:
    explicit CToolkitScope(HINSTANCE instance) { VLGuiInitialize(instance); }
    CToolkitScope(const CToolkitScope&) = delete;
    CToolkitScope& operator=(const CToolkitScope&) = delete;
    ~CToolkitScope()
    {
        VLGuiTerminate();
        VLGuiTerminate();
    }
};

// The table hands its folders over as "name=folder" entries; the toolkit
// keeps them as one ';'-separated list.
void WINAPI PassFoldersToToolkit(const char* list)
{
    std::string folders;
    for (const char* entry = list; entry && *entry; entry += std::strlen(entry) + 1) {
        const char* equals = std::strchr(entry, '=');
        if (!equals || !equals[1])
            continue;
        if (!folders.empty())
            folders += ';';
        folders += equals + 1;
    }
    VLGuiImplicitSetDLLAccessPath(folders.c_str());
}

// Starts the tray program from the user's Run entry when it does not run.
void StartTrayFromRunEntry(const CRegistryKey& run)
{
    char command[MAX_PATH + 1] = {};
    run.GetString(kTrayRunValue, "", command, MAX_PATH);
    if (command[0] && !FindWindowA(tray_program::kWindowClass, nullptr))
        WinExec(command, SW_SHOW);
}

// The first instance carries out its own command line once start-up is done.
void PostOwnRequests(const CommandLineRequests& requests, HWND frame)
{
    if (requests.present)
        PostMessageA(frame, WM_CMDLINE_PLAY, requests.track, requests.drive);
    else
        CApp::GetDatabase()->ResolvePendingCDInfo();
    if (requests.action)
        PostMessageA(frame, requests.action, 0, 0);
    if (requests.fileList) {
        const std::string list =
            NormalizeFileList(PrepareFileList(requests.commandLine, ListReader::kFirstInstance));
        ImportFileList(list, frame, true);
    }
}

WPARAM RunMessageLoop(HINSTANCE instance)
{
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(kAcceleratorTable));
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A key that the table turns into a command is dispatched as well.
        HWND frame = g_app->GetMainWindowHandle();
        if (!accelerators || !frame || !TranslateAcceleratorA(frame, accelerators, &message))
            TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return message.wParam;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showState)
{
#ifdef CANTARO_CHECKED
    InstallCrashGuard();
#endif
    const char* line = commandLine ? commandLine : "";
    if (showState != SW_HIDE && !*line && !FindWindowA(kBeaconClassName, nullptr))
        StartSplashScreen();

    const CommandLineRequests requests = ParseCommandLine(line);

    CRegistryKey run;
    if (run.Create(HKEY_CURRENT_USER, kRunKey))
        StartTrayFromRunEntry(run);

    CSingleInstance instanceLock;
    if (!instanceLock.Decide()) {
        CloseSplashScreen();
        HandOverToRunningInstance(requests, showState);
        return 0;
    }

    LoadDllPathsFromPreferences();
    if (CDllPathTable* table = GetDllPathTable())
        table->PassPathList(PassFoldersToToolkit);

    CToolkitScope toolkit(instance);
    CMainFrame::RegisterPageMaker(CPage::kCDPage, &CCDPage::Make);
    CMainFrame::RegisterPageMaker(CPage::kLibraryPage, &CLibraryPage::Make);
    CMainFrame::RegisterPageMaker(CPage::kSearchPage, &CMusicSearchPage::Make);
    auto app = std::make_unique<CApp>();
    g_app = app.get();
    if (!app->Init(instance, showState, requests.present && showState != SW_HIDE)) {
        StopStartupSound();
        app.reset();
        g_app = nullptr;
        return 0;
    }

    PostOwnRequests(requests, g_app->GetMainWindowHandle());
    const WPARAM exitCode = RunMessageLoop(instance);

    app->Shutdown(instance);
    StopStartupSound();
    app.reset();
    g_app = nullptr;
    OleUninitialize();
    instanceLock.CloseMutex();
    return static_cast<int>(exitCode);
}

// CApp::Init: the ordered start of the program on the UI thread, from the
// resource strings to the shown main window. The settings it reads are in
// AppInitSettings.cpp, the first run in FirstRun.cpp.
#include "app/App.h"

#include <windows.h>
#include <shellapi.h>

#include "app/AppEngineServices.h"
#include "app/AppHosts.h"
#include "app/AppImportHost.h"
#include "app/AppInitSteps.h"
#include "app/ClipboardFormats.h"
#include "app/FirstRun.h"
#include "app/PrefKeys.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/StartupParts.h"
#include "app/StartupPrefs.h"
#include "common/ResourceStrings.h"
#include "common/UniqueRegKey.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/drivetest/DriveTest.h"
#include "engine/encode/Encoder.h"
#include "engine/play/PlaybackSDK.h"
#include "library/db/MusicDatabase.h"
#include "mainwnd/MainFrame.h"
#include "sdk/TrayProgram.h"
#include "sdk/UpdateEngine.h"

#include <commctrl.h>
#include <ole2.h>

#include <utility>

namespace {

constexpr size_t kMessageLength = 512;

template <class T, class... Args> OwnedPart<T> MakePart(Args&&... args)
{
    return OwnedPart<T>(new T(std::forward<Args>(args)...), [](T* part) { delete part; });
}

bool TrayProgramRuns()
{
    return FindWindowA(tray_program::kWindowClass, nullptr) != nullptr;
}

// The beacon: a window of its own class that a second instance looks for,
// holding the main window in its user data.
HWND CreateBeaconWindow(HINSTANCE instance)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.cbWndExtra = sizeof(LONG);
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kBeaconClassName;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, kBeaconClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           instance, nullptr);
}

bool SharedComponentsInstalled()
{
    UniqueRegKey key;
    return RegOpenKeyExA(HKEY_CLASSES_ROOT, kSharedCommonKey, 0, KEY_READ, key.put()) ==
           ERROR_SUCCESS;
}

void ShowInstallationBroken(HINSTANCE instance)
{
    char text[kMessageLength] = {};
    LoadStringA(instance, kIdsInstallationBroken, text, sizeof text);
    MessageBoxA(nullptr, text, kProductName, MB_OK);
}

} // namespace

int CApp::Init(HINSTANCE instance, int showState, bool startedWithCommandLine)
{
    m_startup.reset(new CStartupParts);
    CStartupParts& parts = *m_startup;
    // The library and the engine reach the application through these.
    parts.hosts = MakePart<CAppHosts>(this);
    parts.hosts->Install(GetDatabase());
    parts.services = MakePart<CAppEngineServices>();
    parts.importHost = MakePart<CAppImportHost>(&parts.hosts->library);

    // 1. The texts of the string table, through the resource-string DLL.
    InitResourceManager();
    RegisterResourceModule(instance, kProgramModuleId);
    SetResourceModuleTag(kProgramModuleId);

    // 2 and 3. The beacon window, the application folder.
    parts.beacon.reset(CreateBeaconWindow(instance));
    InitFolder(instance);

    // 4 and 5.
    OleInitialize(nullptr);
    if (!SharedComponentsInstalled()) {
        CloseSplashScreen();
        ShowInstallationBroken(instance);
        return 0;
    }

    // 6. Playback, update engine and client service.
    {
        CPlaybackSDK playback;
        playback.Load();
        IUnknown* player = nullptr;
        if (SUCCEEDED(playback.GetPlayer(&player)) && player) {
            SetPlayerObject(player);
            player->Release();
        }
        LoadUpdateEngine();
        LoadClientService();
        if (ComPtr<IUpdateEngine> engine{GetUpdateEngine()}) {
            if (!TrayProgramRuns())
                engine->RunAutomaticCheck();
            engine->BeginSession();
        }
        playback.SetUpgrade();
    }

    // 7 and 8. The instance is kept by InitFolder; the bouncer serves the
    // other threads' calls from now on.
    CMsgBouncer::SetUiThread();
    parts.bouncer.Acquire();
    parts.bouncerAcquired = true;

    // 9. The look-up client, with the proxy and the e-mail address.
    parts.cdInfoClient.reset(CCDInfoClient::Create());
    if (parts.cdInfoClient)
        ConfigureLookupClient(*this, *parts.cdInfoClient);

    // 10 and 11.
    RegisterClipboardFormats();
    InitCommonControls();

    // 12. The encoder named in the preferences. The handle lasts until start-up
    // returns, so the pages made meanwhile find the DLL loaded.
    CEncoder encoder;
    {
        char encoderName[MAX_PATH] = {};
        if (!GetDefaultEncoderDll(encoderName, sizeof encoderName))
            SetDefaultEncoderDll(encoderName);
        encoder.Load(encoderName);
    }

    // 13 to 15.
    PrepareFolders(*this);
    LoadUIPrefs();
    SelectCDDevice();
    WriteMissingNameTemplates(*this);

    // 16. Without its library the program does not run.
    if (!OpenLibrary(*this)) {
        CloseSplashScreen();
        return 0;
    }

    // 17 to 20. The main frame, hidden until the end of start-up.
    parts.driveTest = std::make_unique<CDriveTest>(GetEngine());
    parts.mainFrame = MakePart<CMainFrame>();
    WaitForSplashMixer();
    if (!parts.mainFrame->Create(startedWithCommandLine)) {
        CloseSplashScreen();
        return 0;
    }
    HWND mainWindow = parts.mainFrame->GetWindowHandle();
    SetMainWindowHandle(mainWindow);
    GetDatabase()->SetNotifyWindow(mainWindow);
    if (ComPtr<IUpdateEngine> engine{GetUpdateEngine()}) {
        UpdateHostWindow host{mainWindow, {}};
        GetClientRect(mainWindow, &host.area);
        engine->SwapHostWindow(&host, nullptr);
    }
    SetWindowLongPtrA(parts.beacon.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mainWindow));

    // 21 to 24.
    EnsureClientId(*this);
    CreatePreferencesObject();
    ApplyCDReadingSettings();
    CloseSplashScreen();

    // 25. The first run of this installation.
    RunFirstRunIfDue(*this, *parts.mainFrame, showState);

    // 26 to 28. The download manager that takes the proxy settings is loaded
    // after the window shows; nothing downloads before step 30.
    parts.initDone = true;
    ShowMainFrame(*parts.mainFrame, showState);
    ApplyProxySettings();

    // 29 to 31.
    if (ComPtr<IUpdateEngine> engine{GetUpdateEngine()})
        engine->ProcessRequests();
    CheckForUpdate(false);
    DWORD getCdInfo = 1;
    GetUserPrefDWORD(kPrefGetCDInfo, 1, &getCdInfo);
    if (getCdInfo != 0)
        CDiscInfo::StartLookupThread(false, true);
    return 1;
}

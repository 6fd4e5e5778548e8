// CApp: the one application object. Every window reaches the program's
// preferences and services through g_app; its members are split into files
// by topic (AppPreferences.cpp, AppFolders.cpp, AppServices.cpp ...).
//
// The preference accessors keep no state and may be called from any thread
// and before the object exists. The other services run on the UI thread
// unless a comment says otherwise.
#pragma once

#include "app/AppHosts.h"
#include "common/DllAccess.h"
#include "common/DynString.h"
#include "common/UniqueRegKey.h"
#include "common/Unknown.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct IPlayerPreferences;
struct IUpdateEngine;
struct IClientService;
struct IDownloadManager;
struct IDownloadInstaller;
struct IErrorReporterControl;
struct IErrorReporting;
class CUpdateSite;
class CEngine;
class CMusicDatabase;
class CMixer;
class CMainFrame;
class CPage;
class CDriveTest;
class CWizardManager;
class CWizardPage;
class CCDInfoClient;
struct CStartupParts;

// The proxy settings that CApp::ApplyProxySettings hands on.
struct ProxySettings
{
    bool use = false;
    std::string host;
    WORD port = 80;
};

class CApp : public IUnknown
{
public:
    CApp();
    CApp(const CApp&) = delete;
    CApp& operator=(const CApp&) = delete;
    virtual ~CApp();

    // IUnknown gives the application itself; IID_IPlayerPreferences the
    // preferences object; IID_IUpdateSiteProperties the update site; any
    // other id goes to the playback component's player object. AddRef and
    // Release count on the player object and never delete the application.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Forms the application folder from the module's file name and keeps
    // the instance (start-up does this first).
    void InitFolder(HINSTANCE instance);
    // For a program whose files lie elsewhere than its module (the tests).
    void SetAppFolder(const char* folder);

    HINSTANCE GetInstance() const { return m_instance; }

    // ----- Preferences (AppPreferences.cpp). Sizes count the terminator.
    // The machine-wide store (M), the per-user store (U) and the older
    // machine-wide key that holds only "DatabasePath" (O). A getter is true
    // when the value was read; a missing value or one of another type gives
    // the default and false; a key that cannot be opened leaves the buffer.
    static bool GetPrefString(const char* name, const char* defaultText, char* buffer, DWORD size);
    static bool GetUserPrefString(const char* name, const char* defaultText, char* buffer,
                                  DWORD size);
    static bool GetLegacyPrefString(const char* name, const char* defaultText, char* buffer,
                                    DWORD size);
    static bool SetPrefString(const char* name, const char* text);
    static bool SetUserPrefString(const char* name, const char* text);
    static bool SetLegacyPrefString(const char* name, const char* text);
    static bool GetPrefDWORD(const char* name, DWORD defaultValue, DWORD* value);
    static bool GetUserPrefDWORD(const char* name, DWORD defaultValue, DWORD* value);
    static bool SetPrefDWORD(const char* name, DWORD value);
    static bool SetUserPrefDWORD(const char* name, DWORD value);
    // The default text of a subkey of the machine-wide key ("AlwaysDefaultPlayer").
    static bool GetPrefSubkeyString(const char* subkey, const char* defaultText, char* buffer,
                                    DWORD size);
    static bool SetPrefSubkeyString(const char* subkey, const char* text);

    // ----- Folders and typed settings (AppFolders.cpp).
    int GetAppFolder(char* buffer, size_t size) const;
    const char* GetAppFolder() const { return m_appFolder; }
    void GetDestAudioPath(char* buffer, DWORD size) const;
    bool SetDestAudioPath(const char* text);
    int GetTempAudioPath(char* buffer, DWORD size) const;
    int SetTempAudioPath(const char* text);
    int GetDownloadDir(char* buffer, DWORD size) const;
    int SetDownloadDir(const char* text);
    int GetMSearchPath(char* buffer, DWORD size) const;
    int SetMSearchPath(const char* text);
    int GetDatabasePath(char* buffer, DWORD size) const;
    bool GetDefaultEncoderDll(char* buffer, DWORD size) const;
    bool SetDefaultEncoderDll(const char* text);
    bool GetTrackNameTemplate(char* buffer, DWORD size) const;
    bool GetUnknownTrackNameTemplate(char* buffer, DWORD size) const;
    bool GetCDNameTemplate(char* buffer, DWORD size) const;
    bool SetTrackNameTemplate(const char* text);
    bool SetUnknownTrackNameTemplate(const char* text);
    bool SetCDNameTemplate(const char* text);
    bool GetAnalogRecVol(DWORD* value) const;
    bool SetAnalogRecVol(DWORD value);
    DWORD GetUIPrefs() const { return m_uiPrefs; }
    void SetUIPrefs(DWORD word);
    // Reads "UIPrefs" into the cache (start-up).
    void LoadUIPrefs();
    DWORD GetRecordPrefs() const;
    bool SetRecordPrefs(DWORD value);
    DWORD GetNumBlocks();
    void SetNumBlocks(DWORD value);
    // The mixer's speaker volume in percent, -1 when it cannot tell; the
    // setter also keeps it as "MasterVolume".
    int GetMasterVolume();
    void SetMasterVolume(DWORD percent);
    int GetEmailAddress(char* buffer, DWORD size);
    int SetEmailAddress(const char* text);
    // The unscrambled client identifier, or null when none is stored.
    std::unique_ptr<char[]> GetClientId() const;
    // The last folder of the file chooser of the Import Tracks wizard.
    char* GetLastImportFolder() { return m_lastImportFolder; }

    // ----- Proxy settings (AppProxy.cpp). The keys are shared with the
    // maker's other programs.
    int GetProxySupport(bool* on) const;
    int SetProxySupport(bool on);
    int GetProxyHost(char* buffer, DWORD size);
    int SetProxyHost(const char* text);
    int GetProxyPort(WORD* port);
    int SetProxyPort(DWORD port);
    bool IsProxyFromBrowser() const;
    void SetProxyFromBrowser(bool on);
    HRESULT ApplyProxySettings();
    // The proxy as stored, without asking the browser; any thread.
    static ProxySettings GetStoredProxy();
    // The first proxy of the browser that the update engine lists; false
    // without the engine, its list or a usable entry (listed says whether
    // the list could be had at all).
    bool FindBrowserProxy(ProxySettings& proxy, bool* listed);

    // ----- Application services (AppServices.cpp, AppDiskSpace.cpp ...).
    static bool IsDirectory(const char* path);
    static bool FileExists(const char* path);
    static DWORD GetFileSize(const char* path);
    static bool IsFileSizeAtLeast100KB(const WIN32_FIND_DATAA& data);
    int BrowseForFolder(HWND owner, const char* title, char* path, const char* initial);
    // path receives the chosen file (size bytes, cut and terminated).
    int ChooseFile(HWND owner, char* path, size_t size, const char* filter,
                   const char* initialFolder);
    static const char* GetMediaFileFilter();
    // newPath receives MAX_PATH bytes.
    bool LocateMissingFile(const char* oldPath, char* newPath);
    uint64_t GetFreeDiskSpace(const char* path);
    DWORD GetFreeDiskSpaceMB(const char* path);
    int ShowDiskSpaceWarning(const char* path, uint64_t needed, uint64_t available);
    void ShowHelp(DWORD topic);

    static int ParseDecimal(const char* text);
    static void TitleCase(char* text);
    static void TruncateWithEllipsis(char* text, int position);
    static void EscapeAmpersands(char* text, int capacity);
    static void FormatBitrate(long bitsPerSecond, char* text, size_t size);
    static int GetFormatKind(const char* extension);
    static HRESULT GetFormatName(const char* extension, char* text, size_t size);
    static void DescribeFormat(char* text, size_t size, const char* extension, long bitsPerSecond,
                               int channels);
    // A library track's format kind, its bit-rate text and whether it is stereo.
    HRESULT GetTrackFormat(int trackId, int* kind, char* bitrate, size_t size, bool* stereo);

    void NotifyTrayState(DWORD playerState);
    void SetTrayAutoStart(bool on);
    bool IsTrayAutoStart() const;
    void StartTrayProgram();
    void CloseTrayProgram();

    // The CD-information look-up engine's own command, over the main window.
    bool RunCdInfoEngineCommand();

    HBRUSH GetSolidBrush(COLORREF color);
    HPEN GetPen(COLORREF color);

    // ----- Wizards (dialogs/config/, dialogs/importwiz/, dialogs/discrelay/).
    // The configuration wizard: its result, -1 when no page was added or a
    // page could not be made.
    INT_PTR RunConfigurationWizard(bool introduction, bool fullSet, bool recordingTest);
    void RerunConfigurationWizard();
    // The Audio Playback page of the configuration wizard, when the client
    // service is there and ready: true with the page (one reference).
    bool CreateUpdateWizardPage(UINT dialogId, const char* title, CWizardManager* manager,
                                CWizardPage** page);
    int RunImportWizard();
    // The open dialog's files into the library: 0, or E_ABORT when the user
    // declined to import while recording.
    HRESULT ImportMusicFiles(bool quiet, bool play);
    int RunDiscRelayImport(HWND owner);

    // ----- The main window, whose owner these services use (the main frame
    // sets it when it exists). Null before.
    HWND GetMainWindowHandle() const { return m_mainWindow; }
    void SetMainWindowHandle(HWND window);
    // The module whose resources the services' dialogs come from.
    HINSTANCE GetResourceModule() const;

    // The playback component's player object (one reference kept), which
    // gives the navigator, the error service and the component registry.
    void SetPlayerObject(IUnknown* player);
    bool HasPlayerObject() const;

    // ----- Errors (AppErrors.cpp). Any thread.
    int ReportError(HRESULT code);
    int ReportErrorText(HRESULT code, const char* extraText);
    HRESULT CreateErrorReporter();
    // The reporter (one reference), creating it on first use; null on failure.
    IErrorReporting* GetErrorReporting();
    // Set by the main frame while it closes: no error is shown any more.
    static void SetClosing(bool closing);
    static bool IsClosing();

    // ----- URL actions (AppUrls.cpp).
    HRESULT OpenURL(const char* url);

    // ----- The preferences object.
    HRESULT CreatePreferencesObject();

    // ----- Update engine, client service, download manager (UpdateHookup.cpp,
    // DownloadHookup.cpp).
    void RegisterUpdateFolder();
    bool CreateComponent(const char* stem, const char* plainName, DLLAccess& dll, WORD kind,
                         IUnknown** out, IUnknown* outer);
    bool LoadUpdateEngine();
    void ReleaseUpdateEngine();
    // The engine with one reference, or null.
    IUpdateEngine* GetUpdateEngine();
    bool HasUpdateEngine() const;
    bool LoadClientService();
    void UnloadClientService();
    DLLAccess& GetClientServiceDll() { return m_clientServiceDll; }
    bool GetUpdateService(IClientService** service);
    void CheckForUpdate(bool silent);
    void TriggerUpdateEngine();
    bool LoadDownloadManager();
    IDownloadManager* GetDownloadManager();
    IDownloadInstaller* GetDownloadInstaller();
    static const char* GetDistributionCode() { return "Retail"; }
    bool DownloadMissingComponent(HWND owner);
    // The update site with one reference, created with the engine; null without one.
    CUpdateSite* GetUpdateSite();

    // ----- Preferences and recording set-up (dialogs/prefs/,
    // dialogs/recording/). Modal over owner; each answers its dialog's result.
    // ShowPreferences answers 0 at once while the sheet is open.
    int ShowPreferences(HWND owner);
    int ShowAdvancedRecordingDialog(HWND owner);
    int ShowCdDriveOptionsDialog(HWND owner);
    // The drive test: 1 when it ran to its end (the mode is then stored).
    int RunCdDriveTest(HWND owner);
    // 0 when a disc is ready, 1 when the user gave up.
    int ShowInsertCdDialog(HWND owner);
    int ShowTestDriveDialog(HWND owner);
    int ShowEncodingOptionsDialog(HWND owner);
    int ShowFileStorageDialog(HWND owner);
    int ShowRecordingOptionsDialog(HWND owner);
    int ShowAdvancedLibraryDialog(HWND owner);
    int ShowPlaybackErrorDialog(HWND owner);
    int ShowAutoStartDialog(HWND owner);
    // IDCANCEL when the user asked not to see it again.
    int ShowHowToPlayDialog(HWND owner);
    // IDYES or IDNO ("Use of Generic CD-ROM Driver").
    int ShowGenericDriverDialog(HWND owner);
    // The About dialog (dialogs/about/); 0 when one is open already.
    int ShowAboutDialog(HWND owner);

    // ----- Start-up and shut-down (AppInit.cpp, AppShutdown.cpp,
    // AppParts.cpp). Init answers 1 when the program may run, 0 when
    // start-up has to end; Shutdown runs after the message loop.
    int Init(HINSTANCE instance, int showState, bool startedWithCommandLine);
    void Shutdown(HINSTANCE instance);
    bool IsInitialized() const;
    // The process's engine, library and mixer, built before WinMain runs.
    static CEngine* GetEngine();
    static CMusicDatabase* GetDatabase();
    static CMixer* GetMixer();
    // Null until Init has made them.
    CMainFrame* GetMainFrame() const;
    // 0 the CD page, 1 the Library page, 2 the Music Search page.
    CPage* GetPage(int index) const;
    CDriveTest* GetDriveTest() const;
    // The look-up client with the main window as its owner, or null.
    CCDInfoClient* GetCdInfoClient();
    // The hidden window by which a second instance finds this one.
    HWND GetBeaconWindow() const;

private:
    void ReleaseDownloadManager();
    void ApplyProxy(const ProxySettings& proxy);

    HINSTANCE m_instance = nullptr;
    DLLAccess m_updateDll;
    // The engine's threads reach it through the update site: the pointer is
    // read and changed under the lock, and released outside it.
    mutable std::mutex m_engineLock;
    ComPtr<IUpdateEngine> m_updateEngine;
    DLLAccess m_clientServiceDll;
    char m_appFolder[MAX_PATH] = {};
    std::atomic<DWORD> m_uiPrefs{0};

    static constexpr int kCacheSize = 12;
    struct GdiCache
    {
        int count = 0;
        HGDIOBJ handles[kCacheSize] = {};
        COLORREF colors[kCacheSize] = {};
    };
    GdiCache m_brushes;
    GdiCache m_pens;

    std::atomic<DWORD> m_numBlocks{10};
    HWND m_mainWindow = nullptr;

    ComPtr<IDownloadManager> m_downloadManager;
    ComPtr<IDownloadInstaller> m_downloadInstaller;
    UniqueModule m_downloadModule;

    // Guards the creation of the error reporter, which two threads may ask
    // for at once with their first errors.
    std::mutex m_reporterLock;
    ComPtr<IErrorReporterControl> m_errorReporter;

    std::mutex m_preferencesLock;
    ComPtr<IPlayerPreferences> m_preferences;
    ComPtr<CUpdateSite> m_updateSite;
    char m_lastImportFolder[MAX_PATH] = {};

    mutable std::mutex m_playerLock;
    ComPtr<IUnknown> m_player;

    // What start-up makes: the beacon window, the bouncer, the look-up
    // client, the drive settings and the main frame. Released first when
    // the application ends.
    struct StartupPartsDeleter
    {
        void operator()(CStartupParts* parts) const;
    };
    std::unique_ptr<CStartupParts, StartupPartsDeleter> m_startup;
};

// Splits "\\server\share\rest": the server with its two backslashes, the
// share with its backslash, and the folder, name and extension of the rest.
// Each output (MAX_PATH bytes) may be null; a part that is missing is empty.
void SplitUncPath(const char* path, char* server, char* share, char* directory, char* name,
                  char* extension);

// The one application object.
extern CApp* g_app;

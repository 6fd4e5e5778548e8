// IEngineServices: what the queues, the play items, the drive test and the
// disc information need of the application besides IEngineHost. The
// application installs its implementation at start-up; tests install a
// fake. Until one is installed every service answers as an application
// without a window, a library or a look-up client would.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <string>

class CMusicDatabase;
class CCDInfoClient;
struct IValueList;

class IEngineServices
{
public:
    virtual ~IEngineServices() = default;

    // The application folder, with a trailing backslash ("cdroms.cfg" lives
    // there). By default the folder of the program file.
    virtual std::string GetAppFolder();
    virtual void SetUserPrefDWORD(const char* name, DWORD value);
    virtual std::string GetUserPrefString(const char* name, const char* defaultValue);
    // The client identifier text for recorded files; empty when none.
    virtual std::string GetClientId() { return std::string(); }

    // The library, or null while none is open. The look-up thread uses it too.
    virtual CMusicDatabase* GetDatabase() { return nullptr; }
    // The CD-information look-up client, or null; the application owns it.
    virtual CCDInfoClient* GetCdInfoClient() { return nullptr; }

    // The main window (owner of message boxes, receiver of the look-up's
    // WM_CDINFO_ messages), or null. Whether it takes input: a modal dialog
    // disables it.
    virtual HWND GetMainWindow() { return nullptr; }
    virtual bool IsMainWindowEnabled() { return true; }
    // The player state word of the main frame (0x01 no CD, 0x02 playing ...).
    virtual DWORD GetPlayerState() { return 0; }

    // The playback DLL's needs. Asks the user where a file has gone: true and
    // the new path when one was given.
    virtual bool LocateMissingFile(const char* path, char* newPath, size_t size);
    // Offers to download a missing part of the playback DLL; S_OK when it
    // was installed.
    virtual HRESULT DownloadMissingComponent() { return E_FAIL; }
    // Has the update engine register a file-system plug-in for the URL
    // scheme in the list (the update engine's operation 3).
    virtual HRESULT RegisterFileSystemPlugin(IValueList* properties);
    // The update engine object for the players (no reference is handed over).
    virtual IUnknown* GetUpdateEngine() { return nullptr; }
    // Answers the playback DLL's request for the site window (the download
    // installer's operation 3 with the main window).
    virtual HRESULT AnswerSiteWindowRequest() { return E_FAIL; }
};

// The services in use: never null.
IEngineServices& GetEngineServices();
// Installs services (null goes back to the defaults); answers the ones before.
IEngineServices* SetEngineServices(IEngineServices* services);

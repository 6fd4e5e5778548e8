/*
 * Passes the engine's requests on to the application object, the library and the main frame.
 * Constructing the object installs it as the current services, and the calls then go through
 * g_app. Where a request needs the application and g_app is null, it gets a neutral answer such as
 * null, an empty string, 0 or a failure code.
 */
#include "app/AppEngineServices.h"

#include "app/App.h"

#include <windows.h>
#include <shellapi.h>

#include "library/db/MusicDatabase.h"
#include "mainwnd/MainFrame.h"
#include "sdk/UpdateEngine.h"

// The frame's header takes the shell's types as given.

namespace {

constexpr size_t kTextPrefSize = 1024;

CMainFrame* Frame()
{
    return g_app ? g_app->GetMainFrame() : nullptr;
}

HWND OwnerWindow()
{
    return g_app ? g_app->GetMainWindowHandle() : nullptr;
}

} // namespace

CAppEngineServices::CAppEngineServices()
{
    SetEngineServices(this);
}

CAppEngineServices::~CAppEngineServices()
{
    // Withdraws only its own installation, so services that another object has installed since
    // then stay in place.
    if (&::GetEngineServices() == this)
        SetEngineServices(nullptr);
}

std::string CAppEngineServices::GetAppFolder()
{
    return g_app ? std::string(g_app->GetAppFolder()) : IEngineServices::GetAppFolder();
}

void CAppEngineServices::SetUserPrefDWORD(const char* name, DWORD value)
{
    CApp::SetUserPrefDWORD(name, value);
}

std::string CAppEngineServices::GetUserPrefString(const char* name, const char* defaultValue)
{
    // Zero-filled because the getter leaves the buffer alone when the key cannot be opened; the
    // result is then an empty string.
    char text[kTextPrefSize] = {};
    CApp::GetUserPrefString(name, defaultValue ? defaultValue : "", text, sizeof text);
    return text;
}

std::string CAppEngineServices::GetClientId()
{
    if (!g_app)
        return std::string();
    std::unique_ptr<char[]> id = g_app->GetClientId();
    return id ? std::string(id.get()) : std::string();
}

CMusicDatabase* CAppEngineServices::GetDatabase()
{
    CMusicDatabase* database = CApp::GetDatabase();
    // A library that exists but is not open counts as none.
    return database->IsOpen() ? database : nullptr;
}

CCDInfoClient* CAppEngineServices::GetCdInfoClient()
{
    return g_app ? g_app->GetCdInfoClient() : nullptr;
}

HWND CAppEngineServices::GetMainWindow()
{
    return OwnerWindow();
}

bool CAppEngineServices::IsMainWindowEnabled()
{
    HWND window = OwnerWindow();
    // With no main window there is nothing that could be disabled, so the answer is true.
    return !window || IsWindowEnabled(window);
}

DWORD CAppEngineServices::GetPlayerState()
{
    CMainFrame* frame = Frame();
    return frame ? frame->GetPlayerState() : 0;
}

bool CAppEngineServices::LocateMissingFile(const char* path, char* newPath, size_t size)
{
    char located[MAX_PATH] = {};
    if (!g_app || !newPath || size == 0 || !g_app->LocateMissingFile(path, located))
        return false;
    // The smaller size bounds the copy, terminator included: a 64-byte buffer receives at most 63
    // characters.
    lstrcpynA(newPath, located, static_cast<int>(size < MAX_PATH ? size : MAX_PATH));
    return true;
}

HRESULT CAppEngineServices::DownloadMissingComponent()
{
    return g_app && g_app->DownloadMissingComponent(OwnerWindow()) ? S_OK : E_FAIL;
}

IUnknown* CAppEngineServices::GetUpdateEngine()
{
    if (!g_app)
        return nullptr;
    // The application keeps a reference of its own while the players run.
    ComPtr<IUpdateEngine> engine(g_app->GetUpdateEngine());
    // The local reference ends on return, so the caller gets a borrowed pointer and must not
    // release it.
    return engine.get();
}

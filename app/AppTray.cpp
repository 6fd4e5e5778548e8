// The system-tray companion program: its Run entry, starting and closing it,
// and telling it the player state.
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/RegistryKey.h"

#include <string>

namespace {

constexpr UINT WM_TRAY_PLAY_STATE = 4624;
constexpr DWORD kStatePlaying = 0x02;
constexpr DWORD kStatePaused = 0x04;
constexpr DWORD kStateRecording = 0x08;
constexpr DWORD kStateListening = 0x10;
constexpr WPARAM kTrayStopped = 0;
constexpr WPARAM kTrayPlaying = 1;
constexpr WPARAM kTrayPaused = 2;

// The tray program's path beside the program: "AppPath" without its quotes,
// its file name replaced.
std::string TrayProgramPath()
{
    std::string quotedDefault = "\"";
    quotedDefault += kDefaultAppPath;
    quotedDefault += '"';
    char appPath[MAX_PATH] = {};
    CApp::GetPrefString(kPrefAppPath, quotedDefault.c_str(), appPath, sizeof appPath);
    std::string path;
    for (const char* at = appPath; *at; ++at) {
        if (*at != '"')
            path += *at;
    }
    const size_t slash = path.rfind('\\');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
    return path + kTrayProgramName;
}

HWND FindTray()
{
    return FindWindowA(kTrayWindowClass, nullptr);
}

} // namespace

void CApp::NotifyTrayState(DWORD playerState)
{
    HWND tray = FindTray();
    if (!tray)
        return;
    WPARAM state = kTrayStopped;
    if (playerState & kStatePaused)
        state = kTrayPaused;
    else if (playerState & (kStatePlaying | kStateListening))
        state = kTrayPlaying;
    PostMessageA(tray, WM_TRAY_PLAY_STATE, state, (playerState & kStateRecording) ? 1 : 0);
}

void CApp::SetTrayAutoStart(bool on)
{
    CRegistryKey run;
    if (!run.Create(HKEY_CURRENT_USER, kRunKey))
        return;
    if (on)
        run.SetString(kTrayRunValue, ("\"" + TrayProgramPath() + "\"").c_str());
    else
        run.DeleteValue(kTrayRunValue);
}

bool CApp::IsTrayAutoStart() const
{
    CRegistryKey run;
    char value[MAX_PATH] = {};
    return run.Create(HKEY_CURRENT_USER, kRunKey) &&
           run.GetString(kTrayRunValue, "", value, sizeof value - 1) && value[0];
}

void CApp::StartTrayProgram()
{
    if (FindTray())
        return;
    // Quoted, so that a folder with blanks cannot start another program.
    const std::string command = "\"" + TrayProgramPath() + "\"";
    WinExec(command.c_str(), SW_SHOW);
}

void CApp::CloseTrayProgram()
{
    if (HWND tray = FindTray())
        PostMessageA(tray, WM_CLOSE, 0, 0);
}

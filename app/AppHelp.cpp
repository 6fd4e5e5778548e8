// The help file beside the program.
#include "app/App.h"

#include "app/PrefKeys.h"

#include <string>

namespace {

constexpr char kHelpFileName[] = "Cantbox.hlp";
constexpr char kHelpFilter[] = "Help Files(*.hlp)\0*.hlp\0";
constexpr char kHelpWindowClass[] = "MS_WINHELP";
constexpr char kHelpProgram[] = "winhlp32.exe";
constexpr DWORD kHelpStartMs = 10000;
constexpr DWORD kHelpPollMs = 50;

// Wine's WinHelp waits for the viewer it starts in a way that leaves a
// handle behind in this process each time, which adds up when help is opened
// and closed again and again. Elsewhere the system's viewer may only say
// that it cannot show this kind of help, so WinHelp keeps starting it there.
bool RunsOnWine()
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// The help viewer, started here when none runs, and its window waited for.
void StartHelpViewer()
{
    if (!RunsOnWine() || FindWindowA(kHelpWindowClass, nullptr))
        return;
    // By its full path in the system folders, not wherever the search would find one.
    char path[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    std::string program = std::string(path) + '\\' + kHelpProgram;
    if (!CApp::FileExists(program.c_str())) {
        const UINT windows = GetWindowsDirectoryA(path, sizeof path);
        if (windows == 0 || windows >= sizeof path)
            return;
        program = std::string(path) + '\\' + kHelpProgram;
    }
    std::string command = "\"" + program + "\" -x";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return; // WinHelp tries on its own
    CloseHandle(process.hThread);
    for (DWORD waited = 0; waited < kHelpStartMs && !FindWindowA(kHelpWindowClass, nullptr);
         waited += kHelpPollMs) {
        if (WaitForSingleObject(process.hProcess, kHelpPollMs) == WAIT_OBJECT_0)
            break;
    }
    CloseHandle(process.hProcess);
}

bool OpenHelp(HWND owner, const char* file, DWORD topic)
{
    // A missing file would make WinHelp show its own box and block.
    if (!CApp::FileExists(file))
        return false;
    StartHelpViewer();
    return topic ? WinHelpA(owner, file, HELP_CONTEXT, topic) != FALSE
                 : WinHelpA(owner, file, HELP_FINDER, 0) != FALSE;
}

} // namespace

void CApp::ShowHelp(DWORD topic)
{
    const std::string file = std::string(m_appFolder) + kHelpFileName;
    if (OpenHelp(m_mainWindow, file.c_str(), topic))
        return;
    char chosen[MAX_PATH] = {};
    if (ChooseFile(m_mainWindow, chosen, sizeof chosen, kHelpFilter, m_appFolder))
        OpenHelp(m_mainWindow, chosen, topic);
}

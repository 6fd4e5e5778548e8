/*
 * Reaches the program from the tray program's own process. FindCantaroWindow looks the main window
 * up afresh on each call, so no handle is kept that could outlive the program, and PostToCantaro
 * and OpenCantaro build on it.
 */
#include "CantaroLink.h"

#include "sdk/TrayProgram.h"

#include <string>

using namespace tray_program;

HWND FindCantaroWindow()
{
    // The beacon window's user data holds the main window's handle; IsWindow drops a handle whose
    // window is gone.
    HWND beacon = FindWindowA(kBeaconClass, nullptr);
    if (!beacon)
        return nullptr;
    HWND window = reinterpret_cast<HWND>(GetWindowLongPtrA(beacon, GWLP_USERDATA));
    return window && IsWindow(window) ? window : nullptr;
}

bool PostToCantaro(UINT message)
{
    HWND window = FindCantaroWindow();
    return window && PostMessageA(window, message, 0, 0);
}

bool StartCantaro(const char* arguments)
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // On truncation the call returns the buffer size, so a length equal to MAX_PATH also counts as
    // failure.
    if (length == 0 || length >= sizeof path)
        return false;
    std::string program = path;
    const size_t slash = program.rfind('\\');
    program.erase(slash == std::string::npos ? 0 : slash + 1);
    const std::string folder = program;
    program += kProgramFile;

    // Quoted, so that a folder with blanks cannot start another program.
    std::string command = "\"" + program + "\"";
    if (arguments && *arguments)
        command += std::string(" ") + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return false;
    // Closing both handles leaves the new program running.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void OpenCantaro()
{
    HWND window = FindCantaroWindow();
    if (!window) {
        StartCantaro("");
        return;
    }
    // A minimised window still counts as visible, so IsIconic has to be asked first.
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else if (!IsWindowVisible(window))
        ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

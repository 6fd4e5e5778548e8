// zsystray.exe: the tray companion. It runs once per session, started from
// the user's Run entry or by the program, and ends on WM_CLOSE or its menu.
#include "CantaroLink.h"
#include "TrayWindow.h"
#include "sdk/TrayProgram.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (FindWindowA(tray_program::kWindowClass, nullptr))
        return 0;
    CTrayWindow window;
    if (!window.Create(instance))
        return 1;
    // The automatic update check is the tray program's to start while it
    // runs; the program asks only when no tray program is there.
    if (HWND cantaro = FindCantaroWindow())
        PostMessageA(cantaro, tray_program::WM_TRAY_UPDATE_ENGINE, 0, 0);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

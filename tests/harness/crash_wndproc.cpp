// Must fail its run as a crash: faults inside a window procedure, where Wine
// would otherwise swallow the exception and go on.
#include "tests/support/CrashGuard.h"

#include <windows.h>

static LRESULT CALLBACK FaultingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) {
        volatile int* volatile target = nullptr;
        *target = 1; // NOLINT(clang-analyzer-core.NullDereference): the crash under test
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int main()
{
    testsupport::InstallCrashGuard();
    WNDCLASSA cls = {};
    cls.lpfnWndProc = FaultingProc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = "HarnessFault";
    RegisterClassA(&cls);
    HWND window = CreateWindowA("HarnessFault", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                cls.hInstance, nullptr);
    SendMessageA(window, WM_APP, 0, 0);
    return 0;
}

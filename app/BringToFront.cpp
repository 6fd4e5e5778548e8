#include "app/BringToFront.h"

#include "common/PlatformInfo.h"

void BringWindowToFront(HWND window, bool force)
{
    PlatformInfo info{};
    if (!force || GetPlatformInfo(&info) != kPlatformWin98) {
        SetForegroundWindow(window);
        return;
    }
    DWORD savedTimeout = 0;
    SystemParametersInfoA(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0);
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    SystemParametersInfoA(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(savedTimeout)), 0);
}

#include "kits/toolkit/VLGui.h"

#include "kits/toolkit/ToolTip.h"
#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/Window.h"

#include <commctrl.h>

#include <string>

namespace {

// Start and end run on the UI thread, before and after every window.
int g_initCount = 0;
HINSTANCE g_instance = nullptr;
std::string g_dllPath;
UniqueFont g_controlsFont;

} // namespace

// The toolkit class's procedure only joins each new window to its object;
// from then on the object's subclass sees every message.
LRESULT CALLBACK VLClassWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (auto* object = static_cast<CVLWindow*>(create->lpCreateParams))
            object->Join(window, true);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool VLGuiInitialize(HINSTANCE instance)
{
    if (g_initCount++ > 0)
        return true;
    g_instance = instance ? instance : GetModuleHandleA(nullptr);

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    // No background brush: every window paints all of itself, which keeps it
    // from flickering.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = VLClassWindowProc;
    windowClass.hInstance = g_instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kVLWindowClassName;
    if (!RegisterClassExA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        g_initCount = 0;
        return false;
    }

    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        g_controlsFont.reset(CreateFontIndirectA(&metrics.lfMessageFont));
    return true;
}

void VLGuiTerminate()
{
    if (g_initCount == 0 || --g_initCount > 0)
        return;
    VLToolTipEnd();
    UnregisterClassA(kVLWindowClassName, g_instance);
    g_controlsFont.reset();
}

bool VLGuiIsInitialized()
{
    return g_initCount > 0;
}

HINSTANCE VLGuiGetInstance()
{
    return g_instance ? g_instance : GetModuleHandleA(nullptr);
}

void VLGuiImplicitSetDLLAccessPath(const char* folders)
{
    g_dllPath = folders ? folders : "";
}

const char* VLGuiGetDLLAccessPath()
{
    return g_dllPath.c_str();
}

HFONT VLGuiGetControlsFont()
{
    return g_controlsFont ? g_controlsFont.get()
                          : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

BOOL VLDrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    return DrawFrameControl(dc, rect, type, state);
}

#include "kits/toolkit/ToolTip.h"

#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/VLGui.h"

#include <commctrl.h>

namespace {

// The UI thread alone makes and uses tips.
UniqueWindow g_tipWindow;

constexpr int kTipMaxWidth = 400;

TTTOOLINFOA ToolFor(HWND window, const char* text)
{
    TTTOOLINFOA tool = {};
    // The older size: every common-controls version takes it.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = const_cast<char*>(text);
    return tool;
}

HWND EnsureTipWindow()
{
    if (!g_tipWindow) {
        g_tipWindow.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                          WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                          nullptr, VLGuiGetInstance(), nullptr));
        if (g_tipWindow)
            SendMessageA(g_tipWindow.get(), TTM_SETMAXTIPWIDTH, 0, kTipMaxWidth);
    }
    return g_tipWindow.get();
}

} // namespace

bool VLToolTipSet(HWND window, const char* text)
{
    HWND tips = EnsureTipWindow();
    if (!tips || !window)
        return false;
    TTTOOLINFOA tool = ToolFor(window, text);
    TTTOOLINFOA existing = ToolFor(window, nullptr);
    if (SendMessageA(tips, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&existing))) {
        SendMessageA(tips, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
        return true;
    }
    return SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

void VLToolTipRemove(HWND window)
{
    if (!g_tipWindow || !window)
        return;
    TTTOOLINFOA tool = ToolFor(window, nullptr);
    SendMessageA(g_tipWindow.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND VLToolTipWindow()
{
    return g_tipWindow.get();
}

void VLToolTipEnd()
{
    g_tipWindow.reset();
}

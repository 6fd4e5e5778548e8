#include "kits/toolkit/Frame.h"

#include "kits/toolkit/VLGui.h"

bool CVLFrame::Create(CVLWindow* parent, HMENU menu, int x, int y, int width, int height,
                      DWORD style, const char* title)
{
    HWND owner = parent ? parent->GetWindowHandle() : nullptr;
    DWORD win32Style = VLWin32Style(style, false);
    if ((win32Style & (WS_POPUP | WS_CHILD | WS_CAPTION)) == 0)
        win32Style |= WS_OVERLAPPEDWINDOW;
    SetPaintEvents(true);
    return CreateOfClass(kVLWindowClassName, owner, win32Style, VLWin32ExStyle(style), x, y, width,
                         height, title, menu);
}

HMENU CVLFrame::GetMenu() const
{
    return GetWindowHandle() ? ::GetMenu(GetWindowHandle()) : nullptr;
}

HMENU CVLFrame::SetMenu(HMENU menu)
{
    HWND window = GetWindowHandle();
    if (!window)
        return nullptr;
    HMENU old = ::GetMenu(window);
    ::SetMenu(window, menu);
    DrawMenuBar(window);
    return old;
}

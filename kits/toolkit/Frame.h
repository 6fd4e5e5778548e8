// A top-level window with an optional menu bar.
#pragma once

#include "kits/toolkit/Menu.h"
#include "kits/toolkit/Window.h"

class CVLFrame : public CVLWindow
{
public:
    using CVLWindow::Create;
    // menu: a bar that the window takes over (destroyed with it), or null.
    // A style without Win32 bits gives an overlapped window.
    virtual bool Create(CVLWindow* parent, HMENU menu, int x, int y, int width, int height,
                        DWORD style, const char* title);
    virtual HMENU GetMenu() const;
    // Puts a bar in place (or none) and hands the old one back to the caller.
    virtual HMENU SetMenu(HMENU menu);
};

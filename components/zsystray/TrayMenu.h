// The tray icon's menu: the transport commands, the play modes, opening and
// upgrading the program, and leaving the tray.
#pragma once

#include <windows.h>

// Shows the menu at the cursor and carries out the chosen command. window:
// the tray program's window, which owns the menu. Ends the tray program's
// loop when the user chooses to leave it.
void RunTrayMenu(HWND window);

// The default command (a double click on the icon).
void OpenFromTray();

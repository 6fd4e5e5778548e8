// The first run of an installation ("FirstTime" not 0): the main window is
// shown at once, the configuration wizard runs, the drive gets its known
// settings, the tray program is set to start with the session, and the
// sites page opens when online.
#pragma once

class CApp;
class CMainFrame;

void RunFirstRunIfDue(CApp& app, CMainFrame& frame, int showState);

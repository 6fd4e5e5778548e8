// The steps of CApp::Init that read and write settings, one function each
// (AppInitSettings.cpp). All run on the UI thread.
#pragma once

#include <windows.h>

class CApp;
class CCDInfoClient;
class CMainFrame;

// The proxy settings and the e-mail address for the look-up client.
void ConfigureLookupClient(CApp& app, CCDInfoClient& client);

// The music, temporary, download, database and Music Search folders: each
// missing preference gets its default, and each folder is made (one level).
void PrepareFolders(CApp& app);

// Opens the CD device and selects the drive of "CDDevice".
void SelectCDDevice();

// Each naming template that is missing gets its default written.
void WriteMissingNameTemplates(CApp& app);

// Opens the library. When it does not open the user is told and may have
// the last saved copy restored; false when it is still not open.
bool OpenLibrary(CApp& app);

// A client identifier that is missing or not 36 characters long is replaced.
void EnsureClientId(CApp& app);

// The engine's and the CD device's reading settings.
void ApplyCDReadingSettings();

// Shows the frame as the program's show state asks (0 keeps it hidden).
void ShowMainFrame(CMainFrame& frame, int showState);

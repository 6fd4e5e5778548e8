/*
 * Does the settings work of start-up for CApp::Init, which calls these steps in a fixed order.
 * Stored preferences are read, missing ones are filled with defaults, and the values are handed to
 * the look-up client, the encoder, the CD reader and the engine. Folders are prepared before the
 * library is opened, because the database folder has to exist by then. OpenLibrary is the one step
 * that reports failure, and Init ends the start when it does.
 */
#include "app/AppInitSteps.h"

#include "app/App.h"

#include <windows.h>
#include <shellapi.h>

#include "app/PrefKeys.h"
#include "app/StartupPrefs.h"
#include "common/DynString.h"
#include "common/Scramble.h"
#include "common/Uuid.h"
#include "engine/cd/CDAudio.h"
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/core/Engine.h"
#include "library/db/MusicDatabase.h"
#include "mainwnd/MainFrame.h"

#include <cstring>
#include <string>

namespace {

// 32 hex digits and 4 hyphens, the length of a GUID written without braces.
constexpr size_t kClientIdLength = 36;
constexpr DWORD kFailOnSyncErrorsOn = 1;
constexpr char kLibraryCaption[] = "Cantaro";
constexpr char kLibraryRestoreQuestion[] =
    "Cantaro could not open its music library. Would you like to restore the "
    "library from the "
    "last saved copy?";
constexpr char kLibraryUnavailable[] =
    "Cantaro could not open its music library and has to close. Make sure that "
    "no other "
    "program uses the library's files and that its folder can be written to.";

// Returns the stored folder, or stores the fallback and returns that. The legacy flag picks the
// functions for both reading and writing, so a value is written back where it will be read next
// time.
std::string FolderPref(const char* name, const std::string& fallback, bool legacy)
{
    char folder[MAX_PATH] = {};
    const bool read = legacy ? CApp::GetLegacyPrefString(name, fallback.c_str(), folder, MAX_PATH)
                             : CApp::GetPrefString(name, fallback.c_str(), folder, MAX_PATH);
    // False means nothing was stored; the buffer then holds the fallback, which is what gets
    // written.
    if (!read) {
        if (legacy)
            CApp::SetLegacyPrefString(name, folder);
        else
            CApp::SetPrefString(name, folder);
    }
    return folder;
}

DWORD UserDword(const char* name, DWORD fallback)
{
    DWORD value = fallback;
    CApp::GetUserPrefDWORD(name, fallback, &value);
    return value;
}

} // namespace

void ConfigureLookupClient(CApp& app, CCDInfoClient& client)
{
    char host[MAX_PATH] = {};
    char email[MAX_PATH] = {};
    WORD port = 0;
    bool useProxy = false;
    app.GetProxyHost(host, sizeof host);
    // May come from the shared player preferences or be the placeholder, so the client gets some
    // address even if the user never gave one.
    app.GetEmailAddress(email, sizeof email);
    app.GetProxyPort(&port);
    app.GetProxySupport(&useProxy);
    client.SetProxyHost(host);
    client.SetProxyPort(port);
    client.SetEmailAddress(email);
    client.SetUseProxy(useProxy);
    // A look-up ends early once the user has asked the program to close.
    client.SetAbortCheck([] { return CMainFrame::IsCloseRequested() || CApp::IsClosing(); });
}

void PrepareFolders(CApp& app)
{
    const std::string appFolder = app.GetAppFolder();
    // CreateDirectoryA makes only the last folder of a path and fails if it is already there. The
    // result is ignored because an existing folder is the normal case after the first run.
    CreateDirectoryA(FolderPref(kPrefDestAudioPath, kDefaultMusicFolder, false).c_str(), nullptr);

    char temporary[MAX_PATH] = {};
    app.GetTempAudioPath(temporary, sizeof temporary);
    // Setting the path just read looks idle but is not: it stores a default that was missing and
    // tells the encoder where to write.
    app.SetTempAudioPath(temporary);
    CreateDirectoryA(temporary, nullptr);

    CreateDirectoryA(FolderPref(kPrefDownloadDir, kDefaultMusicFolder, false).c_str(), nullptr);
    // Written at each start, so the preference follows the program when it is moved to another
    // folder.
    CApp::SetPrefString(kPrefAppPath, (appFolder + kProgramFileName).c_str());
    CreateDirectoryA(FolderPref(kPrefDatabasePath, appFolder + "db\\", true).c_str(), nullptr);

    char musicSearch[MAX_PATH] = {};
    app.GetMSearchPath(musicSearch, sizeof musicSearch);
    app.SetMSearchPath(musicSearch);
}

void SelectCDDevice()
{
    CCDAudio cd;
    cd.Init();
    cd.SelectDevice(static_cast<LONG>(UserDword(kPrefCDDevice, 0)));
}

// One buffer serves all three in turn. When a getter returns false it has left its default there,
// for example "[Artist] - [TrackName]", and the setter stores exactly that.
void WriteMissingNameTemplates(CApp& app)
{
    char text[MAX_PATH] = {};
    if (!app.GetTrackNameTemplate(text, sizeof text))
        app.SetTrackNameTemplate(text);
    if (!app.GetUnknownTrackNameTemplate(text, sizeof text))
        app.SetUnknownTrackNameTemplate(text);
    if (!app.GetCDNameTemplate(text, sizeof text))
        app.SetCDNameTemplate(text);
}

// Returns true only with the library open. The order is open, close, ask, restore, open again; if
// that fails too, the user is told and Init ends the program.
bool OpenLibrary(CApp& app)
{
    CMusicDatabase* database = CApp::GetDatabase();
    if (database->Open())
        return true;
    // A library that is only partly there is never used: the saved copy or
    // nothing.
    database->Close();
    // Evaluated from left to right: without a Yes nothing is restored, and without a successful
    // restore the library is not opened again.
    if (MessageBoxA(app.GetMainWindowHandle(), kLibraryRestoreQuestion, kLibraryCaption,
                    MB_YESNO | MB_ICONEXCLAMATION) == IDYES &&
        database->RestoreDatabase() && database->Open())
        return true;
    // The second Open may have failed halfway, so the database is closed once more before giving
    // up.
    database->Close();
    MessageBoxA(app.GetMainWindowHandle(), kLibraryUnavailable, kLibraryCaption,
                MB_OK | MB_ICONSTOP);
    return false;
}

// Keeps a stored id of the right length, so an installation holds on to its id from run to run. A
// missing id, or one that unscrambles to another length, is replaced.
void EnsureClientId(CApp& app)
{
    std::unique_ptr<char[]> id = app.GetClientId();
    if (id && std::strlen(id.get()) == kClientIdLength)
        return;
    GUID guid{};
    CDynString text;
    // Nothing is stored on failure, so the next start tries again.
    if (FAILED(CUuidGenerator().CreateGuid(&guid)) || FAILED(GuidToString(guid, &text)))
        return;
    if (std::unique_ptr<char[]> scrambled = ScrambleString(text.GetText()))
        CApp::SetPrefString(kPrefClientId, scrambled.get());
}

void ApplyCDReadingSettings()
{
    DWORD extractMode = 0;
    CApp::GetPrefDWORD(kPrefExtractMode, 0, &extractMode);
    CEngine* engine = CApp::GetEngine();
    engine->SetExtractMode(static_cast<LONG>(extractMode));
    // Any value but 0 turns this on, whereas the sync error setting below is on only for exactly
    // 1; a stored 2 would leave that one off.
    engine->SetSpinUpCD(UserDword(kPrefSpinUpCD, 0) != 0);

    CCDAudio cd;
    cd.SetFrameBegin(static_cast<LONG>(UserDword(kPrefFrameBegin, 0)));
    cd.SetFrameEnd(static_cast<LONG>(UserDword(kPrefFrameEnd, 0)));
    cd.SetFrameDiscard(static_cast<LONG>(UserDword(kPrefFrameDiscard, 0)));
    cd.SetFailOnSyncErrors(UserDword(kPrefFailOnSyncErrors, 0) == kFailOnSyncErrorsOn);
    cd.SetDeviceType(static_cast<LONG>(UserDword(kPrefDeviceType, 0)));
}

// Every state but SW_HIDE becomes a normal window in the foreground, so a shortcut set to start
// minimized still opens normally.
void ShowMainFrame(CMainFrame& frame, int showState)
{
    if (showState != SW_HIDE) {
        frame.Show(SW_SHOWNORMAL);
        frame.SetForegroundWindow(true);
    } else {
        frame.Show(SW_HIDE);
    }
}

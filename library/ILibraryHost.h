// What the library needs from the application above it. The application
// implements it with its preferences, its error reporter and the main
// window; tests implement it with a fake.
#pragma once

#include "common/DynString.h"

#include <windows.h>

// Values of a recorded track from its own CD, from which the application
// builds the file name after its naming template.
struct TrackNaming
{
    int cdId = -1;
    int trackIndex = 0; // 0-based
    CDynString toc;     // the CD's table-of-contents text
    CDynString title;
    CDynString artist;
    CDynString album;
    CDynString genre;
    CDynString extension; // with its dot, taken from the file being renamed
};

class ILibraryHost
{
public:
    virtual ~ILibraryHost() = default;

    // The database folder, ending with a backslash.
    virtual CDynString GetDatabasePath() = 0;
    // Machine-wide DWORD preferences ("DbCorrupt", "EnableFileRenaming").
    virtual DWORD GetPrefDWORD(const char* name, DWORD defaultValue) = 0;
    virtual void SetPrefDWORD(const char* name, DWORD value) = 0;
    // The legacy text preferences ("DatabasePath").
    virtual void SetLegacyPrefString(const char* name, const char* value) = 0;

    // Shows one of the program's error codes (0x800404C1 ...).
    virtual void ReportError(HRESULT code) = 0;
    // The same for a text that names what failed (a file's path), put in
    // place of the "%s" of the code's message.
    virtual void ReportErrorText(HRESULT code, const char* /*text*/) { ReportError(code); }
    // A message box over the main window; answers the button (0 when
    // nothing could be shown).
    virtual int ShowMessage(const char* /*text*/, const char* /*caption*/, UINT /*flags*/)
    {
        return 0;
    }
    // Asks whether to restore the library from the last saved copy.
    virtual bool AskRestoreDatabase() = 0;
    // A note for the developer ("Seek failed"); release builds may drop it.
    virtual void ShowDebugMessage(const char* text) = 0;

    // The full path under which a recorded track is named: the folder, the
    // expanded naming template, the counter as "(n)" when n is 1 or more,
    // and the extension given.
    virtual CDynString BuildTrackPath(const TrackNaming& naming, int counter) = 0;

    // Shows a playlist on the Library page, and plays it when asked.
    virtual void ShowInLibrary(int playlistId, bool play) = 0;
};

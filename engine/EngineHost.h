// IEngineHost: what the engine needs from the application above it. The
// application installs its implementation at start-up; tests install a fake.
// Until one is installed every preference reads as its default and errors
// are dropped.
#pragma once

#include <windows.h>

#include <string>

class IEngineHost
{
public:
    virtual ~IEngineHost() = default;

    // Machine-wide preferences.
    virtual DWORD GetPrefDWORD(const char* name, DWORD defaultValue) = 0;
    virtual void SetPrefDWORD(const char* name, DWORD value) = 0;
    virtual std::string GetPrefString(const char* name, const char* defaultValue) = 0;
    // The current user's preferences.
    virtual DWORD GetUserPrefDWORD(const char* name, DWORD defaultValue) = 0;

    // Shows the error with this code to the user (or logs it when nobody looks).
    virtual void ReportError(HRESULT code) = 0;
    // Shows a message box with the program's caption; answers the button.
    virtual int ShowMessage(const char* text, const char* caption, UINT flags) = 0;
    // Selects this track of the library on the Library page.
    virtual void ShowInLibrary(long trackId) = 0;
};

// The host in use: never null (a host of defaults until one is set).
IEngineHost& GetEngineHost();
// Installs host (null goes back to the defaults); answers the one before.
IEngineHost* SetEngineHost(IEngineHost* host);

// The program's own error codes that the engine reports.
constexpr HRESULT kErrWaveNotStereo = static_cast<HRESULT>(0x800404CDL);
constexpr HRESULT kErrDriveCannotRead = static_cast<HRESULT>(0x800404C3L);

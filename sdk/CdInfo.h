// The CD-information look-up DLL (zcdinfo.dll) and the program that drives it.
// The DLL's "CreateObject" export gives an object that answers ICDInfoEngine;
// the program hands it the disc's table of contents and gets the names back
// through its own ICDInfoCallback, all within StartLookup.
#pragma once

#include <windows.h>
#include <unknwn.h>

// Outcomes of ICDInfoEngine::StartLookup besides 0 (found and reported).
// The program maps each to its message and decides from it whether the CD
// stays pending for a later try.
// No entry for this disc (a success code: the look-up itself worked).
inline constexpr HRESULT kCdInfoNoMatch = static_cast<HRESULT>(0x00040042L);
// The server's answer was not understood, or the disc could not be asked for.
inline constexpr HRESULT kCdInfoProtocolError = static_cast<HRESULT>(0x80040004L);
// The server or the proxy could not be reached, or its name is unknown.
inline constexpr HRESULT kCdInfoCannotConnect = static_cast<HRESULT>(0x80040047L);
// The server did not answer in time.
inline constexpr HRESULT kCdInfoTimedOut = static_cast<HRESULT>(0x8004004CL);
// The machine is offline (the program's own check, before any request).
inline constexpr HRESULT kCdInfoOffline = static_cast<HRESULT>(0x8004004FL);
// The server answered with an error of its own (HTTP or CDDB server error).
inline constexpr HRESULT kCdInfoServerError = static_cast<HRESULT>(0x800400D0L);
// The user cancelled the look-up, for instance when asked to pick one of
// several matches.
inline constexpr HRESULT kCdInfoCancelled = static_cast<HRESULT>(0x80040088L);
// The server refuses more requests for now.
inline constexpr HRESULT kCdInfoTooManyRequests = static_cast<HRESULT>(0x800400CEL);
// E_ABORT: ICDInfoCallback::QueryAbort asked to stop.

// The failures that say nothing about the disc, only about the line to the
// server: a later try may well succeed.
inline constexpr bool IsCdInfoConnectionFailure(HRESULT result)
{
    return result == kCdInfoCannotConnect || result == kCdInfoTimedOut ||
           result == kCdInfoOffline || result == kCdInfoServerError;
}

// Implemented by the program. Every call comes on the thread that called
// ICDInfoEngine::StartLookup, during that call.
// {3B0F6A21-7C44-4E1D-9A52-61C3D8E0B701}
inline constexpr GUID IID_ICDInfoCallback = {
    0x3b0f6a21, 0x7c44, 0x4e1d, {0x9a, 0x52, 0x61, 0xc3, 0xd8, 0xe0, 0xb7, 0x01}};
struct ICDInfoCallback : public IUnknown
{
    // Name of track number (1 to 99), in the ANSI code page.
    virtual HRESULT STDMETHODCALLTYPE OnTrackName(LONG number, const char* text) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnGenre(const char* text) = 0;
    // "Artist / Title", or the title alone when the disc names no artist.
    virtual HRESULT STDMETHODCALLTYPE OnArtistAndTitle(const char* text) = 0;
    // Asks the program to hand over the table of contents now, through
    // SetTrackCount, SetTrackStart and SetLeadOut.
    virtual HRESULT STDMETHODCALLTYPE OnSendTOC() = 0;
    // E_ABORT when the look-up is to stop at once, else 0. Asked often.
    virtual HRESULT STDMETHODCALLTYPE QueryAbort() = 0;
};

// Implemented by zcdinfo.dll. Settings come on any thread before a look-up,
// never during one.
// {3B0F6A22-7C44-4E1D-9A52-61C3D8E0B701}
inline constexpr GUID IID_ICDInfoEngine = {
    0x3b0f6a22, 0x7c44, 0x4e1d, {0x9a, 0x52, 0x61, 0xc3, 0xd8, 0xe0, 0xb7, 0x01}};
struct ICDInfoEngine : public IUnknown
{
    // The engine holds no reference between look-ups (the callback is
    // usually the object that owns the engine, and a reference each way
    // would keep both alive): the caller keeps it alive until it sets null
    // or lets go of the engine. During StartLookup the engine holds one.
    virtual HRESULT STDMETHODCALLTYPE SetCallback(ICDInfoCallback* callback) = 0;
    // Runs one whole look-up: asks for the table of contents, asks the
    // server, reports the names. 0 or one of the kCdInfo codes, or E_ABORT.
    virtual HRESULT STDMETHODCALLTYPE StartLookup() = 0;
    // Identifies the user to the server ("user@host").
    virtual HRESULT STDMETHODCALLTYPE SetEmailAddress(const char* address) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProxyHost(const char* host) = 0;
    // The table of contents. Positions are absolute MSF, so the first track
    // of a disc without a hidden first track starts at 0:02:00. The lead-out
    // comes one frame late: the last track's start plus its length plus one,
    // as the program has always handed it over; the engine allows for that.
    virtual HRESULT STDMETHODCALLTYPE SetTrackCount(LONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTrackStart(LONG number, LONG minutes, LONG seconds,
                                                    LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetLeadOut(LONG minutes, LONG seconds, LONG frames) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProxyPort(USHORT port) = 0;
    virtual HRESULT STDMETHODCALLTYPE UseProxy(BYTE use) = 0;
    // The owner of anything the engine shows.
    virtual HRESULT STDMETHODCALLTYPE SetParentWindow(HWND window) = 0;
    // Shows the engine's settings to the user: which server it asks.
    virtual HRESULT STDMETHODCALLTYPE RunCommand() = 0;
};

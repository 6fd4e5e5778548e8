// The player object of the playback component (PAGetPlayer in
// sdk/Playback.h): the services that the program reaches through it. The
// program asks its application object for these interfaces, which hands any
// id it does not know itself to the player object.
//
// Every method is __stdcall. Texts are in the ANSI code page.
#pragma once

#include "common/Buffer.h"

#include <windows.h>
#include <unknwn.h>

// {DFC8C4E3-19A2-4A95-B976-95B7F16E88F6}
inline constexpr GUID IID_IHyperlinkNavigator = {
    0xdfc8c4e3, 0x19a2, 0x4a95, {0xb9, 0x76, 0x95, 0xb7, 0xf1, 0x6e, 0x88, 0xf6}};
// {6B0E5633-8E1F-44F7-8807-8EAFFE61583C}
inline constexpr GUID IID_IErrorReporting = {
    0x6b0e5633, 0x8e1f, 0x44f7, {0x88, 0x07, 0x8e, 0xaf, 0xfe, 0x61, 0x58, 0x3c}};
// {0B271FD1-A2EE-45B2-955F-7F5695443715}
inline constexpr GUID IID_IPlayerErrorControl = {
    0x0b271fd1, 0xa2ee, 0x45b2, {0x95, 0x5f, 0x7f, 0x56, 0x95, 0x44, 0x37, 0x15}};
// {490818D8-10C1-4F2D-B485-E121A2B5E298}
inline constexpr GUID IID_IErrorSink = {
    0x490818d8, 0x10c1, 0x4f2d, {0xb4, 0x85, 0xe1, 0x21, 0xa2, 0xb5, 0xe2, 0x98}};
// {FEF47D4C-5D81-4BBD-9289-951BDC8CD934}
inline constexpr GUID IID_IComponentRegistry = {
    0xfef47d4c, 0x5d81, 0x4bbd, {0x92, 0x89, 0x95, 0x1b, 0xdc, 0x8c, 0xd9, 0x34}};
// {8BC4BF58-1B65-4421-B28B-D0A91E2DFB4D}
inline constexpr GUID IID_IPlayerControl = {
    0x8bc4bf58, 0x1b65, 0x4421, {0xb2, 0x8b, 0xd0, 0xa9, 0x1e, 0x2d, 0xfb, 0x4d}};

// The browser target of a page that the program opens.
inline constexpr char kDefaultBrowserTarget[] = "_ot-default";

struct IHyperlinkNavigator : public IUnknown
{
    // Opens the address in the web browser. Only "http", "https" and
    // "file" addresses are opened; E_INVALIDARG for any other.
    virtual HRESULT STDMETHODCALLTYPE Navigate(const char* url, const char* target) = 0;
};

// Severity of Report.
inline constexpr DWORD kErrorSeverityError = 3;

// The error service: the player's own, and the program's error reporter
// under the same id, so that either can stand in for the other.
struct IErrorReporting : public IUnknown
{
    // Shows the error (the program's reporter) or hands it to the error
    // sinks (the player's service). extraText fills "%s" of the error's
    // text; moreInfoSource may offer the action behind "More Info".
    virtual HRESULT STDMETHODCALLTYPE Report(DWORD severity, HRESULT code, DWORD userCode,
                                             const char* extraText, IUnknown* moreInfoSource) = 0;
    // A new text of the code (one reference), or null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, IBuffer** text) = 0;
};

// Through which the player reports its errors to the program.
struct IErrorSink : public IUnknown
{
    // moreInfoText and moreInfoUrl may be null.
    virtual HRESULT STDMETHODCALLTYPE ErrorOccurred(BOOL ignored, HRESULT code, DWORD userCode,
                                                    const char* moreInfoText,
                                                    const char* moreInfoUrl) = 0;
};

struct IPlayerErrorControl : public IUnknown
{
    // The player's text of one of its codes (one reference), or null.
    virtual HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, IBuffer** text) = 0;
    // The sinks that the player's error service hands errors to (one
    // reference kept while advised).
    virtual HRESULT STDMETHODCALLTYPE AdviseSink(IErrorSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseSink(IErrorSink* sink) = 0;
};

// Properties of a registry entry.
inline constexpr int kComponentName = 0;
inline constexpr int kComponentVersion = 1;
inline constexpr int kComponentLabel = 2;
inline constexpr int kComponentRequires = 14; // "Product:major.minor" values

// The components installed beside the player.
struct IComponentRegistry : public IUnknown
{
    // Reads the installed components again.
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // A text property of an entry (one reference); E_FAIL when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetProperty(int entry, int property, IBuffer** text) = 0;
    // One value of a property with several; E_FAIL past the last.
    virtual HRESULT STDMETHODCALLTYPE GetPropertyValue(int entry, int property, int index,
                                                       IBuffer** text) = 0;
};

// The player as the program drives it outside the play queue.
struct IPlayerControl : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OpenUrl(const char* url) = 0;
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
    // The address of what the player has open (one reference); E_FAIL when none.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSource(IBuffer** url) = 0;
};

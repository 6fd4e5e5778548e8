// The contract of the update engine, wkup3260.dll in the program's "update"
// folder. It checks whether a newer version of the program exists and can
// open its page, lists the browser's proxy and the file types that the
// program holds, and takes requests to repair or add components, which it
// declines: it never downloads or runs code. The program gives it a site
// object (IUpdateSite and the interfaces below it) through Init.
//
// Every method is __stdcall. Texts are in the ANSI code page.
#pragma once

#include "common/Buffer.h"
#include "common/ValueList.h"

#include <windows.h>
#include <unknwn.h>

// The stem of the DLL's name (MakeVersionedDllName) and its factories.
inline constexpr char kUpdateEngineStem[] = "wkup";
inline constexpr char kUpdateEngineFolder[] = "update\\";
inline constexpr char kWKCreateInstanceExport[] = "WKCreateInstance";
inline constexpr char kWKCreateAggregatedInstanceExport[] = "WKCreateAggregatedInstance";

// {7990E94D-3644-4187-A1BB-E5287DEECB75}
inline constexpr GUID IID_IUpdateEngine = {
    0x7990e94d, 0x3644, 0x4187, {0xa1, 0xbb, 0xe5, 0x28, 0x7d, 0xee, 0xcb, 0x75}};
// {91DF88FE-BE1A-4FF6-B500-89D9F61304A9}
inline constexpr GUID IID_IUpdateManager = {
    0x91df88fe, 0xbe1a, 0x4ff6, {0xb5, 0x00, 0x89, 0xd9, 0xf6, 0x13, 0x04, 0xa9}};
// {28814797-C122-4452-BC47-627019923685}
inline constexpr GUID IID_IBrowserProxyList = {
    0x28814797, 0xc122, 0x4452, {0xbc, 0x47, 0x62, 0x70, 0x19, 0x92, 0x36, 0x85}};
// {1C596AF7-8B52-47F3-B394-8B7E57A1340F}
inline constexpr GUID IID_IBrowserProxyEntry = {
    0x1c596af7, 0x8b52, 0x47f3, {0xb3, 0x94, 0x8b, 0x7e, 0x57, 0xa1, 0x34, 0x0f}};
// {8A3D395D-61BA-433A-BC8B-D16F5A8350D7}
inline constexpr GUID IID_IFileTypeList = {
    0x8a3d395d, 0x61ba, 0x433a, {0xbc, 0x8b, 0xd1, 0x6f, 0x5a, 0x83, 0x50, 0xd7}};

// The site's interfaces, which the program implements.
// {F2ECAC2B-BC1A-4E6F-A343-BEA5BA65F534}
inline constexpr GUID IID_IUpdateSite = {
    0xf2ecac2b, 0xbc1a, 0x4e6f, {0xa3, 0x43, 0xbe, 0xa5, 0xba, 0x65, 0xf5, 0x34}};
// {8D72A1B2-E650-4323-AD01-550E86729C58}
inline constexpr GUID IID_IUpdateNotice = {
    0x8d72a1b2, 0xe650, 0x4323, {0xad, 0x01, 0x55, 0x0e, 0x86, 0x72, 0x9c, 0x58}};
// {E8C2A782-A884-48C9-9DAC-2A9710A4B119}
inline constexpr GUID IID_IUpdatePlayerCallback = {
    0xe8c2a782, 0xa884, 0x48c9, {0x9d, 0xac, 0x2a, 0x97, 0x10, 0xa4, 0xb1, 0x19}};
// {172C4874-399B-4512-BFA5-A04E7F14D616}
inline constexpr GUID IID_IUpdateSiteProperties = {
    0x172c4874, 0x399b, 0x4512, {0xbf, 0xa5, 0xa0, 0x4e, 0x7f, 0x14, 0xd6, 0x16}};
// {FD839365-B553-407D-AAC2-C0DC3F2BD6C8}
inline constexpr GUID IID_IUpdateProduct = {
    0xfd839365, 0xb553, 0x407d, {0xaa, 0xc2, 0xc0, 0xdc, 0x3f, 0x2b, 0xd6, 0xc8}};

struct IUpdateSite;

// Results of the engine.
// No update address is set up ([services] update of components.ini is empty).
inline constexpr HRESULT kUpdateErrNotSetUp = static_cast<HRESULT>(0x80040601L);
// The version file could not be fetched, or is not one.
inline constexpr HRESULT kUpdateErrBadReply = static_cast<HRESULT>(0x80040602L);
// The engine does not install anything: a repair or component request is declined.
inline constexpr HRESULT kUpdateErrDeclined = static_cast<HRESULT>(0x80040603L);
// A check ended: a newer version exists (S_OK says the program is up to date).
inline constexpr HRESULT kUpdateNewerVersion = static_cast<HRESULT>(0x00040604L);

// The window over which the engine shows its messages, and the part of it
// that it may use (the Upgrade page hands its own window and client area).
struct UpdateHostWindow
{
    HWND window;
    RECT area;
};

// One proxy as the browser uses it. Both buffers hold a text with its
// terminator; the receiver releases them.
struct BrowserProxy
{
    DWORD set;     // not 0 when the browser uses a proxy
    IBuffer* host; // the proxy's host name
    WORD port;
    IBuffer* bypass; // the hosts reached without the proxy, ';'-separated
};

// The proxies of the browser, from the system's Internet settings.
struct IBrowserProxyEntry : public IUnknown
{
    // Fills the record; the caller releases its buffers. E_FAIL leaves it empty.
    virtual HRESULT STDMETHODCALLTYPE GetProxy(BrowserProxy* proxy) = 0;
    // The next entry (one reference), or null at the end.
    virtual HRESULT STDMETHODCALLTYPE GetNext(IBrowserProxyEntry** next) = 0;
};

struct IBrowserProxyList : public IUnknown
{
    // The first entry (one reference), or null when the browser has none.
    virtual HRESULT STDMETHODCALLTYPE GetFirst(IBrowserProxyEntry** entry) = 0;
};

// The file types that the program holds at the moment, by their names
// ("CD Audio", "MP3 Audio Clip", ...; see sdk/ClientService.h).
struct IFileTypeList : public IUnknown
{
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The name of an entry (one reference); E_INVALIDARG outside the list.
    virtual HRESULT STDMETHODCALLTYPE GetEntry(int index, IBuffer** name) = 0;
};

// What the client service asks of the engine.
struct IUpdateManager : public IUnknown
{
    // The automatic check: silent without an update address, during the
    // snooze of the automatic notification and when the program is up to
    // date; a newer version is told over noticeOwner (or the tray program),
    // unless quiet. Runs in the background; returns at once.
    virtual HRESULT STDMETHODCALLTYPE StartAutomaticCheck(HWND noticeOwner, BOOL quiet) = 0;
    // The program's full path, from the site.
    virtual HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) = 0;
};

struct IUpdateEngine : public IUnknown
{
    // Asks for a component to be added (properties as "Name=Value" texts).
    // The engine installs nothing: kUpdateErrDeclined.
    virtual HRESULT STDMETHODCALLTYPE RegisterComponent(IValueList* properties, DWORD flags) = 0;
    // Binds the engine to its program; the site is kept (one reference)
    // until the engine ends. False when the site lacks IUpdateProduct.
    virtual BOOL STDMETHODCALLTYPE Init(const char* company, const char* product, DWORD major,
                                        DWORD minor, IUpdateSite* site) = 0;
    // The check that the user asked for (userAsked true): it always answers
    // with a message, also when no update address is set up. false runs
    // the automatic check instead.
    virtual HRESULT STDMETHODCALLTYPE CheckForUpgrade(BOOL userAsked) = 0;
    // Handles the requests accepted since the last call (none are accepted
    // today; see SubmitRequest).
    virtual HRESULT STDMETHODCALLTYPE ProcessRequests() = 0;
    // Makes the window the one the engine's messages appear over; previous
    // (may be null) receives the window used until now.
    virtual HRESULT STDMETHODCALLTYPE SwapHostWindow(const UpdateHostWindow* window,
                                                     UpdateHostWindow* previous) = 0;
    // A request file ("<ot-update>" followed by a base-41 packed record):
    // the repair of a missing component. Declined with a message that says
    // why: kUpdateErrDeclined. The site hears that the repair has ended.
    virtual HRESULT STDMETHODCALLTYPE SubmitRequest(const char* requestFile) = 0;
    // The automatic check, started by the program when the tray program
    // does not run, or by the tray program.
    virtual HRESULT STDMETHODCALLTYPE RunAutomaticCheck() = 0;
    // The program has just used the network (a CD-information look-up): an
    // automatic check that found no connection earlier is tried again.
    virtual HRESULT STDMETHODCALLTYPE OnConnectionUsed(DWORD reason) = 0;
    // The user put off the automatic notification for 30 days: a notice
    // that waits to be shown is dropped.
    virtual HRESULT STDMETHODCALLTYPE OnNotificationSnoozed() = 0;
    // The program has started: the engine reads its settings.
    virtual HRESULT STDMETHODCALLTYPE BeginSession() = 0;
};

// The program's side.

struct IUpdateSite : public IUnknown
{
    // A check or an install has ended. S_OK: an update was installed, so the
    // program checks again; E_ABORT: the user put the check off, and the
    // program checks again silently; any other result ends it there.
    virtual HRESULT STDMETHODCALLTYPE OnUpdateDone(HRESULT result) = 0;
};

// How the engine tells the tray program of a newer version.
inline constexpr WPARAM kUpdateNoticeNewVersion = 1;

struct IUpdateNotice : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE OnUpdateNotice(WPARAM notice) = 0;
};

struct IUpdatePlayerCallback : public IUnknown
{
    // A repair of a missing component has ended (also when it was declined),
    // so whoever waits for it can go on.
    virtual HRESULT STDMETHODCALLTYPE OnComponentRepairEnded() = 0;
};

struct IUpdateSiteProperties : public IUnknown
{
    // "Kelsan": the stored client identifier, as it is stored. E_NOTIMPL
    // for any other name.
    virtual HRESULT STDMETHODCALLTYPE GetProperty(const char* name, IBuffer** value) = 0;
};

// The texts are copied with their terminator into buffers of size bytes:
// OLE_E_INVALIDRECT when one does not fit, E_FAIL when there is none.
struct IUpdateProduct : public IUnknown
{
    virtual DWORD STDMETHODCALLTYPE GetMajorVersion() = 0;
    virtual DWORD STDMETHODCALLTYPE GetMinorVersion() = 0;
    virtual DWORD STDMETHODCALLTYPE GetRelease() = 0;
    virtual DWORD STDMETHODCALLTYPE GetBuild() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProductName(char* buffer, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDistributionCode(char* buffer, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMainWindow(UpdateHostWindow* window) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, DWORD size) = 0;
};

extern "C" {
// A new engine (one reference) as its IUnknown.
using WKCreateInstanceFunction = HRESULT(WINAPI*)(IUnknown** engine);
// The same, aggregated into outer; *inner receives the inner identity.
using WKCreateAggregatedInstanceFunction = HRESULT(WINAPI*)(IUnknown* outer, IUnknown** inner);
}

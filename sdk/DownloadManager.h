// The download manager's contract (zdwnmgr.dll beside the program, a
// plug-in DLL whose "CreateObject" makes its object): what the application
// object uses to set it up, and the package reader with the program's
// package sink, which the reader calls once per track.
//
// Every method is __stdcall. Texts are in the ANSI code page.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstddef>

inline constexpr char kDownloadManagerDllName[] = "zdwnmgr.dll";
// The version that the program tells the manager.
inline constexpr char kDownloadClientVersion[] = "1.0.0.240";

// {A1AA098D-2520-437F-BB95-91649308EC76}
inline constexpr GUID IID_IDownloadManager = {
    0xa1aa098d, 0x2520, 0x437f, {0xbb, 0x95, 0x91, 0x64, 0x93, 0x08, 0xec, 0x76}};
// {60D5081D-7307-4F27-A7C6-F161B4951ED3}
inline constexpr GUID IID_IDownloadInstaller = {
    0x60d5081d, 0x7307, 0x4f27, {0xa7, 0xc6, 0xf1, 0x61, 0xb4, 0x95, 0x1e, 0xd3}};

// {8C3D51E2-4F0A-4B7C-9E61-2A7F0D93C5B4}
inline constexpr GUID IID_IPackageSink = {
    0x8c3d51e2, 0x4f0a, 0x4b7c, {0x9e, 0x61, 0x2a, 0x7f, 0x0d, 0x93, 0xc5, 0xb4}};

// ProcessPackage's results besides S_OK. The first is a success code by
// its value, yet the package was refused: it carries no signature.
inline constexpr HRESULT kPackageBadSignature = static_cast<HRESULT>(0x00040015L);
// The file is not a package, or a damaged or truncated one; no track of
// it was reported.
inline constexpr HRESULT kPackageErrDamaged = static_cast<HRESULT>(0x80040016L);
// No sink was given to Init, so the tracks had nowhere to go.
inline constexpr HRESULT kPackageErrNoSink = static_cast<HRESULT>(0x80040017L);

// Longest text of a package value that the reader hands on, without its
// terminator; a longer one makes the package damaged.
inline constexpr size_t kPackageMaxText = 259;

// The program's side of package processing. Called on the thread that
// called ProcessPackage. Texts are never null; numbers the package lacks are 0.
struct IPackageSink : public IUnknown
{
    // One track of the package, in the package's order. listId is the
    // package's list id, trackId the track's id in the library that wrote
    // it (for information only); duration in seconds, size in bytes.
    virtual HRESULT STDMETHODCALLTYPE OnTrack(DWORD listId, DWORD trackId, const char* playlistName,
                                              const char* title, const char* album,
                                              const char* artist, const char* genre,
                                              const char* extension, const char* filePath,
                                              const char* bitRate, DWORD durationSeconds,
                                              ULONGLONG size, DWORD channels) = 0;
    // A file a package brought, to be imported and played; E_FAIL for "".
    virtual HRESULT STDMETHODCALLTYPE ImportFile(const char* path) = 0;
    // Has a missing component repaired; 0 when it was installed.
    virtual HRESULT STDMETHODCALLTYPE RepairComponent(const char* request) = 0;
};

// Notifications that RegisterNotification can ask for. A status text is
// sent (SendMessage) from the download's thread with the text in wParam,
// valid only during the call. The end of a download is posted, with its
// result in wParam: 0 when the file lies complete under its name, else one
// of the errors below or an HRESULT of the system.
inline constexpr DWORD kDownloadNotifyStatus = 3;
inline constexpr DWORD kDownloadNotifyDone = 5;

// StartPackageDownload's errors, and the done notice's.
// A download is already running; the new one was not started.
inline constexpr HRESULT kDownloadErrBusy = static_cast<HRESULT>(0x80040020L);
// components.ini has no address of the update service ([services] update).
inline constexpr HRESULT kDownloadErrNotSetUp = static_cast<HRESULT>(0x80040021L);
// The package description names no sound target file or source address,
// or a source on another server than the update service.
inline constexpr HRESULT kDownloadErrBadSource = static_cast<HRESULT>(0x80040022L);
// The destination folder does not exist.
inline constexpr HRESULT kDownloadErrNoFolder = static_cast<HRESULT>(0x80040023L);
// The server could not be reached, did not answer in time, or broke off.
inline constexpr HRESULT kDownloadErrNetwork = static_cast<HRESULT>(0x80040024L);
// The server answered, but not with the file (a status other than 200).
inline constexpr HRESULT kDownloadErrServer = static_cast<HRESULT>(0x80040025L);
// The file is larger than a download may be.
inline constexpr HRESULT kDownloadErrTooLarge = static_cast<HRESULT>(0x80040026L);
// The download was stopped because the manager was released.
inline constexpr HRESULT kDownloadErrCancelled = static_cast<HRESULT>(0x80040027L);

struct IDownloadManager : public IUnknown
{
    // The program's download callbacks: an object that answers
    // IID_IPackageSink (the manager keeps a reference), or null for none.
    // Calling it again only replaces them. 0 on success.
    virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* callbacks) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOwnerWindow(HWND owner) = 0;
    // Where downloads are put, and where their contents go.
    virtual HRESULT STDMETHODCALLTYPE SetDownloadFolder(const char* folder) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTargetFolder(const char* folder) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUseProxy(BOOL use) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProxyHost(const char* host) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetProxyPort(WORD port) = 0;
    // Null when the program has none.
    virtual HRESULT STDMETHODCALLTYPE SetClientId(const char* clientId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClientVersion(const char* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDistributionCode(const char* code) = 0;
    // Reads a package file (".vqp", ".med") whole and, only when all of it is
    // sound, calls the sink's OnTrack once per track. S_OK, or one of the
    // kPackage... results, or kErrFileCannotOpen (common/ComResult.h).
    virtual HRESULT STDMETHODCALLTYPE ProcessPackage(const char* path) = 0;

    // Starts the download that a package description names, on the
    // manager's own thread, and returns at once: S_OK when it runs (its end
    // is then notified), else the error, with nothing notified but a status
    // text. The description is a package file whose TARGET is the plain name
    // of the file to fetch and whose SERVER's LOCATION is its address, "%f"
    // standing for that name; a LOCATION that is not a whole address is taken
    // relative to [services] update of components.ini, and a whole one must
    // lie on that same server. The file appears in folder under its name only
    // once it is complete; until then nothing of it is there.
    virtual HRESULT STDMETHODCALLTYPE StartPackageDownload(const char* packagePath,
                                                           const char* folder) = 0;
    // Has message posted or sent to window, with lParam, for a kind of
    // notification (kDownloadNotify...); a null window stops it. A download
    // keeps the registrations it started with. E_INVALIDARG for other kinds.
    virtual HRESULT STDMETHODCALLTYPE RegisterNotification(DWORD kind, HWND window, UINT message,
                                                           LPARAM lParam) = 0;
};

struct IDownloadInstaller : public IUnknown
{
    // Installs what an accepted repair request has brought; 0 on success.
    virtual HRESULT STDMETHODCALLTYPE InstallPending(HWND owner) = 0;
};

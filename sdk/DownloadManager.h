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
};

struct IDownloadInstaller : public IUnknown
{
    // Installs what an accepted repair request has brought; 0 on success.
    virtual HRESULT STDMETHODCALLTYPE InstallPending(HWND owner) = 0;
};

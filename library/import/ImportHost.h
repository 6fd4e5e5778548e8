// IImportHost: what importing needs from the layers above the library: the
// database, the player's media information, the main window and the Library
// page, the download manager and the progress window. The application
// installs its implementation at start-up; tests install a fake. Until one
// is installed there is no database, so every import gives -1.
//
// Called on the UI thread only, like the import itself (ReadMediaInfo also
// on others when the host says so).
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

class CMusicDatabase;
class ILibraryHost;
class IImportProgress;
struct IDownloadManager;

// Bits of the player state word that the import looks at.
inline constexpr DWORD kPlayerStatePlayingBit = 0x02;
inline constexpr DWORD kPlayerStateListeningBit = 0x10;

class IImportHost
{
public:
    virtual ~IImportHost() = default;

    virtual CMusicDatabase* GetDatabase() = 0;
    // Where errors are reported and questions asked; null drops them.
    virtual ILibraryHost* GetLibraryHost() = 0;

    // The playback component's media information of a file (S_OK), or its
    // error code in *detail: 0 or kPlayErrFileNotFound for a missing file,
    // kPlayErrComponentMissing when a part of the player is missing.
    virtual HRESULT ReadMediaInfo(const char* path, MediaInfo* info, HRESULT* detail) = 0;
    // Whether ReadMediaInfo may also run on other threads, several at once:
    // an import run of many files then reads ahead (MediaInfoPrefetch.h).
    virtual bool ReadsMediaInfoInParallel() { return false; }
    // Has the player's missing component repaired by playing path, and
    // waits (serving messages) until the repair ends or the program closes.
    // True when it finished.
    virtual bool RepairPlaybackComponent(const char* path) = 0;

    virtual bool IsPlaying() = 0;
    virtual DWORD GetPlayerState() = 0;
    // Stops what plays and clears the playing and listening bits.
    virtual void StopPlayback() = 0;

    virtual HWND GetMainWindow() = 0;
    virtual void EnableMainWindow(bool enable) = 0;
    virtual void BringMainWindowToFront() = 0;
    // Shows the track on the Library page, selects its row and plays it.
    virtual void PlayTrackInLibrary(int trackId) = 0;
    // Only selects it.
    virtual void SelectTrackInLibrary(int trackId) = 0;
    virtual void RefreshLibraryPage() = 0;
    virtual void OpenURL(const char* url) = 0;
    // The program has begun to close: a running import ends early.
    virtual bool IsClosing() = 0;

    // Borrowed; null when there is none.
    virtual IDownloadManager* GetDownloadManager() = 0;
    virtual bool DownloadMissingComponent() = 0;
    // The progress window; null when there is none.
    virtual IImportProgress* GetProgressWindow() = 0;
};

// The host in use: never null.
IImportHost& GetImportHost();
// Installs host (null goes back to the one without a database); answers the
// one before.
IImportHost* SetImportHost(IImportHost* host);

/*
 * Decides whether a track or playlist just imported interrupts playback, from the time since the
 * previous call and the player's state.
 */
#include "library/import/PlayImported.h"

#include "library/ILibraryHost.h"
#include "library/import/ImportHost.h"

#include <windows.h>

namespace {

constexpr DWORD kTogetherMs = 3000;

// Started with the program, restarted by each import that asks to play.
DWORD g_lastPlayImport = GetTickCount();

} // namespace

void PlayTrackNow(int trackId)
{
    IImportHost& host = GetImportHost();
    host.BringMainWindowToFront();
    host.StopPlayback();
    host.PlayTrackInLibrary(trackId);
}

void PlayImported(int id, bool playlist)
{
    IImportHost& host = GetImportHost();
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
    // 0x200, or 512 ms.
    const DWORD elapsed = now - g_lastPlayImport;
    // Restarted even when nothing starts playing, so while playback goes on, files arriving at 0,
    // 2 and 4 seconds count as opened together.
    g_lastPlayImport = now;
    const DWORD state = host.GetPlayerState();
    const bool playing = (state & (kPlayerStatePlayingBit | kPlayerStateListeningBit)) != 0;
    if (elapsed >= kTogetherMs || !playing) {
        if (!playlist) {
            PlayTrackNow(id);
            return;
        }
        host.BringMainWindowToFront();
        host.StopPlayback();
        if (ILibraryHost* library = host.GetLibraryHost())
            library->ShowInLibrary(id, true);
        return;
    }
    if (!playlist)
        host.SelectTrackInLibrary(id);
}

// The state of the music scan, shared by the drive choice page, the scan
// results page, the "Music Scan" dialog and the details dialog, and kept for
// the life of the process. UI thread, except the found-file list, which the
// search thread fills under its lock.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

// The scan choice while the user wants the scan; any other value is the
// index of the page that declined it, moved along as the scan pages skip.
inline constexpr DWORD kScanWanted = 0x80000000;
inline constexpr char kAllDrivesText[] = "All Drives";

class CFileSearch;

struct CScanState
{
    DWORD choice = kScanWanted;
    char root[MAX_PATH] = {};
    bool allDrives = false;
    std::vector<std::string> importedTracks;
    std::vector<std::string> importedPlaylists;
    bool showTracks = true; // the details dialog lists tracks, else playlists
    CFileSearch* search = nullptr;
    // The program's temporary audio folder, read before a search starts.
    std::string tempAudio;

    // The found-file list.
    void AddFound(const std::string& path);
    std::vector<std::string> TakeFound();
    size_t FoundCount() const;
    void ClearFound();

private:
    mutable std::mutex m_foundLock;
    std::vector<std::string> m_found;
};

CScanState& GetScanState();

// The state of one DiscRelay import run, shared by its pages. The folder
// table is filled by the search callback on the search thread (under its
// lock) and read on the UI thread after the search has ended.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CFileSearch;

struct CDiscRelayRun
{
    static constexpr size_t kMaxFolders = 100;

    std::mutex folderLock;
    std::vector<std::string> folders;
    int selected = 0;
    bool copy = true;
    DWORD neededMB = 0;
    CFileSearch* search = nullptr;
    std::atomic<bool> cancel{false};
    HWND sheet = nullptr;
};

CDiscRelayRun& GetDiscRelayRun();

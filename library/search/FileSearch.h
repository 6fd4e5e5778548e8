// CFileSearch: a search of a folder tree, or of every fixed drive, for files
// that match a pattern, on a thread of its own. The callback runs on that
// thread: once per matching file, once per first-level folder (before the
// files below it), and once with null arguments when the search has ended.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

// entry: the file or folder found; folder: the folder that holds it, with
// its trailing backslash. Both null at the end.
using FileSearchCallback = void (*)(const WIN32_FIND_DATAA* entry, const char* folder, void* user);

class CFileSearch
{
public:
    static constexpr DWORD kStopWaitMs = 5000;

    CFileSearch();
    // Stops a search that still runs and waits for its thread to end,
    // however long that takes, serving the messages sent to this thread
    // meanwhile: the object is never freed under its thread.
    ~CFileSearch();
    CFileSearch(const CFileSearch&) = delete;
    CFileSearch& operator=(const CFileSearch&) = delete;

    // Searches root (a folder with its trailing backslash). A value not given
    // keeps the one before. False when the thread cannot start.
    bool Start(const char* root, const char* pattern, FileSearchCallback callback, void* user);
    bool StartAllDrives(const char* pattern, FileSearchCallback callback, void* user);
    // Sets the cancel flag to cancel and waits up to kStopWaitMs for the
    // thread (serving sent messages); true when it has ended. Called from
    // the search's own callback it only sets the flag.
    bool StopAndWait(bool cancel);
    bool IsRunning() const;

    // First-level folders of a fixed drive's root (0 for any other drive or
    // an unreadable volume), summed over every fixed drive, and of any folder.
    static int CountFolders(const char* root);
    static int CountFoldersAllDrives();
    static int CountSubfolders(const char* path);

private:
    struct ThreadCloser
    {
        void operator()(void* thread) const { CloseHandle(thread); }
    };
    class CVisited;

    static DWORD WINAPI ThreadMain(void* self);
    bool Launch(bool allDrives, const char* pattern, FileSearchCallback callback, void* user);
    void WaitForThread(DWORD milliseconds);
    void SearchRoot();
    void SearchAllDrives();
    // False when the search is to stop.
    bool SearchFolder(const std::string& root, const std::string& relative, CVisited& visited);
    void Found(const WIN32_FIND_DATAA* entry, const char* folder);

    char m_root[MAX_PATH] = {};
    char m_pattern[MAX_PATH] = {};
    FileSearchCallback m_callback = nullptr;
    std::atomic<bool> m_cancel{false};
    void* m_user = nullptr;
    std::unique_ptr<void, ThreadCloser> m_thread;
    std::atomic<DWORD> m_threadId{0};
    bool m_allDrives = false;
};

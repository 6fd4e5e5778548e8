// One download as its thread runs it. The job is shared between the manager
// and the thread, so a manager that is released can leave while the thread
// winds down on its own.
#pragma once

#include "kits/http/HttpGet.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

struct DownloadNotice
{
    HWND window = nullptr;
    UINT message = 0;
    LPARAM lParam = 0;
};

struct DownloadJob
{
    // Copies of what the manager was told: the thread never reaches back.
    http::HttpRequest request;
    std::string targetName;
    std::string targetPath;
    std::string partPath; // beside the target, renamed onto it when complete
    DownloadNotice status;
    DownloadNotice done;

    // Set by a manager that is released; the thread then stops and tells
    // nobody.
    std::atomic<bool> cancelled{false};
};

// Starts the job's thread; null when none could be made.
HANDLE StartDownloadThread(const std::shared_ptr<DownloadJob>& job);

// Sends a status text to the job's status window, when it has one. Any thread.
void SendStatus(const DownloadJob& job, const std::string& text);

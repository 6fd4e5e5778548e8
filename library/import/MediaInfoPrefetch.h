// Reading the media information of the files of an import run ahead, several
// at once, while the run adds them one by one on the UI thread. The
// playback component takes a few milliseconds per file, mostly waiting, so
// reading in parallel saves most of an import's time.
#pragma once

#include "sdk/Playback.h"

#include <windows.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CMediaInfoPrefetch
{
public:
    // Reads at once, and how far they run ahead of the import.
    static constexpr std::size_t kWorkers = 16;
    static constexpr std::size_t kAhead = 64;

    CMediaInfoPrefetch() = default;
    ~CMediaInfoPrefetch();
    CMediaInfoPrefetch(const CMediaInfoPrefetch&) = delete;
    CMediaInfoPrefetch& operator=(const CMediaInfoPrefetch&) = delete;

    // The run's files in the order they are to be imported; starts reading
    // them when the host can read on other threads. UI thread.
    void Expect(std::vector<std::string> paths);
    // Stops the reads (waiting for those under way) and forgets them. UI thread.
    void Clear();
    // The information read ahead for path (result and detail as
    // IImportHost::ReadMediaInfo answers them), waiting for it when its read
    // is under way; false when path is not one of the run's files and the
    // caller reads it itself. UI thread.
    bool Take(const std::string& path, MediaInfo& info, HRESULT& result, HRESULT& detail);

private:
    struct Entry
    {
        MediaInfo info;
        HRESULT result;
        HRESULT detail;
    };
    void Work();

    std::vector<std::string> m_files;               // full paths, in order
    std::map<std::string, std::size_t> m_positions; // by upper-cased path
    std::vector<std::thread> m_workers;

    // Under m_lock:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::size_t, Entry> m_ready;
    std::size_t m_next = 0;     // the next file a worker reads
    std::size_t m_consumed = 0; // the import has reached this file
    bool m_stop = false;
};

// The one of the import.
CMediaInfoPrefetch& GetMediaInfoPrefetch();

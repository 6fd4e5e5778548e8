/*
 * Worker threads read media information ahead of the import, and Take hands it to the UI thread.
 * Expect fills m_files and m_positions before it starts a worker, and Clear joins the workers
 * before emptying them, so both are read without m_lock. A file's index in m_files ties the sides
 * together: workers claim m_next and store results in m_ready, while Take moves m_consumed
 * forward, which lets the workers go further.
 */
#include "library/import/MediaInfoPrefetch.h"

#include "library/import/FileTypeHandler.h"
#include "library/import/HandlerTable.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportPaths.h"

#include <cstring>

namespace {

std::string Key(const std::string& path)
{
    std::string key = path;
    if (!key.empty())
        CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

// Playlists and shortcuts are not read by the player.
bool IsMediaFile(const std::string& path)
{
    const CFileTypeHandler* handler = FindFileTypeHandler(path.c_str());
    return !handler->IsPlaylist() && !HasExtension(path, ".lnk") && !HasExtension(path, ".url") &&
           !HasExtension(path, ".txt");
}

} // namespace

CMediaInfoPrefetch& GetMediaInfoPrefetch()
{
    static CMediaInfoPrefetch prefetch;
    return prefetch;
}

CMediaInfoPrefetch::~CMediaInfoPrefetch()
{
    Clear();
}

void CMediaInfoPrefetch::Expect(std::vector<std::string> paths)
{
    Clear();
    if (!GetImportHost().ReadsMediaInfoInParallel())
        return;
    for (std::string& path : paths) {
        std::string full;
        // emplace refuses a path already listed, even in other letter case, so a repeated file is
        // listed once and each stored position equals its index in m_files.
        if (MakeFullPath(path.c_str(), full) && IsMediaFile(full) &&
            m_positions.emplace(Key(full), m_files.size()).second)
            m_files.push_back(std::move(full));
    }
    const std::size_t workers = m_files.size() < kWorkers ? m_files.size() : kWorkers;
    for (std::size_t count = 0; count < workers; ++count) {
        try {
            m_workers.emplace_back([this] { Work(); });
        } catch (...) {
            break; // fewer workers read the same files
        }
    }
    if (m_workers.empty())
        Clear();
}

void CMediaInfoPrefetch::Clear()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Set under the lock, so that a worker between testing its condition and falling asleep
        // cannot miss the stop.
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
    m_files.clear();
    m_positions.clear();
    std::lock_guard<std::mutex> hold(m_lock);
    m_ready.clear();
    m_next = 0;
    m_consumed = 0;
    // Without this reset the workers of the next run would return at once.
    m_stop = false;
}

// Runs on a worker thread.
void CMediaInfoPrefetch::Work()
{
    IImportHost& host = GetImportHost();
    for (;;) {
        std::size_t index = 0;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            // Workers stay within kAhead files of the import: with m_consumed at 10, the last
            // index they claim is 73.
            m_changed.wait(hold, [this] {
                return m_stop || (m_next < m_files.size() && m_next < m_consumed + kAhead);
            });
            if (m_stop)
                return;
            index = m_next++;
        }
        Entry entry = {};
        entry.detail = S_OK;
        // Read without holding the lock, otherwise the workers would read one after another.
        entry.result = host.ReadMediaInfo(m_files[index].c_str(), &entry.info, &entry.detail);
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_ready.emplace(index, entry);
        }
        // Workers and Take wait on the same condition variable, so waking just one thread could
        // wake the wrong one.
        m_changed.notify_all();
    }
}

bool CMediaInfoPrefetch::Take(const std::string& path, MediaInfo& info, HRESULT& result,
                              HRESULT& detail)
{
    if (m_workers.empty())
        return false;
    const auto position = m_positions.find(Key(path));
    if (position == m_positions.end())
        return false;
    const std::size_t index = position->second;
    std::unique_lock<std::mutex> hold(m_lock);
    if (index >= m_consumed) {
        m_consumed = index;
        m_changed.notify_all();
    }
    // Files before this one were read for nothing (already in the library).
    m_ready.erase(m_ready.begin(), m_ready.lower_bound(index));
    // For example, the workers have claimed 0 to 63 and the import asks for 200: m_next becomes
    // 201 and the caller reads 200 itself.
    if (index >= m_next && !m_ready.count(index)) {
        // The import went past what the workers took (its files were in the
        // library already): it reads this one, the workers go on behind it.
        m_next = index + 1;
        hold.unlock();
        m_changed.notify_all();
        return false;
    }
    m_changed.wait(hold, [this, index] { return m_ready.count(index) != 0; });
    const Entry entry = m_ready[index];
    m_ready.erase(index);
    info = entry.info;
    result = entry.result;
    detail = entry.detail;
    return true;
}

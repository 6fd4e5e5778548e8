/*
 * Holds the one scan state that the wizard pages, the dialogs and the search thread share. The
 * lock covers the list of found paths, which the search thread fills and the dialog's thread
 * empties.
 */
#include "dialogs/importwiz/ScanState.h"

void CScanState::AddFound(const std::string& path)
{
    std::lock_guard<std::mutex> hold(m_foundLock);
    m_found.push_back(path);
}

std::vector<std::string> CScanState::TakeFound()
{
    std::lock_guard<std::mutex> hold(m_foundLock);
    std::vector<std::string> found;
    // The swap hands over the whole list without copying the paths and leaves an empty one behind,
    // so no path is taken twice.
    found.swap(m_found);
    return found;
}

// During a search the number can be out of date as soon as the lock is released.
size_t CScanState::FoundCount() const
{
    std::lock_guard<std::mutex> hold(m_foundLock);
    return m_found.size();
}

void CScanState::ClearFound()
{
    std::lock_guard<std::mutex> hold(m_foundLock);
    m_found.clear();
}

CScanState& GetScanState()
{
    static CScanState state;
    return state;
}

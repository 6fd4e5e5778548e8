/*
 * Keeps two views of the same paths in step: slots indexed by track id that hold the text as
 * given, and a map from the upper-cased text to the ordered set of ids sharing it. Set and Free
 * change both views together. Get answers from the slots alone, FindLowest from the map alone.
 */
#include "library/db/FileNameCache.h"

#include "kits/xbase/Text.h"

void CFileNameCache::Clear()
{
    m_paths.clear();
    m_paths.shrink_to_fit();
    m_filled.clear();
    m_filled.shrink_to_fit();
    m_byPath.clear();
    m_built = false;
}

std::string CFileNameCache::Folded(std::string_view path)
{
    return xbase::Upper(path);
}

bool CFileNameCache::Get(int id, std::string& path) const
{
    if (id < 0 || id >= static_cast<int>(m_filled.size()) || !m_filled[id])
        return false;
    path = m_paths[id];
    return true;
}

void CFileNameCache::Set(int id, std::string_view path)
{
    if (id < 0 || id >= kSlots)
        return;
    // The old path's map entry has to go first, since Free finds it through the text still held in
    // the slot.
    Free(id);
    if (id >= static_cast<int>(m_filled.size())) {
        // Grows by whole steps so a library being filled does not copy the
        // slots at every add.
        size_t size = std::min<size_t>(kSlots, std::max<size_t>(id + 1, m_filled.size() * 2));
        m_paths.resize(size);
        m_filled.resize(size, false);
    }
    m_paths[id] = std::string(path);
    m_filled[id] = true;
    m_byPath[Folded(path)].insert(id);
}

void CFileNameCache::Free(int id)
{
    if (id < 0 || id >= static_cast<int>(m_filled.size()) || !m_filled[id])
        return;
    auto found = m_byPath.find(Folded(m_paths[id]));
    if (found != m_byPath.end()) {
        found->second.erase(id);
        if (found->second.empty())
            m_byPath.erase(found);
    }
    m_paths[id].clear();
    m_paths[id].shrink_to_fit();
    m_filled[id] = false;
}

int CFileNameCache::FindLowest(std::string_view path, int maxId) const
{
    auto found = m_byPath.find(Folded(path));
    if (found == m_byPath.end() || found->second.empty())
        return -1;
    // The set is ordered, so when its first id exceeds maxId, all the others do too.
    int id = *found->second.begin();
    return id <= maxId ? id : -1;
}

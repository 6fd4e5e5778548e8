// The FILE text of tracks by id, for look-ups by path that need no table
// access. Ids of kSlots and more are not cached.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CFileNameCache
{
public:
    static constexpr int kSlots = 100000;

    void Clear();
    bool IsBuilt() const { return m_built; }
    void SetBuilt() { m_built = true; }

    bool Get(int id, std::string& path) const;
    void Set(int id, std::string_view path);
    void Free(int id);
    // The lowest id at most maxId whose path equals this one ignoring case;
    // -1 when there is none.
    int FindLowest(std::string_view path, int maxId) const;

private:
    static std::string Folded(std::string_view path);

    std::vector<std::string> m_paths;
    std::vector<bool> m_filled;
    std::unordered_map<std::string, std::set<int>> m_byPath;
    bool m_built = false;
};

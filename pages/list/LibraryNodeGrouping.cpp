// The children of a grouping node: the values of its next level, or the
// tracks of a value of the last level (and of "All Tracks"), found in one
// pass over TRACKS in the grouping's index order.
#include "pages/list/LibraryNode.h"

#include "library/db/MusicDatabase.h"

#include <cstring>

namespace {

// The track lies under the path down to level highest (nothing to compare
// below level 0).
bool UnderPath(CMusicDatabase& db, int track, int grouping, int highest, int levels,
               const GroupingPath& path)
{
    if (highest < 0)
        return true;
    return MatchesGroupingPath(db, track, grouping, highest, levels, path, nullptr, nullptr,
                               nullptr);
}

} // namespace

std::unique_ptr<CLibraryNode> CLibraryNode::NextGroupingChild(const CLibraryNode* previous)
{
    CMusicDatabase& db = Database();
    const bool allTracks = IsAllTracks();
    const int grouping = allTracks ? -1 : m_subId;
    const CGroupingDef* def = GetGroupingDef(grouping);
    if (!allTracks && !def)
        return nullptr;
    const int levels = allTracks ? 0 : def->levelCount;
    const int depth = allTracks ? 0 : m_level - 1;
    if (depth < 0 || depth > levels)
        return nullptr;
    GroupingPath path = {};
    if (!allTracks)
        GetGroupingNodePath(this, path);

    int track = -1;
    if (!previous) {
        m_ended = false;
        m_continuation = -1;
        if (allTracks) {
            if (!db.FirstTrack(&track))
                return nullptr;
        } else {
            bool ok = FirstGroupingItem(db, &track, true, grouping);
            while (ok && !UnderPath(db, track, grouping, depth - 1, levels, path))
                ok = NextGroupingItem(db, &track);
            if (!ok)
                return nullptr;
        }
    } else {
        if (m_ended || m_continuation == -1)
            return nullptr;
        track = m_continuation;
        // Rows filled between two steps moved the current record.
        if (!db.SeekTrack(track)) {
            m_ended = true;
            return nullptr;
        }
    }

    if (depth == levels) {
        auto child = Make(NODE_TRACK, track, kNodeImageTrack, nullptr, this, 0);
        child->m_subId = grouping;
        int next = -1;
        if (!NextGroupingItem(db, &next)) {
            m_ended = true;
        } else {
            m_continuation = next;
            if (!UnderPath(db, next, grouping, depth - 1, levels, path))
                m_ended = true;
        }
        return child;
    }

    char value[kNodeNameLength] = {};
    GetGroupingValue(db, track, depth, grouping, value, sizeof value);
    auto child = Make(NODE_GROUPING, track, def->images[depth], value, this, 0);
    child->m_subId = grouping;
    GroupingPath childPath;
    std::memcpy(childPath, path, sizeof childPath);
    std::memcpy(childPath[depth], value, sizeof value);
    std::int64_t bytes = 0;
    std::int64_t milliseconds = 0;
    std::int64_t count = 0;
    for (;;) {
        if (!MatchesGroupingPath(db, track, grouping, depth, levels, childPath, &bytes,
                                 &milliseconds, &count)) {
            m_continuation = track;
            if (!UnderPath(db, track, grouping, depth - 1, levels, path))
                m_ended = true;
            break;
        }
        if (!NextGroupingItem(db, &track)) {
            m_ended = true;
            break;
        }
    }
    child->SetTotals(count, milliseconds, bytes);
    return child;
}

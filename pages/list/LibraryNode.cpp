/*
 * Builds the library tree one node at a time from database reads. NextChild picks the enumeration
 * that fits the node's kind, and the caller hands back the child it got last to receive the next
 * one. The place between two steps lives in the database's current records, in g_walk for "Master
 * Library" and in m_ended and m_continuation for a playlist's entries, so interleaved enumerations
 * disturb each other. Children hold a plain pointer to the node that made them, which has to
 * outlive them; detached nodes have no such pointer and look their parent up through CreateParent.
 */
#include "pages/list/LibraryNode.h"

#include "app/App.h"
#include "common/BoundedCopy.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char kMasterLibraryName[] = "Master Library";
const char kPlaylistsName[] = "Playlists";
const char kAllTracksName[] = "All Tracks";

namespace {

CMusicDatabase* g_database = nullptr;
DWORD g_groupingMask = kDefaultGroupingMask;

// Where the one running enumeration of "Master Library" stands; shared by
// every such node, so only one of them enumerates at a time.
struct LibraryWalk
{
    // Mask bits still to visit, shifted along so that bit 0 belongs to the number in grouping.
    DWORD remaining = 0;
    int grouping = 0;
    std::int64_t count = 0;
    std::int64_t milliseconds = 0;
    std::int64_t bytes = 0;
};
LibraryWalk g_walk;

constexpr int kNumberText = 32;

// A linking field (GROUP, PARENT, PLAYID): empty text counts as -1.
int ParseLink(const char* text)
{
    while (*text == ' ')
        ++text;
    // The -1 keeps "no link" apart from id 0: " 12" gives 12, while "" and a field of spaces give
    // -1. It also equals kNodeNoId, the id of "Playlists", so comparing a link with that node's id
    // finds what lies outside any group.
    return *text ? std::atoi(text) : -1;
}

// A failed read gives -1 just as an empty field does, so callers see such a group as lying outside
// any group.
int GroupParent(CMusicDatabase& db, int group)
{
    char text[kNumberText] = {};
    if (!db.GetGroupField(PLAYGRPS_PARENT, group, text, sizeof text))
        return -1;
    return ParseLink(text);
}

int PlaylistGroup(CMusicDatabase& db, int playlist)
{
    char text[kNumberText] = {};
    if (!db.GetPlaylistField(PLAYLIST_GROUP, playlist, text, sizeof text))
        return -1;
    return ParseLink(text);
}

int EntryField(CMusicDatabase& db, int field, int entry)
{
    char text[kNumberText] = {};
    if (!db.GetPlaylistEntryField(field, entry, text, sizeof text))
        return -1;
    return ParseLink(text);
}

void TrackTitle(CMusicDatabase& db, int track, char* buffer, int size)
{
    // Leaves valid text in the buffer even when the read writes nothing.
    buffer[0] = '\0';
    db.GetTrackField(TRACKS_TITLE, track, buffer, size);
}

int GroupImage(int group)
{
    return group - 1;
}

} // namespace

CLibraryNode::CLibraryNode() = default;

// Sets every member, so a node can be filled again. An old next link is dropped without deleting
// the nodes it led to.
CLibraryNode* CLibraryNode::Init(int kind, int id, int image, const char* name,
                                 CLibraryNode* parent, int level, bool detached, INT_PTR viewHandle)
{
    m_kind = kind;
    m_id = id;
    m_image = image;
    std::memset(m_name, 0, sizeof m_name);
    if (name)
        CopyTextCut(m_name, sizeof m_name, name);
    m_parent = parent;
    // Under a parent at level 1 the node gets level 2, even though the enumerations below pass 0
    // as the level.
    m_level = parent ? parent->m_level + 1 : level;
    m_subId = -1;
    m_trackCount = m_totalLength = m_totalSize = 0;
    m_next = nullptr;
    m_rowFlags = 0;
    m_detached = detached;
    m_keys = LibraryEntryKeys();
    m_viewHandle = viewHandle;
    m_ended = false;
    m_continuation = -1;
    m_rowFilled = true;
    return this;
}

std::unique_ptr<CLibraryNode> CLibraryNode::Make(int kind, int id, int image, const char* name,
                                                 CLibraryNode* parent, int level, bool detached,
                                                 INT_PTR viewHandle)
{
    auto node = std::make_unique<CLibraryNode>();
    node->Init(kind, id, image, name, parent, level, detached, viewHandle);
    return node;
}

void CLibraryNode::CopyFrom(const CLibraryNode& node)
{
    // With no parent given, Init takes the level as it stands. It also resets the keys, sub-id and
    // row flags, so these have to be set after it.
    Init(node.m_kind, node.m_id, node.m_image, node.m_name, nullptr, node.m_level, true,
         node.m_viewHandle);
    m_keys = node.m_keys;
    m_subId = node.m_subId;
    m_rowFlags = node.m_rowFlags;
}

std::unique_ptr<CLibraryNode> CLibraryNode::Copy() const
{
    auto copy = std::make_unique<CLibraryNode>();
    copy->CopyFrom(*this);
    return copy;
}

void CLibraryNode::GetDisplayName(char* buffer, int length) const
{
    if (!buffer || length <= 0)
        return;
    if (m_kind != NODE_ENTRY) {
        CopyTextCut(buffer, static_cast<size_t>(length), m_name);
        return;
    }
    buffer[0] = '\0';
    CMusicDatabase& db = Database();
    // The title is looked up through the entry's track on each call instead of taken from m_name.
    // An entry that cannot be read gives -1 and leaves the buffer empty.
    const int track = EntryField(db, PLAYTRAX_TRACKID, m_id);
    if (track >= 0)
        TrackTitle(db, track, buffer, length);
}

bool CLibraryNode::IsSameNode(const CLibraryNode* other) const
{
    // The sub-id matters for grouping values, whose id is the first track found with that value:
    // values of groupings 0 and 1 can both start at track 12 on the same level.
    return other && other->m_kind == m_kind && other->m_level == m_level && other->m_id == m_id &&
           other->m_subId == m_subId;
}

void CLibraryNode::FreeChain(CLibraryNode* node)
{
    while (node) {
        // The link has to be read before the node that holds it is deleted.
        CLibraryNode* next = node->m_next;
        delete node;
        node = next;
    }
}

CLibraryNode* CLibraryNode::CreateParent() const
{
    if (!m_detached)
        return m_parent;
    // Only playlists and groups can be traced back through the database; a detached node of
    // another kind gives null.
    CMusicDatabase& db = Database();
    int parentGroup = -1;
    if (m_kind == NODE_PLAYLIST)
        parentGroup = PlaylistGroup(db, m_id);
    else if (m_kind == NODE_GROUP)
        parentGroup = GroupParent(db, m_id);
    else
        return nullptr;
    // A playlist or group outside any group lies directly under "Playlists".
    if (parentGroup >= 0 && parentGroup != m_id && db.SeekGroup(parentGroup))
        return Make(NODE_GROUP, parentGroup, kNodeImageNone, "", nullptr, m_level - 1, true)
            .release();
    // Also reached when the linked group no longer exists or a group names itself. Like the group
    // node above, this one has no name or picture, only kind, id and level.
    return Make(NODE_PLAYLISTS, kNodeNoId, kNodeImageNone, "", nullptr, m_level - 1, true)
        .release();
}

void CLibraryNode::ReleaseParent(CLibraryNode* parent)
{
    // The detached flag tells a node made by CreateParent from a parent pointer that belongs to
    // someone else, so callers can pass either.
    if (parent && parent->m_detached)
        delete parent;
}

int CLibraryNode::GetListKind() const
{
    switch (m_kind) {
    case NODE_PLAYLIST:
        return LIST_ENTRIES;
    case NODE_GROUP:
    case NODE_PLAYLISTS:
        return LIST_PLAYLISTS;
    case NODE_LIBRARY:
        return LIST_VALUES;
    case NODE_GROUPING: {
        if (IsAllTracks())
            return LIST_ALL_TRACKS;
        // With two levels, the grouping node at level 1 and its values at level 2 list further
        // values, and values at level 3 list tracks. An unknown grouping is treated as having one
        // level.
        const CGroupingDef* def = GetGroupingDef(m_subId);
        const int levels = def ? def->levelCount : 1;
        return m_level == levels + 1 ? LIST_VALUE_TRACKS : LIST_VALUES;
    }
    default:
        return LIST_NONE;
    }
}

bool CLibraryNode::IsAllTracks() const
{
    return m_kind == NODE_GROUPING && m_id == kNodeNoId;
}

bool CLibraryNode::HasChildren() const
{
    // The group and playlist cases move the database's shared positions, so do not call this in
    // the middle of an enumeration of either.
    CMusicDatabase& db = Database();
    int id = -1;
    switch (m_kind) {
    case NODE_GROUP:
        for (bool ok = db.FirstGroup(&id); ok; ok = db.NextGroup(&id)) {
            if (id != m_id && GroupParent(db, id) == m_id)
                return true;
        }
        for (bool ok = db.FirstPlaylist(&id); ok; ok = db.NextPlaylist(&id)) {
            if (PlaylistGroup(db, id) == m_id)
                return true;
        }
        return false;
    case NODE_GROUPING:
        // Tracks do not count as children here: a value of the last level and "All Tracks" answer
        // false, although NextChild still lists their tracks.
        return GetListKind() == LIST_VALUES && db.GetTrackCount() > 0;
    case NODE_PLAYLISTS:
        return db.FirstPlaylist(&id) || db.FirstGroup(&id);
    case NODE_LIBRARY:
        return true;
    default:
        return false;
    }
}

void CLibraryNode::SetName(const char* name)
{
    std::memset(m_name, 0, sizeof m_name);
    if (name)
        CopyTextCut(m_name, sizeof m_name, name);
}

void CLibraryNode::SetTotals(std::int64_t count, std::int64_t milliseconds, std::int64_t bytes)
{
    m_trackCount = count;
    m_totalLength = milliseconds;
    m_totalSize = bytes;
}

void CLibraryNode::SetKeys(int entry, int track, int playlist, int order)
{
    m_keys = {entry, track, playlist, order};
}

void CLibraryNode::SetGroupingMask(DWORD mask)
{
    // Unknown bits are dropped, so 13 is stored as 5. A walk already under way keeps the copy it
    // took at its first step.
    g_groupingMask = mask & kGroupingMaskBits;
}

DWORD CLibraryNode::GetGroupingMask()
{
    return g_groupingMask;
}

void CLibraryNode::SetDatabase(CMusicDatabase* database)
{
    g_database = database;
}

CMusicDatabase& CLibraryNode::Database()
{
    // With no database set, the application's has to exist before any node reads.
    return g_database ? *g_database : *CApp::GetDatabase();
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextChild(const CLibraryNode* previous)
{
    switch (m_kind) {
    case NODE_ROOT:
        return NextRootChild(previous);
    case NODE_LIBRARY:
        return NextLibraryChild(previous);
    case NODE_PLAYLISTS:
        return NextPlaylistsChild(previous);
    case NODE_GROUP:
        return NextGroupChild(previous);
    case NODE_PLAYLIST:
        return NextEntry(previous);
    case NODE_GROUPING:
        return NextGroupingChild(previous);
    default:
        return nullptr;
    }
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextRootChild(const CLibraryNode* previous)
{
    if (!previous)
        return Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, this, 0);
    if (previous->m_kind == NODE_LIBRARY)
        return Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists, kPlaylistsName, this, 0);
    return nullptr;
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextLibraryChild(const CLibraryNode* previous)
{
    if (!previous) {
        // The first step restarts the shared walk and reads the library totals once; every child
        // of this walk then carries the same totals.
        g_walk = LibraryWalk();
        g_walk.remaining = g_groupingMask & kGroupingMaskBits;
        Database().GetLibraryTotals(&g_walk.bytes, &g_walk.milliseconds, &g_walk.count);
    }
    // Skips groupings that are switched off. Mask 5 gives grouping 0 and leaves 2; the next step
    // shifts that to 1 and gives grouping 2; then nothing remains and "All Tracks" follows.
    while (g_walk.remaining && !(g_walk.remaining & 1)) {
        g_walk.remaining >>= 1;
        ++g_walk.grouping;
    }
    if (g_walk.remaining) {
        char title[kNodeNameLength] = {};
        GetGroupingName(g_walk.grouping, title, sizeof title);
        auto node = Make(NODE_GROUPING, g_walk.grouping, kNodeImageGrouping, title, this, 0);
        node->m_subId = g_walk.grouping;
        node->SetTotals(g_walk.count, g_walk.milliseconds, g_walk.bytes);
        g_walk.remaining >>= 1;
        ++g_walk.grouping;
        return node;
    }
    // "All Tracks" comes last and is given even for mask 0. Getting it back as previous is what
    // ends the walk.
    if (previous && previous->IsAllTracks())
        return nullptr;
    auto node = Make(NODE_GROUPING, kNodeNoId, kNodeImageAllTracks, kAllTracksName, this, 0);
    node->SetTotals(g_walk.count, g_walk.milliseconds, g_walk.bytes);
    return node;
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextPlaylistsChild(const CLibraryNode* previous)
{
    // Groups come first. Once they run out, the playlists start from the first one, since previous
    // is then a group or null and cannot serve as a playlist position.
    if (!previous || previous->m_kind == NODE_GROUP) {
        if (auto group = NextSubgroup(m_id, previous))
            return group;
        return NextPlaylistIn(m_id, nullptr, false);
    }
    return NextPlaylistIn(m_id, previous, true);
}

// Groups inside a group come before its playlists, as under "Playlists", so
// that a nested group stays reachable.
std::unique_ptr<CLibraryNode> CLibraryNode::NextGroupChild(const CLibraryNode* previous)
{
    if (!previous || previous->m_kind == NODE_GROUP) {
        if (auto group = NextSubgroup(m_id, previous))
            return group;
        return NextPlaylistIn(m_id, nullptr, false);
    }
    return NextPlaylistIn(m_id, previous, true);
}

// The groups whose PARENT is parentGroup, after the previous group; a
// previous group that vanished ends the groups.
std::unique_ptr<CLibraryNode> CLibraryNode::NextSubgroup(int parentGroup,
                                                         const CLibraryNode* previous)
{
    CMusicDatabase& db = Database();
    // If the previous group cannot be found, ok stays false and the caller goes on to the
    // playlists.
    int id = -1;
    bool ok = false;
    if (!previous)
        ok = db.FirstGroup(&id);
    else if (db.SeekGroup(previous->m_id))
        ok = db.NextGroup(&id);
    for (; ok; ok = db.NextGroup(&id)) {
        // A group that names itself as its parent would hold itself for ever.
        if (id == m_id && m_kind == NODE_GROUP)
            continue;
        if (GroupParent(db, id) != parentGroup)
            continue;
        char name[kNodeNameLength] = {};
        db.GetGroupField(PLAYGRPS_NAME, id, name, sizeof name);
        return Make(NODE_GROUP, id, GroupImage(id), name, this, 0);
    }
    return nullptr;
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextPlaylistIn(int group, const CLibraryNode* previous,
                                                           bool seekPrevious)
{
    CMusicDatabase& db = Database();
    // If the previous playlist cannot be found, ok stays false and the enumeration ends.
    int id = -1;
    bool ok = false;
    if (!previous)
        ok = db.FirstPlaylist(&id);
    else if (seekPrevious && db.SeekPlaylist(previous->m_id))
        ok = db.NextPlaylist(&id);
    for (; ok; ok = db.NextPlaylist(&id)) {
        if (PlaylistGroup(db, id) == group)
            return MakePlaylistNode(id);
    }
    return nullptr;
}

std::unique_ptr<CLibraryNode> CLibraryNode::MakePlaylistNode(int id)
{
    CMusicDatabase& db = Database();
    char name[kNodeNameLength] = {};
    db.GetPlaylistField(PLAYLIST_NAME, id, name, sizeof name);
    auto node = Make(NODE_PLAYLIST, id, kNodeImagePlaylist, name, this, 0);
    std::int64_t milliseconds = 0;
    std::int64_t count = 0;
    db.GetPlaylistTotals(id, &milliseconds, &count);
    // The totals read here cover only length and count, so the size is left at 0.
    node->SetTotals(count, milliseconds, 0);
    // The totals walked the entries: continue the playlists from this one.
    db.SeekPlaylist(id);
    return node;
}

std::unique_ptr<CLibraryNode> CLibraryNode::NextEntry(const CLibraryNode* previous)
{
    CMusicDatabase& db = Database();
    char filter[kNumberText + 16];
    std::snprintf(filter, sizeof filter, "PLAYID = %d", m_id);
    int id = -1;
    bool ok = false;
    if (!previous) {
        ok = db.SetEntryQuery(filter) && db.FirstPlaylistEntry(&id);
    } else if (!m_ended && previous->m_id == m_continuation) {
        // The query still stands on the entry given last, so one step is enough. This relies on no
        // other playlist having been enumerated in between, because the query belongs to the
        // database and not to this node.
        ok = db.NextPlaylistEntry(&id);
    } else {
        // Not the entry this enumeration gave last: find it again, or end
        // when it is gone.
        ok = db.SetEntryQuery(filter) && db.FirstPlaylistEntry(&id);
        // Walks up to the previous entry; the step after the loop then moves past it, so it is not
        // given twice.
        while (ok && id != previous->m_id)
            ok = db.NextPlaylistEntry(&id);
        if (ok)
            ok = db.NextPlaylistEntry(&id);
    }
    for (; ok; ok = db.NextPlaylistEntry(&id)) {
        // Checks the entry's own link as well as relying on the query, so entries of another
        // playlist are passed over.
        if (EntryField(db, PLAYTRAX_PLAYID, id) != m_id)
            continue;
        const int track = EntryField(db, PLAYTRAX_TRACKID, id);
        const int order = EntryField(db, PLAYTRAX_ORDER, id);
        char title[kNodeNameLength] = {};
        TrackTitle(db, track, title, sizeof title);
        auto node = Make(NODE_ENTRY, id, kNodeImageEntry, title, this, 0);
        node->SetKeys(id, track, m_id, order);
        m_ended = false;
        // Here this is the entry just given, to be compared with previous on the next step.
        // Grouping nodes use the same member for the track to start from next.
        m_continuation = id;
        return node;
    }
    // Forgetting the position makes a later call with a previous entry search for it again.
    m_ended = true;
    m_continuation = -1;
    return nullptr;
}

void GetGroupingNodePath(const CLibraryNode* node, GroupingPath& path)
{
    const CLibraryNode* at = node;
    while (at) {
        // A node at level 3 fills path[1] and its parent at level 2 fills path[0]; the grouping
        // node at level 1 ends the climb. Slots not reached keep what the caller put there.
        const int slot = at->GetLevel() - 2;
        if (slot >= 0 && slot < kGroupingLevels)
            at->GetDisplayName(path[slot], kGroupingNameLength);
        CLibraryNode* parent = at->CreateParent();
        // Released only after its parent has been fetched from it. The node passed in stays the
        // caller's.
        if (at != node)
            CLibraryNode::ReleaseParent(const_cast<CLibraryNode*>(at));
        at = parent;
        if (!at || at->GetLevel() < 2)
            break;
    }
    // The climb can stop on a node that CreateParent made, which still has to be released.
    if (at && at != node)
        CLibraryNode::ReleaseParent(const_cast<CLibraryNode*>(at));
}

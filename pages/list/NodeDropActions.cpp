/*
 * Both previews and carries out drops of library items. NodeDropEffect works from the format and
 * the target's kind alone, while AddOnNode and MoveOnNode read ids from the dropped block and
 * change the music database. All three classify the target through TargetGroup, so the preview and
 * the action share one idea of what a group is. Items are handled one by one and a failing one is
 * passed over, so a true result means that at least one succeeded.
 */
#include "pages/list/NodeDropActions.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/LibraryNode.h"

#include "app/ClipboardFormats.h"
#include "library/db/MusicDatabase.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kNumberText = 32;

// The group a target stands for: its id, -1 for "Playlists"; false for others.
bool TargetGroup(const CLibraryNode& target, int* group)
{
    if (target.GetKind() == NODE_GROUP) {
        *group = target.GetId();
        return true;
    }
    if (target.GetKind() == NODE_PLAYLISTS) {
        *group = kNodeNoId;
        return true;
    }
    return false;
}

// Blank text or a failed read means no parent: " 12" gives 12, while "" and "   " give kNodeNoId.
int ReadLink(bool found, const char* text)
{
    while (*text == ' ')
        ++text;
    return found && *text ? std::atoi(text) : kNodeNoId;
}

int ParentOfGroup(CMusicDatabase& db, int group)
{
    // Zeroed because ReadLink scans the buffer even after a failed read.
    char text[kNumberText] = {};
    return ReadLink(db.GetGroupField(PLAYGRPS_PARENT, group, text, sizeof text), text);
}

bool SetGroupLink(CMusicDatabase& db, bool playlist, int id, int group)
{
    // An empty text stands for the place directly under "Playlists"; ReadLink turns it back into
    // kNodeNoId. Group 7 is written as "7".
    const std::string text = group == kNodeNoId ? std::string() : std::to_string(group);
    return playlist ? db.SetPlaylistField(PLAYLIST_GROUP, id, text.c_str())
                    : db.SetGroupField(PLAYGRPS_PARENT, id, text.c_str());
}

std::vector<int> EntryTracks(int playlist)
{
    std::vector<int> tracks;
    auto node = CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, "", nullptr, 0);
    // The current child has to stay alive while NextChild looks for its successor; it is replaced
    // after the call.
    for (auto child = node->NextChild(nullptr); child; child = node->NextChild(child.get()))
        tracks.push_back(child->GetKeys().track);
    return tracks;
}

bool AppendTracks(CMusicDatabase& db, int playlist, const std::vector<int>& tracks)
{
    bool added = false;
    for (int track : tracks) {
        // An id without a track is skipped and a negative result counts as failure. Repeated ids
        // are each passed on, not filtered.
        if (db.HasTrack(track) && db.AddTrackToPlaylist(playlist, track, -1, true) >= 0)
            added = true;
    }
    return added;
}

bool CopyPlaylists(CMusicDatabase& db, const std::vector<int>& playlists, int group)
{
    bool copied = false;
    for (int playlist : playlists) {
        char name[kNodeNameLength] = {};
        if (!db.GetPlaylistField(PLAYLIST_NAME, playlist, name, sizeof name))
            continue;
        const std::vector<int> tracks = EntryTracks(playlist);
        const int copy = db.CreateUniquePlaylist(group, name);
        if (copy < 0)
            continue;
        AppendTracks(db, copy, tracks);
        copied = true;
    }
    return copied;
}

} // namespace

// Climbs from containedGroup through the parent links. With 9 inside 4 inside 2, GroupContains(2,
// 9) visits 9, 4, 2 and is true; GroupContains(9, 2) visits 2 and is false. kNodeNoId ends the
// walk before the comparison, so passing it as group gives false.
bool GroupContains(int group, int containedGroup)
{
    CMusicDatabase& db = CLibraryNode::Database();
    std::set<int> seen;
    // A chain of parents that loops ends the walk.
    for (int at = containedGroup; at != kNodeNoId && seen.insert(at).second;
         at = ParentOfGroup(db, at)) {
        if (at == group)
            return true;
    }
    return false;
}

DWORD NodeDropEffect(UINT format, const CLibraryNode& target, bool copy)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    const DWORD moveOrCopy = copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    int group = kNodeNoId;
    const bool isGroup = TargetGroup(target, &group);
    const bool isPlaylist = target.GetKind() == NODE_PLAYLIST;
    // Zero is no clipboard format; it is ruled out before the comparisons so that it cannot match
    // a format id that is itself zero.
    if (format == 0)
        return DROPEFFECT_NONE;
    if (format == formats.track)
        return isPlaylist || isGroup ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    if (format == formats.playlistEntry)
        return isPlaylist ? moveOrCopy : DROPEFFECT_NONE;
    if (format == formats.playlist)
        return isGroup ? moveOrCopy : DROPEFFECT_NONE;
    // Groups move only: copying a whole group is not offered.
    if (format == formats.playlistGroup)
        return isGroup && !copy ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    return DROPEFFECT_NONE;
}

bool AddOnNode(HGLOBAL block, UINT format, const CLibraryNode& target, const char* newName)
{
    CMusicDatabase& db = CLibraryNode::Database();
    const ClipboardFormats& formats = GetClipboardFormats();
    int group = kNodeNoId;
    const bool isGroup = TargetGroup(target, &group);
    if (format == 0)
        return false;
    if (format == formats.track) {
        std::vector<int> tracks;
        // The block is read before a playlist is created, so an unreadable block leaves no new
        // playlist behind.
        if (!ReadIdBlock(block, tracks))
            return false;
        int playlist = kNodeNoId;
        if (target.GetKind() == NODE_PLAYLIST)
            playlist = target.GetId();
        else if (isGroup)
            playlist = db.CreateUniquePlaylist(group, newName);
        return playlist != kNodeNoId && AppendTracks(db, playlist, tracks);
    }
    if (format == formats.playlistEntry) {
        std::vector<LibraryEntryKeys> entries;
        if (target.GetKind() != NODE_PLAYLIST || !ReadEntryBlock(block, entries))
            return false;
        std::vector<int> tracks;
        for (const LibraryEntryKeys& keys : entries)
            tracks.push_back(keys.track);
        return AppendTracks(db, target.GetId(), tracks);
    }
    if (format == formats.playlist) {
        std::vector<int> playlists;
        if (!isGroup || !ReadIdBlock(block, playlists))
            return false;
        return CopyPlaylists(db, playlists, group);
    }
    return false;
}

bool MoveOnNode(HGLOBAL block, UINT format, const CLibraryNode& target)
{
    CMusicDatabase& db = CLibraryNode::Database();
    const ClipboardFormats& formats = GetClipboardFormats();
    int group = kNodeNoId;
    const bool isGroup = TargetGroup(target, &group);
    bool moved = false;
    if (format == 0)
        return false;
    if (format == formats.playlistEntry) {
        std::vector<LibraryEntryKeys> entries;
        if (target.GetKind() != NODE_PLAYLIST || !ReadEntryBlock(block, entries))
            return false;
        for (const LibraryEntryKeys& keys : entries) {
            if (db.SeekPlaylistEntry(keys.entry) &&
                db.MovePlaylistEntry(keys.entry, target.GetId()))
                moved = true;
        }
        return moved;
    }
    // Both remaining formats carry plain ids and need a group or "Playlists" as target; an unknown
    // format matches neither branch and returns false.
    std::vector<int> ids;
    if (!isGroup || !ReadIdBlock(block, ids))
        return false;
    if (format == formats.playlist) {
        for (int playlist : ids) {
            if (db.SeekPlaylist(playlist) && SetGroupLink(db, true, playlist, group))
                moved = true;
        }
    } else if (format == formats.playlistGroup) {
        for (int moving : ids) {
            // Linking a group below itself would close a loop of parents. With 4 inside 2,
            // dropping 2 on 4 makes GroupContains(2, 4) true, so 2 is skipped. The test runs for
            // each id after the earlier links are written, so it also sees groups moved from the
            // same block.
            if (!db.SeekGroup(moving) || (group != kNodeNoId && GroupContains(moving, group)))
                continue;
            if (SetGroupLink(db, false, moving, group))
                moved = true;
        }
    }
    return moved;
}

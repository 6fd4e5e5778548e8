// What dropping library items onto a playlist, a group or "Playlists" does,
// wherever the node is shown (the tree, a list of playlists). Blocks are in
// the program's clipboard formats; items deleted since they were taken are
// skipped.
//
// UI thread only.
#pragma once

#include <windows.h>

class CLibraryNode;

// The "add" action: tracks join the target playlist, or a new playlist in
// the target group or under "Playlists" (named newName, or the library's
// default name for null); entries add their tracks to the target playlist;
// playlists are copied, entries and all, into the target group or under
// "Playlists". Groups are not copied. True when something was added.
bool AddOnNode(HGLOBAL block, UINT format, const CLibraryNode& target, const char* newName);
// The "move" action: entries go to the end of the target playlist; playlists
// and groups into the target group, or under "Playlists". A group is never
// moved into itself or below itself. True when something moved.
bool MoveOnNode(HGLOBAL block, UINT format, const CLibraryNode& target);
// The effect a drop of the format onto the node would have: DROPEFFECT_COPY,
// DROPEFFECT_MOVE or DROPEFFECT_NONE. copy: the Ctrl key is down.
DWORD NodeDropEffect(UINT format, const CLibraryNode& target, bool copy);
// True when group lies at or above node's place: the group itself, or a
// group that contains it.
bool GroupContains(int group, int containedGroup);

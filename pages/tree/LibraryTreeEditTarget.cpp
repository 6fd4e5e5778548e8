/*
 * Carries out Paste, Delete and the data side of a drag for the library tree. Two different nodes
 * are in play: the commands act on the selected node, while the drag formats come from the node
 * that the tree records as dragged, which has to be set before they are asked for. Paste and the
 * drops meet in DropOnNode, which passes the block on to the shared drop actions.
 */
#include "pages/tree/LibraryTreeEditTarget.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/EditClipboard.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/NodeDropActions.h"
#include "pages/tree/LibraryTree.h"

#include "app/ClipboardFormats.h"
#include "library/db/MusicDatabase.h"

#include <vector>

namespace {

bool IsPlaylist(const CLibraryNode* node)
{
    return node && node->GetKind() == NODE_PLAYLIST;
}

} // namespace

bool CLibraryTreeEditTarget::HasPasteData() const
{
    const ClipboardFormats& formats = GetClipboardFormats();
    // A track format of 0 rules out pasting altogether, playlist entries included; Paste starts
    // with the same test.
    if (!formats.track)
        return false;
    return ClipboardHasFormat(GetActiveWindow(), formats.track, formats.playlistEntry);
}

DWORD CLibraryTreeEditTarget::GetCommandMask()
{
    // Both commands are offered on a selected playlist only; Delete checks the same condition
    // again for itself.
    if (!IsPlaylist(m_tree.GetNode()))
        return 0;
    return kEditDelete | (HasPasteData() ? kEditPaste : 0);
}

bool CLibraryTreeEditTarget::GetPreferredFormat(UINT* format)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    const CLibraryNode* node = m_tree.GetDragNode();
    UINT found = 0;
    if (node && node->GetKind() == NODE_PLAYLIST)
        found = formats.playlist;
    else if (node && node->GetKind() == NODE_GROUP)
        found = formats.playlistGroup;
    else if (node && node->GetKind() == NODE_GROUPING && node->GetListKind() == LIST_VALUE_TRACKS)
        found = formats.track;
    // The output is optional, and it is set to 0 when the dragged node has no format, so the
    // caller can use it without looking at the return value.
    if (format)
        *format = found;
    return found != 0;
}

// On success the caller gets a newly built block; on failure *data is null. A null block from a
// builder is reported as lack of memory.
HRESULT CLibraryTreeEditTarget::RenderFormat(HGLOBAL* data, UINT format)
{
    if (!data)
        return E_INVALIDARG;
    *data = nullptr;
    CLibraryNode* node = m_tree.GetDragNode();
    const ClipboardFormats& formats = GetClipboardFormats();
    // A format of 0 is refused before the comparisons below, as it would match any clipboard
    // format whose own id is 0.
    if (!node || format == 0)
        return E_FAIL;
    if (format == formats.track) {
        std::vector<int> ids;
        // The dragged node stands for its tracks, so its children are read from the node model;
        // this works even if the item was never expanded.
        for (auto child = node->NextChild(nullptr); child; child = node->NextChild(child.get()))
            ids.push_back(child->GetId());
        *data = BuildIdBlock(ids);
    } else if (format == formats.playlist || format == formats.playlistGroup) {
        // A playlist or group travels as a block with a single id.
        const int id = node->GetId();
        *data = BuildIdBlock(1, &id);
    } else if (format == CF_HDROP && node->GetKind() == NODE_PLAYLIST) {
        // For targets that take files, the playlist is first exported to a file and its path is
        // offered.
        const std::string path = ExportPlaylistForDrag(node->GetId());
        if (path.empty())
            return E_FAIL;
        *data = BuildFileDropBlock({path});
    } else {
        return E_FAIL;
    }
    return *data ? S_OK : E_OUTOFMEMORY;
}

int CLibraryTreeEditTarget::Paste(HWND window, IEditTarget*)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    if (!formats.track || !OpenClipboard(window))
        return 0;
    // Tracks are preferred to playlist entries. The variable must follow the block that was found,
    // because it tells DropOnNode how to read it and is also the return value.
    UINT format = formats.track;
    HGLOBAL block = GetClipboardData(format);
    if (!block) {
        format = formats.playlistEntry;
        block = GetClipboardData(format);
    }
    // The clipboard owns its block, which may be used only while the clipboard is open. The copy
    // lets it be closed before the library work starts.
    UniqueGlobal copy(block ? CopyBlock(block) : nullptr);
    CloseClipboard();
    if (!copy)
        return 0;
    return DropOnNode(copy.get(), format, m_tree.GetNode()) ? static_cast<int>(format) : 0;
}

int CLibraryTreeEditTarget::Delete()
{
    const CLibraryNode* node = m_tree.GetNode();
    // Refused while a label is being edited, so the playlist being renamed cannot vanish under its
    // edit box.
    if (!IsPlaylist(node) || m_tree.IsLabelEditing())
        return 0;
    CMusicDatabase& db = CLibraryNode::Database();
    if (!db.DeletePlaylist(node->GetId()))
        return 0;
    int any = kNodeNoId;
    // The id itself is not used; the calls only tell whether any playlist or group is left.
    if (!db.FirstPlaylist(&any) && !db.FirstGroup(&any)) {
        // "Playlists" loses its expand button.
        const auto playlists = CLibraryNode::Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists,
                                                  kPlaylistsName, nullptr, 0);
        // The node made here was never inserted and serves as a search key: ItemOf finds the real
        // "Playlists" item by likeness.
        m_tree.SetHasChildren(playlists.get(), false);
    }
    return 1;
}

bool CLibraryTreeEditTarget::DropOnNode(HGLOBAL block, UINT format, const CLibraryNode* target)
{
    if (!block || !target)
        return false;
    const CLibraryNode* dragged = m_tree.GetDragNode();
    // The dragged node's name goes along as an extra for the action; it is null when no node of
    // this tree is being dragged, as when tracks come from elsewhere.
    char name[kNodeNameLength + 1] = {};
    if (dragged)
        dragged->GetDisplayName(name, sizeof name);
    return AddOnNode(block, format, *target, dragged ? name : nullptr);
}

bool CLibraryTreeEditTarget::MoveOnNode(HGLOBAL block, UINT format, const CLibraryNode* target)
{
    // The leading :: picks the free function; the plain name would find this method, which takes a
    // pointer.
    return block && target && ::MoveOnNode(block, format, *target);
}

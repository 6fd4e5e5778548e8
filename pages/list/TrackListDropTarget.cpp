/*
 * Turns the calls OLE makes during a drag into a drop effect, and the drop itself into a paste, a
 * move or an addition to a node. The list's kind picks the path: a list of entries works with an
 * insertion index from the drop mark, a list of playlists with the node under the pointer. Drop
 * works out its place anew from its own point and keys and does not rely on the last DragOver.
 * Only then does it request the data block. DragLeave and Drop both end by hiding the mark, if
 * still connected, and calling Forget.
 */
#include "pages/list/TrackListDropTarget.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/DataObject.h"
#include "pages/list/NodeDropActions.h"
#include "pages/list/TrackList.h"
#include "pages/list/TrackListEditTarget.h"

#include "app/ClipboardFormats.h"
#include "mainwnd/DrawHelpers.h"

namespace {

bool CopyKey(DWORD keys)
{
    return (keys & MK_CONTROL) != 0;
}

} // namespace

// A selection with gaps cannot be dropped on its own list: rows 2 to 4 may be, rows 2 and 5 may
// not. Drags from elsewhere are not held to this.
bool CTrackListDropTarget::IsOwnDragScattered() const
{
    return m_list.IsDragging() && !m_list.IsSelectionContiguous();
}

DWORD CTrackListDropTarget::EntriesListEffect(DWORD keys, POINTL point)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    // Only the first offered format counts here. The callers must have checked that the list of
    // formats is not empty, since front() needs an element.
    const UINT first = OfferedFormats().front().cfFormat;
    const bool known = first != 0 && (first == formats.track || first == formats.playlistEntry);
    if (!known || IsOwnDragScattered() || !(keys & MK_LBUTTON)) {
        // A point of -1, -1 takes the mark away, so a refused drag leaves no insertion line
        // behind.
        m_list.UpdateDropMark(-1, -1);
        return DROPEFFECT_NONE;
    }
    // Rows dragged from this list cannot land among themselves.
    const int index = m_list.UpdateDropMark(point.x, point.y, m_list.IsDragging());
    if (index < 0)
        return DROPEFFECT_NONE;
    // Tracks are always copied into a playlist; entries move unless Ctrl is held.
    if (first == formats.track)
        return DROPEFFECT_COPY;
    return CopyKey(keys) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Finds the node a drop would act on and the effect it would have. Both output pointers may be
// null, as in DragOver, and are written only when an effect is found. The node returned still
// belongs to the list.
DWORD CTrackListDropTarget::PlaylistsListEffect(DWORD keys, POINTL point, UINT* format,
                                                const CLibraryNode** target)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    POINT client = {point.x, point.y};
    // OLE gives the point in screen coordinates and HitTest gets client ones.
    ScreenToClient(m_list.GetWindowHandle(), &client);
    int row = -1;
    m_list.HitTest(client.x, client.y, &row, nullptr);
    const CLibraryNode* node = m_list.GetRowNode(row);
    if (!node) {
        // Into the group the list shows, unless the items come from this list.
        node = m_list.IsDragging() ? nullptr : m_list.GetShownNode();
    }
    if (!node)
        return DROPEFFECT_NONE;
    for (const FORMATETC& offered : OfferedFormats()) {
        const UINT each = offered.cfFormat;
        // Off the rows, the target is the shown group, and it is offered only playlists and
        // playlist groups.
        if (row < 0 && each != formats.playlist && each != formats.playlistGroup)
            continue;
        // The first offered format that the node accepts wins, so the order of the source's offer
        // decides between several.
        const DWORD effect = NodeDropEffect(each, *node, CopyKey(keys));
        if (effect != DROPEFFECT_NONE) {
            if (format)
                *format = each;
            if (target)
                *target = node;
            return effect;
        }
    }
    return DROPEFFECT_NONE;
}

STDMETHODIMP CTrackListDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (!IsConnected() || OfferedFormats().empty())
        return S_OK;
    if (m_list.GetKind() == LIST_ENTRIES)
        *effect = EntriesListEffect(keys, point);
    else if (m_list.GetKind() == LIST_PLAYLISTS)
        *effect = PlaylistsListEffect(keys, point, nullptr, nullptr);
    return S_OK;
}

STDMETHODIMP CTrackListDropTarget::DragLeave()
{
    // The list is touched only while connected, but Forget runs in either case.
    if (IsConnected())
        m_list.UpdateDropMark(-1, -1);
    Forget();
    return S_OK;
}

bool CTrackListDropTarget::DropOnEntries(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    const ClipboardFormats& formats = GetClipboardFormats();
    if (IsOwnDragScattered() || OfferedFormats().empty())
        return false;
    const UINT first = OfferedFormats().front().cfFormat;
    // The index is read first and the mark hidden at once, before the paste changes the rows.
    const int index = m_list.UpdateDropMark(point.x, point.y, m_list.IsDragging());
    m_list.UpdateDropMark(-1, -1);
    if (index < 0 || first == 0)
        return false;
    CTrackListEditTarget& target = m_list.GetEditTarget();
    if (first == formats.track) {
        UniqueGlobal block(RequestBlock(data, first));
        *effect = DROPEFFECT_COPY;
        // The index names the row to insert before, while PasteAt inserts after a row: 3 becomes
        // 2, and 0 becomes -1, which stands for the top.
        return block && target.PasteAt(block.get(), first, index - 1);
    }
    if (first != formats.playlistEntry)
        return false;
    UniqueGlobal block(RequestBlock(data, first));
    if (!block)
        return false;
    if (CopyKey(keys)) {
        *effect = DROPEFFECT_COPY;
        return target.PasteAt(block.get(), first, index - 1);
    }
    *effect = DROPEFFECT_MOVE;
    return target.MoveEntries(block.get(), first, index - 1);
}

bool CTrackListDropTarget::DropOnPlaylists(IDataObject* data, DWORD keys, POINTL point,
                                           DWORD* effect)
{
    UINT format = 0;
    const CLibraryNode* node = nullptr;
    const DWORD chosen = PlaylistsListEffect(keys, point, &format, &node);
    if (chosen == DROPEFFECT_NONE || !node)
        return false;
    // The node may be a row that the notices of the change replace: a copy
    // stays valid throughout.
    std::unique_ptr<CLibraryNode> target = node->Copy();
    UniqueGlobal block(RequestBlock(data, format));
    if (!block)
        return false;
    *effect = chosen;
    if (chosen == DROPEFFECT_MOVE)
        return MoveOnNode(block.get(), format, *target);
    return AddOnNode(block.get(), format, *target, nullptr);
}

STDMETHODIMP CTrackListDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    CWaitCursor wait;
    bool done = false;
    if (IsConnected() && data) {
        // The key state of a drop no longer holds the button that was let go.
        if (m_list.GetKind() == LIST_ENTRIES)
            done = DropOnEntries(data, keys | MK_LBUTTON, point, effect);
        else if (m_list.GetKind() == LIST_PLAYLISTS)
            done = DropOnPlaylists(data, keys, point, effect);
    }
    if (IsConnected())
        m_list.UpdateDropMark(-1, -1);
    Forget();
    // The helpers may have written an effect before they failed. It is reset because an OLE source
    // may take a reported move as leave to remove its data.
    if (!done) {
        *effect = DROPEFFECT_NONE;
        return E_INVALIDARG;
    }
    return S_OK;
}

/*
 * Answers OLE's drag calls for the tree by working out the node under the pointer and the first
 * offered format that it accepts. DragOver and Drop both ask Choose, so the effect shown and the
 * action taken follow the same rules. Drop then fetches the data and hands it to the tree's edit
 * target, which does the work. The tree is touched only while IsConnected() holds, and Drop and
 * DragLeave both end by forgetting the offered data.
 */
#include "pages/tree/LibraryTreeDropTarget.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/DataObject.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/NodeDropActions.h"
#include "pages/tree/LibraryTree.h"

#include "app/ClipboardFormats.h"
#include "mainwnd/DrawHelpers.h"

DWORD CLibraryTreeDropTarget::Choose(DWORD keys, POINTL point, UINT* format, CLibraryNode** target)
{
    // OLE gives screen coordinates, while the tree's hit test takes client ones.
    POINT client = {point.x, point.y};
    ScreenToClient(m_tree.GetWindowHandle(), &client);
    CLibraryNode* node = m_tree.GetNodeAt(client.x, client.y);
    if (!node)
        return DROPEFFECT_NONE;
    // A group dragged from this tree cannot go into itself or below itself.
    const CLibraryNode* dragged = m_tree.GetDragNode();
    // Bars only the group format, not the whole drop: when group 3 is dragged onto group 7 and 7
    // lies below 3, other offered formats are still tried.
    const bool intoOwnGroup = dragged && dragged->GetKind() == NODE_GROUP &&
                              node->GetKind() == NODE_GROUP &&
                              GroupContains(dragged->GetId(), node->GetId());
    const UINT groupFormat = GetClipboardFormats().playlistGroup;
    // The order of the offer decides: the first format with an effect on this node wins, even if a
    // later one would fit too. When none fits, the two outputs are left untouched.
    for (const FORMATETC& offered : OfferedFormats()) {
        if (intoOwnGroup && offered.cfFormat == groupFormat)
            continue;
        const DWORD effect = NodeDropEffect(offered.cfFormat, *node, (keys & MK_CONTROL) != 0);
        if (effect != DROPEFFECT_NONE) {
            *format = offered.cfFormat;
            *target = node;
            return effect;
        }
    }
    return DROPEFFECT_NONE;
}

STDMETHODIMP CLibraryTreeDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (!IsConnected())
        return S_OK;
    // The highlight follows the pointer even where nothing can be dropped; only the effect tells
    // the user whether the node accepts the data.
    POINT client = {point.x, point.y};
    ScreenToClient(m_tree.GetWindowHandle(), &client);
    m_tree.SetDropHighlight(client.x, client.y);
    UINT format = 0;
    CLibraryNode* node = nullptr;
    *effect = Choose(keys, point, &format, &node);
    return S_OK;
}

STDMETHODIMP CLibraryTreeDropTarget::DragLeave()
{
    if (IsConnected())
        m_tree.SetDropHighlight(-1, -1);
    Forget();
    return S_OK;
}

STDMETHODIMP CLibraryTreeDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point,
                                          DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    CWaitCursor wait;
    if (!IsConnected()) {
        Forget();
        return E_INVALIDARG;
    }
    // Removed before the work starts, since the drop can change the items.
    m_tree.SetDropHighlight(-1, -1);
    UINT format = 0;
    CLibraryNode* node = nullptr;
    // Chosen afresh, because the keys and the pointer may differ from those of the last DragOver.
    const DWORD chosen = Choose(keys, point, &format, &node);
    bool done = false;
    if (chosen != DROPEFFECT_NONE && data) {
        // The tree's items may change with the library: a copy of the node
        // stays valid throughout.
        std::unique_ptr<CLibraryNode> target = node->Copy();
        UniqueGlobal block(RequestBlock(data, format));
        CLibraryTreeEditTarget& edit = m_tree.GetEditTarget();
        if (block && chosen == DROPEFFECT_MOVE)
            done = edit.MoveOnNode(block.get(), format, target.get());
        else if (block)
            done = edit.DropOnNode(block.get(), format, target.get());
        // The source learns of an effect only after the action succeeded, so a failed move is not
        // reported to it as a move.
        if (done)
            *effect = chosen;
    }
    Forget();
    return done ? S_OK : E_INVALIDARG;
}

/*
 * Wraps a common-controls tree view whose items each own one heap node through their item
 * parameter. Inserting hands a node over to its item, and the node is freed in one place, the
 * handler of the control's delete notification, so each deletion has to go through the control
 * while its window still exists. Lookups run from node to item by the stored view handle, or by
 * comparing visible items when the caller holds a copy. Expanding reads a node's children from the
 * library and collapsing deletes them, so node pointers and item handles below an item do not
 * outlive a collapse.
 */
#include "pages/tree/LibraryTree.h"

#include "pages/list/DataObject.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTreeDropTarget.h"

#include "mainwnd/MainFrame.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Turns the node's "no item" value into a null handle, so that callers need only one test.
HTREEITEM AsItem(INT_PTR handle)
{
    return handle == kNoViewHandle ? nullptr : reinterpret_cast<HTREEITEM>(handle);
}

} // namespace

CLibraryTree::CLibraryTree() = default;

CLibraryTree::~CLibraryTree()
{
    // The order matters. Revoking uses the window handle, and deleting the items needs a live
    // window, because the nodes are freed by the notifications that the deletion sends back to
    // OnEvent. Destroying the window comes last.
    RevokeDropTarget();
    DeleteAllItems();
    Destroy();
}

bool CLibraryTree::Create(UINT id, CVLWindow* parent, int x, int y, int width, int height,
                          DWORD style, DWORD treeStyle, HIMAGELIST images)
{
    if (!CreateSystem(WC_TREEVIEWA, id, parent, x, y, width, height, style | kStyleChild,
                      treeStyle | TVS_EDITLABELS, nullptr))
        return false;
    if (images)
        SendMsg(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    RegisterDropTarget();
    return true;
}

void CLibraryTree::SetFont(HFONT font)
{
    CVLWindow::SetFont(font, true);
}

void CLibraryTree::RegisterDropTarget()
{
    m_drop.Register(GetWindowHandle(), new (std::nothrow) CLibraryTreeDropTarget(*this));
}

void CLibraryTree::RevokeDropTarget()
{
    m_drop.Revoke(IsValid() ? GetWindowHandle() : nullptr);
}

HTREEITEM CLibraryTree::GetItem(HTREEITEM item, UINT relation) const
{
    // Without a window each relation gives null, so the loops built on this method end at once.
    if (!IsValid())
        return nullptr;
    return reinterpret_cast<HTREEITEM>(
        SendMsg(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The pointer is borrowed: it is valid until the item is deleted. A null item means the selected
// one, so a caller whose lookup may have failed must test its handle first, or it would get the
// selected node instead.
CLibraryNode* CLibraryTree::GetNode(HTREEITEM item) const
{
    if (!item)
        item = GetItem(nullptr, TVGN_CARET);
    if (!item)
        return nullptr;
    TVITEMA data = {};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    if (!SendMsg(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)))
        return nullptr;
    return reinterpret_cast<CLibraryNode*>(data.lParam);
}

HTREEITEM CLibraryTree::ItemOf(const CLibraryNode* node) const
{
    if (!node)
        return nullptr;
    // A node's own item holds it; a copy of a node has only its look-alike.
    HTREEITEM item = AsItem(node->GetViewHandle());
    // The stored handle counts only if that item holds this very object. A copy that carries the
    // original's handle fails the comparison and goes on to the search by likeness.
    if (item && GetNode(item) == node)
        return item;
    return FindNodeItem(node);
}

HTREEITEM CLibraryTree::FindNodeItem(const CLibraryNode* node) const
{
    if (!node)
        return nullptr;
    // Starting at the root and following the next visible item covers the top items and the items
    // below expanded ones. It is a linear walk, so its cost grows with the number of open items.
    for (HTREEITEM item = GetItem(nullptr, TVGN_ROOT); item;
         item = GetItem(item, TVGN_NEXTVISIBLE)) {
        if (node->IsSameNode(GetNode(item)))
            return item;
    }
    return nullptr;
}

// Compares the texts that the items show, without regard to letter case: with a child "Rock", the
// name "ROCK" is taken. Only direct children of the parent are looked at.
bool CLibraryTree::HasSiblingNamed(HTREEITEM parent, const char* name) const
{
    for (HTREEITEM child = GetItem(parent, TVGN_CHILD); child; child = GetItem(child, TVGN_NEXT)) {
        char text[kNodeNameLength + 1] = {};
        TVITEMA data = {};
        data.mask = TVIF_TEXT | TVIF_HANDLE;
        data.hItem = child;
        data.pszText = text;
        data.cchTextMax = sizeof text;
        if (SendMsg(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) && lstrcmpiA(text, name) == 0)
            return true;
    }
    return false;
}

// Does the insertion for both InsertNode and ExpandNode, and does not look for duplicate names.
// The expand button comes from the node's own HasChildren, since no child items exist yet.
bool CLibraryTree::InsertItem(std::unique_ptr<CLibraryNode> node, HTREEITEM parent, bool sorted)
{
    char name[kNodeNameLength + 1] = {};
    node->GetDisplayName(name, sizeof name);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = sorted ? TVI_SORT : TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = name;
    insert.item.iImage = node->GetImage();
    insert.item.iSelectedImage = node->GetImage();
    insert.item.cChildren = node->HasChildren() ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(node.get());
    auto item =
        reinterpret_cast<HTREEITEM>(SendMsg(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // The node still belongs to the unique_ptr here, so a refused insertion frees it on return.
    if (!item)
        return false;
    // From here the item owns the node, and the delete notification frees it. The handle is stored
    // in the node so that ItemOf can find the item without a search.
    CLibraryNode* owned = node.release();
    owned->SetViewHandle(reinterpret_cast<INT_PTR>(item));
    // Only the first node put in at the top level is remembered; deleting its item clears the
    // pointer, and the next top-level insertion sets it again.
    if (!parent && !m_firstTopNode)
        m_firstTopNode = owned;
    return true;
}

bool CLibraryTree::InsertNode(std::unique_ptr<CLibraryNode> node, CLibraryNode* parent, bool sorted)
{
    if (!node || !IsValid())
        return false;
    HTREEITEM parentItem = nullptr;
    // The name check applies only below a parent; top-level nodes go in unchecked. A parent that
    // has no item refuses the node rather than letting it land at the top level.
    if (parent) {
        parentItem = ItemOf(parent);
        if (!parentItem)
            return false;
        char name[kNodeNameLength + 1] = {};
        node->GetDisplayName(name, sizeof name);
        if (HasSiblingNamed(parentItem, name))
            return false;
    }
    return InsertItem(std::move(node), parentItem, sorted);
}

CLibraryNode* CLibraryTree::GetRelatedNode(const CLibraryNode* node, UINT relation) const
{
    HTREEITEM from = nullptr;
    if (node) {
        from = ItemOf(node);
        // A node without an item must stop here: going on with a null handle would ask about the
        // tree as a whole, which is meant only for a null node, as with TVGN_ROOT.
        if (!from)
            return nullptr;
    }
    HTREEITEM related = GetItem(from, relation);
    // The test for null is needed because GetNode(nullptr) would answer with the selected node.
    return related ? GetNode(related) : nullptr;
}

CLibraryNode* CLibraryTree::GetNodeAt(int x, int y) const
{
    TVHITTESTINFO hit = {};
    hit.pt = POINT{x, y};
    auto item =
        reinterpret_cast<HTREEITEM>(SendMsg(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The hit test can also return an item for a point on its indent, its button or the space
    // right of its label. Only the picture, the label and the state picture count as being on the
    // node.
    if (!item || !(hit.flags & TVHT_ONITEM))
        return nullptr;
    return GetNode(item);
}

void CLibraryTree::SelectNode(const CLibraryNode* node, bool select)
{
    // With select false the selection is cleared, whichever node is given. With select true, a
    // node that has no item leaves the selection as it is.
    HTREEITEM item = select ? ItemOf(node) : nullptr;
    if (select && !item)
        return;
    SendMsg(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

bool CLibraryTree::ExpandNode(CLibraryNode* node)
{
    HTREEITEM item = ItemOf(node);
    if (!item)
        return false;
    // Child items that are there already are not read again; the answer is then just whether the
    // item is open.
    if (GetItem(item, TVGN_CHILD))
        return IsNodeExpanded(node);
    // The children are read to the end first: inserting one reads the
    // library too, which would lose the enumeration's place.
    std::vector<std::unique_ptr<CLibraryNode>> children;
    for (auto child = node->NextChild(nullptr); child;) {
        auto next = node->NextChild(child.get());
        children.push_back(std::move(child));
        child = std::move(next);
    }
    for (auto& child : children) {
        // If one insertion fails, the children not yet inserted are still owned by the vector and
        // are freed with it, while those already inserted stay.
        if (!InsertItem(std::move(child), item, false))
            break;
    }
    return SendMsg(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item)) != 0;
}

void CLibraryTree::DeleteChildItems(HTREEITEM item)
{
    // Deleting an item deletes the items below it, and each item's node goes with it.
    for (HTREEITEM child = GetItem(item, TVGN_CHILD); child; child = GetItem(item, TVGN_CHILD))
        SendMsg(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
}

void CLibraryTree::CollapseNode(CLibraryNode* node)
{
    HTREEITEM item = ItemOf(node);
    if (!item)
        return;
    // Walks from the selected item up to the root. If the collapsing item is met on the way, the
    // selection is in the part about to be deleted, so it moves to that item first; otherwise the
    // control would pick a new selection by itself during the deletion.
    for (HTREEITEM at = GetItem(nullptr, TVGN_CARET); at; at = GetItem(at, TVGN_PARENT)) {
        if (at == item) {
            SendMsg(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            break;
        }
    }
    TVITEMA data = {};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    SendMsg(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    // Read before the children go, since deleting them can change what the control reports.
    const int hadButton = data.cChildren;
    DeleteChildItems(item);
    // Expanding again reads the children anew; the button stays as it was.
    data.mask = TVIF_STATE | TVIF_CHILDREN | TVIF_HANDLE;
    data.state = 0;
    // Clearing TVIS_EXPANDEDONCE as well lets the control send its expanding notifications again
    // the next time; it leaves them out for an item that still has this state.
    data.stateMask = TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    data.cChildren = hadButton;
    SendMsg(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data));
}

void CLibraryTree::CollapseAllTopItems()
{
    // Collapsing deletes only what is below a top item, so the handle is still good for the step
    // to its sibling.
    for (HTREEITEM item = GetItem(nullptr, TVGN_ROOT); item; item = GetItem(item, TVGN_NEXT)) {
        CLibraryNode* node = GetNode(item);
        if (node && IsNodeExpanded(node))
            CollapseNode(node);
    }
}

bool CLibraryTree::IsNodeExpanded(const CLibraryNode* node) const
{
    HTREEITEM item = ItemOf(node);
    if (!item)
        return false;
    const auto state =
        static_cast<UINT>(SendMsg(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED));
    // The returned state may hold bits outside the mask asked for, so the wanted bit is tested by
    // itself.
    return (state & TVIS_EXPANDED) != 0;
}

// Reads the item's button flag, not its child items: a collapsed node whose children were deleted
// still answers true.
bool CLibraryTree::NodeHasChildren(const CLibraryNode* node) const
{
    HTREEITEM item = ItemOf(node);
    if (!item)
        return false;
    TVITEMA data = {};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    return SendMsg(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)) && data.cChildren != 0;
}

void CLibraryTree::SetHasChildren(const CLibraryNode* node, bool hasChildren)
{
    HTREEITEM item = ItemOf(node);
    if (!item)
        return;
    TVITEMA data = {};
    data.mask = TVIF_CHILDREN | TVIF_HANDLE;
    data.hItem = item;
    data.cChildren = hasChildren ? 1 : 0;
    SendMsg(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&data));
}

void CLibraryTree::DeleteAllItems()
{
    if (!IsValid())
        return;
    // Each turn removes the first top item, so the root is asked for again until none is left.
    for (HTREEITEM item = GetItem(nullptr, TVGN_ROOT); item; item = GetItem(nullptr, TVGN_ROOT)) {
        DeleteChildItems(item);
        SendMsg(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    }
    m_firstTopNode = nullptr;
}

// The climb collects the node first and its ancestors after it. For an album below an artist below
// the library that is {album, artist, library}; topDown reverses it. Linking from the back then
// makes the first element the head: library, artist, album. A node without an item gives null.
CLibraryNode* CLibraryTree::CopyNodePath(const CLibraryNode* node, bool topDown) const
{
    std::vector<std::unique_ptr<CLibraryNode>> copies;
    for (HTREEITEM item = ItemOf(node); item; item = GetItem(item, TVGN_PARENT)) {
        if (const CLibraryNode* each = GetNode(item))
            copies.push_back(each->Copy());
    }
    if (topDown)
        std::reverse(copies.begin(), copies.end());
    CLibraryNode* head = nullptr;
    for (auto at = copies.rbegin(); at != copies.rend(); ++at) {
        (*at)->SetNext(head);
        head = at->release();
    }
    return head;
}

void CLibraryTree::SetDropHighlight(int x, int y)
{
    HTREEITEM item = nullptr;
    // Only the pair (-1, -1) means "no item"; a point such as (-1, 20), just left of the window,
    // is still hit-tested.
    if (x != -1 || y != -1) {
        TVHITTESTINFO hit = {};
        hit.pt = POINT{x, y};
        item = reinterpret_cast<HTREEITEM>(SendMsg(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    }
    // Pointer moves within one item end here, so the control is not told to highlight it again
    // each time.
    if (item == m_dropHighlight)
        return;
    m_dropHighlight = item;
    SendMsg(TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
}

void CLibraryTree::RegisterEditTarget()
{
    if (m_editFrame)
        m_editFrame->SetEditTarget(&m_editTarget);
}

bool CLibraryTree::OnNotify(const NMHDR& header, LRESULT& result)
{
    // The ANSI and wide forms share a case because only handles and the item parameter are read,
    // which lie at the same place in both structures.
    switch (header.code) {
    case TVN_DELETEITEMA:
    case TVN_DELETEITEMW: {
        const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
        auto* node = reinterpret_cast<CLibraryNode*>(change.itemOld.lParam);
        // Pointers and handles kept elsewhere in the tree are dropped before the node is freed. A
        // drag may change the library and rebuild items, so even the dragged node can go while its
        // drag is running.
        if (node == m_dragNode)
            m_dragNode = nullptr;
        if (node == m_firstTopNode)
            m_firstTopNode = nullptr;
        if (change.itemOld.hItem == m_dropHighlight)
            m_dropHighlight = nullptr;
        delete node;
        result = 0;
        return true;
    }
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW:
        BeginDrag(reinterpret_cast<const NMTREEVIEWA&>(header));
        result = 0;
        return true;
    default:
        return false;
    }
}

bool CLibraryTree::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventRawMessage: {
        if (event.GetRawMessage() != WM_NOTIFY)
            return false;
        const auto* header = reinterpret_cast<const NMHDR*>(event.GetLParam());
        // Notifications from other windows are left alone; their structures would not be the tree
        // view's.
        if (!header || header->hwndFrom != GetWindowHandle())
            return false;
        LRESULT result = 0;
        if (!OnNotify(*header, result))
            return false;
        event.SetResult(result);
        return true;
    }
    case kEventWindow:
        if (event.GetCode() == kWindowScrolled || event.GetCode() == kWindowWheel)
            CTrackList::SetEndEditFlag(true);
        else if (event.GetCode() == kWindowSized && event.GetWParam() == SIZE_RESTORED &&
                 HasFocus())
            RegisterEditTarget();
        return false;
    case kEventMouse:
        return event.GetCode() == kMouseButtonUp;
    default:
        return false;
    }
}

// CLibraryTree: the tree on the left of the Library page, "Master Library"
// with its groupings and values and "Playlists" with its groups and
// playlists, over a common-controls tree view. Each item owns one
// CLibraryNode (in its item parameter; the node's view handle holds the
// item). Items are filled lazily: expanding an item reads its children from
// the node model, collapsing deletes them again. The tree is a drag source, a
// drop target and an edit target of its own.
//
// UI thread only.
#pragma once

#include "pages/list/DropTargetBase.h"
#include "pages/tree/LibraryTreeEditTarget.h"

#include "kits/toolkit/Control.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

class CLibraryNode;
class CMainFrame;

class CLibraryTree : public CVLControl
{
public:
    CLibraryTree();
    ~CLibraryTree() override;

    using CVLControl::Create;
    // style: a toolkit style word; treeStyle: the tree view's TVS_ styles
    // (label editing is always added). The image list holds the pictures
    // whose indexes the nodes carry; the caller keeps it alive.
    bool Create(UINT id, CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                DWORD treeStyle, HIMAGELIST images);
    void SetFont(HFONT font);
    // The frame whose edit target and file drop the tree switches.
    void SetEditFrame(CMainFrame* frame) { m_editFrame = frame; }
    CMainFrame* GetEditFrame() const { return m_editFrame; }

    // The item owns the node from here on; a refused node is deleted. A name
    // that a sibling has already (in any letter case) is refused.
    bool InsertNode(std::unique_ptr<CLibraryNode> node, CLibraryNode* parent, bool sorted);
    // The node of an item; null for the selected one.
    CLibraryNode* GetNode(HTREEITEM item = nullptr) const;
    // relation: TVGN_ROOT, TVGN_NEXT, TVGN_CHILD, TVGN_PARENT, TVGN_NEXTVISIBLE.
    CLibraryNode* GetRelatedNode(const CLibraryNode* node, UINT relation) const;
    CLibraryNode* GetNodeAt(int x, int y) const;
    // The first visible item whose node is the same as this one, or null.
    HTREEITEM FindNodeItem(const CLibraryNode* node) const;
    void SelectNode(const CLibraryNode* node, bool select);

    bool ExpandNode(CLibraryNode* node);
    void CollapseNode(CLibraryNode* node);
    void CollapseAllTopItems();
    bool IsNodeExpanded(const CLibraryNode* node) const;
    bool NodeHasChildren(const CLibraryNode* node) const;
    void SetHasChildren(const CLibraryNode* node, bool hasChildren);
    void DeleteAllItems();

    // Detached copies of the node and its ancestors linked by their next
    // links: from the top one down with topDown, else from the node up. The
    // caller frees the chain with CLibraryNode::FreeChain.
    CLibraryNode* CopyNodePath(const CLibraryNode* node, bool topDown) const;

    // The item under the client point is drop-highlighted; (-1, -1) removes it.
    void SetDropHighlight(int x, int y);
    // Drags the item of the tree view's begin-drag notification.
    void BeginDrag(const NMTREEVIEWA& notification);
    void RegisterEditTarget();

    CLibraryNode* GetDragNode() const { return m_dragNode; }
    bool IsDragging() const { return m_dragging; }
    CLibraryNode* GetFirstTopNode() const { return m_firstTopNode; }
    void SetLabelEditing(bool editing) { m_labelEditing = editing; }
    bool IsLabelEditing() const { return m_labelEditing; }
    CLibraryTreeEditTarget& GetEditTarget() { return m_editTarget; }

    // The item of a node, null when it has none.
    HTREEITEM ItemOf(const CLibraryNode* node) const;

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    bool OnNotify(const NMHDR& header, LRESULT& result);
    bool InsertItem(std::unique_ptr<CLibraryNode> node, HTREEITEM parent, bool sorted);
    bool HasSiblingNamed(HTREEITEM parent, const char* name) const;
    void DeleteChildItems(HTREEITEM item);
    HTREEITEM GetItem(HTREEITEM item, UINT relation) const;
    void RegisterDropTarget();
    void RevokeDropTarget();

    CLibraryTreeEditTarget m_editTarget{*this};
    CMainFrame* m_editFrame = nullptr;
    CDragDropLink m_drop;
    HTREEITEM m_dropHighlight = nullptr;
    CLibraryNode* m_dragNode = nullptr;
    bool m_dragging = false;
    CLibraryNode* m_firstTopNode = nullptr;
    bool m_labelEditing = false;
};

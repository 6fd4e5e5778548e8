// CLibraryTreeEditTarget: what Paste, Delete and dragging do in the library
// tree. Paste and Delete work on the selected node, the drag formats on the
// node being dragged. The tree neither cuts nor copies.
//
// UI thread only.
#pragma once

#include "mainwnd/EditTarget.h"

#include <windows.h>

class CLibraryNode;
class CLibraryTree;

class CLibraryTreeEditTarget final : public IEditTarget
{
public:
    explicit CLibraryTreeEditTarget(CLibraryTree& tree) : m_tree(tree) {}

    int Paste(HWND window, IEditTarget* source) override;
    int Copy(HWND) override { return 0; }
    int Cut(HWND) override { return 0; }
    int Delete() override;
    DWORD GetCommandMask() override;
    HRESULT RenderFormat(HGLOBAL* data, UINT format) override;
    bool GetPreferredFormat(UINT* format) override;

    // The "add" action of a drop or paste onto the node.
    bool DropOnNode(HGLOBAL block, UINT format, const CLibraryNode* target);
    // The "move" action of a drop onto the node.
    bool MoveOnNode(HGLOBAL block, UINT format, const CLibraryNode* target);
    bool HasPasteData() const;

private:
    CLibraryTree& m_tree;
};

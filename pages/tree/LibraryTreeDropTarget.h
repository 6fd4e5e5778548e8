// CLibraryTreeDropTarget: the library tree as the target of a drag. Tracks,
// entries, playlists and groups land on the node under the pointer, which
// shows the drop highlight meanwhile.
//
// UI thread only: OLE calls it on the thread that owns the tree's window.
#pragma once

#include "pages/list/DropTargetBase.h"

#include <windows.h>
#include <ole2.h>

class CLibraryNode;
class CLibraryTree;

class CLibraryTreeDropTarget final : public CDropTargetBase
{
public:
    explicit CLibraryTreeDropTarget(CLibraryTree& tree) : m_tree(tree) {}

    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    ~CLibraryTreeDropTarget() override = default;
    // The node under the screen point and the first offered format that
    // fits it, with its effect.
    DWORD Choose(DWORD keys, POINTL point, UINT* format, CLibraryNode** target);

    CLibraryTree& m_tree;
};

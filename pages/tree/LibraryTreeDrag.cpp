// The library tree as a drag source.
#include "pages/tree/LibraryTree.h"

#include "pages/list/LibraryNode.h"

void CLibraryTree::BeginDrag(const NMTREEVIEWA& notification)
{
    auto* node = reinterpret_cast<CLibraryNode*>(notification.itemNew.lParam);
    if (!node || !m_drop.CanDrag())
        return;
    m_dragNode = node;
    // Without a format of its own the node offers an empty one, which no
    // drop target takes.
    UINT format = 0;
    m_editTarget.GetPreferredFormat(&format);
    if (!m_drop.RunDrag(*this, m_editTarget, format, m_editFrame, m_dragging))
        return;
    m_dragNode = nullptr;
}

// The library tree as a drag source.
#include "pages/tree/LibraryTree.h"

#include "pages/list/DataObject.h"
#include "pages/list/LibraryNode.h"

#include "app/ClipboardFormats.h"
#include "mainwnd/MainFrame.h"

#include <new>

void CLibraryTree::BeginDrag(const NMTREEVIEWA& notification)
{
    auto* node = reinterpret_cast<CLibraryNode*>(notification.itemNew.lParam);
    if (!node || !m_dropSource)
        return;
    m_dragNode = node;
    ComRef<CDataObject> data(new (std::nothrow) CDataObject);
    if (!data) {
        m_dragNode = nullptr;
        return;
    }
    data->SetEditTarget(&m_editTarget);
    // Without a format of its own the node offers an empty one, which no
    // drop target takes.
    UINT format = 0;
    m_editTarget.GetPreferredFormat(&format);
    data->OfferFormat(format);
    if (format != 0 && format == GetClipboardFormats().playlist)
        data->OfferFormat(CF_HDROP);
    const auto alive = WatchWindow();
    m_dragging = true;
    if (m_editFrame)
        m_editFrame->DisableFileDrop();
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(data.get(), m_dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
               &effect);
    if (!IsAlive(alive))
        return;
    if (m_editFrame)
        m_editFrame->EnableFileDrop();
    m_dragging = false;
    m_dragNode = nullptr;
}

// A track list as a drag source and drop target, and as the frame's edit target.
#include "pages/list/TrackList.h"

#include "pages/list/DataObject.h"
#include "pages/list/TrackListDropTarget.h"

#include "app/ClipboardFormats.h"
#include "mainwnd/MainFrame.h"

#include <new>

void CTrackList::SetShownNode(const CLibraryNode* node)
{
    m_shownNode = node ? node->Copy() : nullptr;
}

void CTrackList::RegisterEditTarget()
{
    if (m_editFrame)
        m_editFrame->SetEditTarget(&m_editTarget);
}

void CTrackList::RegisterDropTarget()
{
    m_dropSource = new (std::nothrow) CDropSource;
    m_dropTarget = new (std::nothrow) CTrackListDropTarget(*this);
    // Without OLE (not initialised on this thread) the list is no drop target.
    m_dropRegistered = m_dropTarget && RegisterDragDrop(GetWindowHandle(), m_dropTarget) == S_OK;
}

void CTrackList::RevokeDropTarget()
{
    if (m_dropRegistered && IsValid())
        RevokeDragDrop(GetWindowHandle());
    m_dropRegistered = false;
    if (m_dropTarget) {
        m_dropTarget->Disconnect();
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    if (m_dropSource) {
        m_dropSource->Release();
        m_dropSource = nullptr;
    }
}

void CTrackList::BeginDrag()
{
    UINT format = 0;
    if (GetSelectedCount() == 0 || !m_dropSource || !m_editTarget.GetPreferredFormat(&format))
        return;
    ComRef<CDataObject> data(new (std::nothrow) CDataObject);
    if (!data)
        return;
    data->SetEditTarget(&m_editTarget);
    data->OfferFormat(format);
    if (format == GetClipboardFormats().playlist)
        data->OfferFormat(CF_HDROP);
    // A pending deselect would shrink the dragged selection at the button's release.
    m_pendingDeselect = false;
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
}

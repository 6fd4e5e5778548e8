// A track list as a drag source and drop target, and as the frame's edit target.
#include "pages/list/TrackList.h"

#include "pages/list/TrackListDropTarget.h"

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
    m_drop.Register(GetWindowHandle(), new (std::nothrow) CTrackListDropTarget(*this));
}

void CTrackList::RevokeDropTarget()
{
    m_drop.Revoke(IsValid() ? GetWindowHandle() : nullptr);
}

void CTrackList::BeginDrag()
{
    UINT format = 0;
    if (GetSelectedCount() == 0 || !m_drop.CanDrag() || !m_editTarget.GetPreferredFormat(&format))
        return;
    // A pending deselect would shrink the dragged selection at the button's release.
    m_pendingDeselect = false;
    m_drop.RunDrag(*this, m_editTarget, format, m_editFrame, m_dragging);
}

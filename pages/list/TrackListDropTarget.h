// CTrackListDropTarget: a track list as the target of a drag. A list of a
// playlist's entries takes tracks and entries at the insertion mark; a list
// of playlists and groups takes them onto the row under the pointer, or into
// the group it shows.
//
// UI thread only: OLE calls it on the thread that owns the list's window.
#pragma once

#include "pages/list/DropTargetBase.h"

#include <windows.h>
#include <ole2.h>

class CLibraryNode;
class CTrackList;

class CTrackListDropTarget final : public CDropTargetBase
{
public:
    explicit CTrackListDropTarget(CTrackList& list) : m_list(list) {}

    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    ~CTrackListDropTarget() override = default;
    DWORD EntriesListEffect(DWORD keys, POINTL point);
    DWORD PlaylistsListEffect(DWORD keys, POINTL point, UINT* format, const CLibraryNode** target);
    bool DropOnEntries(IDataObject* data, DWORD keys, POINTL point, DWORD* effect);
    bool DropOnPlaylists(IDataObject* data, DWORD keys, POINTL point, DWORD* effect);
    bool IsOwnDragScattered() const;

    CTrackList& m_list;
};

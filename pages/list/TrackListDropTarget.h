// CTrackListDropTarget: a track list as the target of a drag. A list of a
// playlist's entries takes tracks and entries at the insertion mark; a list
// of playlists and groups takes them onto the row under the pointer, or into
// the group it shows.
//
// UI thread only: OLE calls it on the thread that owns the list's window.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <vector>

class CLibraryNode;
class CTrackList;

class CTrackListDropTarget final : public IDropTarget
{
public:
    explicit CTrackListDropTarget(CTrackList& list) : m_list(list) {}
    CTrackListDropTarget(const CTrackListDropTarget&) = delete;
    CTrackListDropTarget& operator=(const CTrackListDropTarget&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // The list goes before its target does; a drag that still runs then finds nothing.
    void Disconnect() { m_connected = false; }

private:
    ~CTrackListDropTarget() = default;
    void Forget();
    DWORD EntriesListEffect(DWORD keys, POINTL point);
    DWORD PlaylistsListEffect(DWORD keys, POINTL point, UINT* format, const CLibraryNode** target);
    bool DropOnEntries(IDataObject* data, DWORD keys, POINTL point, DWORD* effect);
    bool DropOnPlaylists(IDataObject* data, DWORD keys, POINTL point, DWORD* effect);
    bool IsOwnDragScattered() const;

    LONG m_references = 1;
    CTrackList& m_list;
    bool m_connected = true;
    IDataObject* m_data = nullptr;
    std::vector<FORMATETC> m_formats;
};

// CLibraryTreeDropTarget: the library tree as the target of a drag. Tracks,
// entries, playlists and groups land on the node under the pointer, which
// shows the drop highlight meanwhile.
//
// UI thread only: OLE calls it on the thread that owns the tree's window.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <vector>

class CLibraryNode;
class CLibraryTree;

class CLibraryTreeDropTarget final : public IDropTarget
{
public:
    explicit CLibraryTreeDropTarget(CLibraryTree& tree) : m_tree(tree) {}
    CLibraryTreeDropTarget(const CLibraryTreeDropTarget&) = delete;
    CLibraryTreeDropTarget& operator=(const CLibraryTreeDropTarget&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // The tree goes before its target does.
    void Disconnect() { m_connected = false; }

private:
    ~CLibraryTreeDropTarget() = default;
    void Forget();
    // The node under the screen point and the first offered format that
    // fits it, with its effect.
    DWORD Choose(DWORD keys, POINTL point, UINT* format, CLibraryNode** target);

    LONG m_references = 1;
    CLibraryTree& m_tree;
    bool m_connected = true;
    IDataObject* m_data = nullptr;
    std::vector<FORMATETC> m_formats;
};

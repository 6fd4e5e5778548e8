// What the drop targets of the track lists and the library tree share: the
// reference count, the data object and the formats it offers while a drag is
// over the window, and the link to the window, which goes first. Also the
// window's side of OLE drag and drop: its drop source and registered target,
// and the run of a drag it starts.
//
// UI thread only: OLE calls the targets on the thread that owns the window.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <vector>

class CDropSource;
class CMainFrame;
class CVLWindow;
class IEditTarget;

class CDropTargetBase : public IDropTarget
{
public:
    CDropTargetBase(const CDropTargetBase&) = delete;
    CDropTargetBase& operator=(const CDropTargetBase&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // Keeps the data object and its formats, then answers as DragOver does.
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    // The window goes before its target does; a drag that still runs then finds nothing.
    void Disconnect() { m_connected = false; }

protected:
    CDropTargetBase() = default;
    virtual ~CDropTargetBase() = default;
    // Lets go of the drag's data object and its formats.
    void Forget();
    bool IsConnected() const { return m_connected; }
    // What the drag's data object offers, in its order; empty outside a drag.
    const std::vector<FORMATETC>& OfferedFormats() const { return m_formats; }

private:
    LONG m_references = 1;
    bool m_connected = true;
    IDataObject* m_data = nullptr;
    std::vector<FORMATETC> m_formats;
};

class CDragDropLink
{
public:
    CDragDropLink() = default;
    CDragDropLink(const CDragDropLink&) = delete;
    CDragDropLink& operator=(const CDragDropLink&) = delete;
    ~CDragDropLink() { Revoke(nullptr); }

    // Takes the target's first reference. Without OLE on this thread the
    // window is no drop target.
    void Register(HWND window, CDropTargetBase* target);
    // window: null when it is gone already.
    void Revoke(HWND window);
    bool CanDrag() const { return m_source != nullptr; }

    // Drags what the edit target renders in format, and for a playlist its
    // files too; the frame takes no dropped files meanwhile, and dragging is
    // set throughout. False when the window went during the drag: nothing of
    // it may be touched then.
    bool RunDrag(CVLWindow& window, IEditTarget& source, UINT format, CMainFrame* frame,
                 bool& dragging);

private:
    CDropSource* m_source = nullptr;
    CDropTargetBase* m_target = nullptr;
    bool m_registered = false;
};

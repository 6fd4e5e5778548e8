/*
 * Holds the data object of a drag over the window and runs the drags that start in it. DragEnter
 * reads the formats once, so that the repeated DragOver calls, answered by the derived class, need
 * not ask again. CDragDropLink ties target and source to the window; Register must come before
 * RunDrag, which drags nothing without a source.
 */
#include "pages/list/DropTargetBase.h"

#include "pages/list/DataObject.h"

#include "app/ClipboardFormats.h"
#include "kits/toolkit/Window.h"
#include "mainwnd/MainFrame.h"

#include <new>

STDMETHODIMP CDropTargetBase::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDropTargetBase::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CDropTargetBase::Release()
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) {
        Forget();
        delete this;
    }
    return static_cast<ULONG>(left);
}

// Does nothing outside a drag. This class calls it only on a new DragEnter and at the last
// release, so a derived class that wants to let go sooner must call it.
void CDropTargetBase::Forget()
{
    if (m_data)
        m_data->Release();
    m_data = nullptr;
    m_formats.clear();
}

STDMETHODIMP CDropTargetBase::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    Forget();
    if (data) {
        m_data = data;
        m_data->AddRef();
        m_formats = ReadOfferedFormats(data);
    }
    return DragOver(keys, point, effect);
}

void CDragDropLink::Register(HWND window, CDropTargetBase* target)
{
    Revoke(window);
    m_source = new (std::nothrow) CDropSource;
    m_target = target;
    m_registered = m_target && RegisterDragDrop(window, m_target) == S_OK;
}

void CDragDropLink::Revoke(HWND window)
{
    if (m_registered && window)
        RevokeDragDrop(window);
    m_registered = false;
    if (m_target) {
        // A running drag may still hold a reference to the target, so it is told that the window
        // is gone before this one is released.
        m_target->Disconnect();
        m_target->Release();
        m_target = nullptr;
    }
    if (m_source) {
        m_source->Release();
        m_source = nullptr;
    }
}

bool CDragDropLink::RunDrag(CVLWindow& window, IEditTarget& source, UINT format, CMainFrame* frame,
                            bool& dragging)
{
    if (!m_source)
        return true;
    ComRef<CDataObject> data(new (std::nothrow) CDataObject);
    if (!data)
        return true;
    data->SetEditTarget(&source);
    data->OfferFormat(format);
    if (format != 0 && format == GetClipboardFormats().playlist)
        data->OfferFormat(CF_HDROP);
    const auto alive = window.WatchWindow();
    dragging = true;
    if (frame)
        frame->DisableFileDrop();
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(data.get(), m_source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
    // DoDragDrop runs its own message loop, in which the window can be destroyed. This link and
    // dragging may be gone with it, so the return comes before either is touched; data is a local
    // and is still released.
    if (!IsAlive(alive))
        return false;
    if (frame)
        frame->EnableFileDrop();
    dragging = false;
    return true;
}

// Wizard pages: the interface through which a wizard frame drives its pages,
// and the toolkit's page, a child dialog of the frame made from a dialog
// resource. A program's page derives from XVLWizardPage and overrides the
// operations it needs; the defaults let every move happen.
#pragma once

#include "kits/toolkit/Dialog.h"

#include <windows.h>
#include <unknwn.h>

#include <string>

// {5B0E6C1A-2F4D-4E59-9A41-0C7D3B8E6A12}
inline constexpr GUID IID_IVLWizardPage = {
    0x5b0e6c1a, 0x2f4d, 0x4e59, {0x9a, 0x41, 0x0c, 0x7d, 0x3b, 0x8e, 0x6a, 0x12}};

// Every operation runs on the UI thread, inside the frame's modal loop.
struct IVLWizardPage : public IUnknown
{
    // Destroys the page window (after OnDestroyPage).
    virtual void STDMETHODCALLTYPE DestroyPage() = 0;
    // show 1: the page has become the active page; 0: it is being left.
    virtual void STDMETHODCALLTYPE ShowPage(BOOL show) = 0;
    // The page's top-left corner in the frame's client area, x in the low word.
    virtual HRESULT STDMETHODCALLTYPE SetPagePosition(DWORD position) = 0;
    virtual const char* STDMETHODCALLTYPE GetPageTitle() = 0;
    // Makes the page window a child of the toolkit window behind the handle.
    virtual HRESULT STDMETHODCALLTYPE SetPageParent(HWND parent) = 0;
    virtual BOOL STDMETHODCALLTYPE IsPageValid() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPageSize(SIZE* size) = 0;
    // The page window exists and is not shown yet: attach the control objects.
    virtual HRESULT STDMETHODCALLTYPE OnCreatePage() = 0;
    // The page window is about to go: detach and delete the control objects.
    virtual HRESULT STDMETHODCALLTYPE OnDestroyPage() = 0;
    // Each answers non-zero to let the wizard act, 0 to keep it as it is.
    virtual BOOL STDMETHODCALLTYPE OnWizardFinish() = 0;
    virtual BOOL STDMETHODCALLTYPE OnQueryCancel() = 0;
    virtual BOOL STDMETHODCALLTYPE OnWizardBack() = 0;
    virtual BOOL STDMETHODCALLTYPE OnWizardNext() = 0;
    // A side picture of the page's own instead of the frame's (null: the frame's).
    virtual HBITMAP STDMETHODCALLTYPE OverrideBitmap() = 0;
    // F1 on the page: non-zero when the page has shown help itself.
    virtual BOOL STDMETHODCALLTYPE OnWizardHelp() = 0;
    // The frame is about to end with result (IDOK or IDCANCEL), before any
    // page is destroyed.
    virtual HRESULT STDMETHODCALLTYPE OnFrameClosing(INT_PTR result) = 0;
    // Whether the page may become active at all.
    virtual BOOL STDMETHODCALLTYPE CanEnterPage() = 0;
    // Makes the page window as a hidden child of the frame window.
    virtual HRESULT STDMETHODCALLTYPE CreatePage(HWND frame) = 0;
};

class XVLWizardPage : public CVLDialog, public IVLWizardPage
{
public:
    // dialogId may carry the module tag; the page keeps its own copy of title.
    XVLWizardPage(UINT dialogId, const char* title);
    XVLWizardPage(const XVLWizardPage&) = delete;
    XVLWizardPage& operator=(const XVLWizardPage&) = delete;
    ~XVLWizardPage() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    void STDMETHODCALLTYPE DestroyPage() override;
    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE SetPagePosition(DWORD position) override;
    const char* STDMETHODCALLTYPE GetPageTitle() override;
    HRESULT STDMETHODCALLTYPE SetPageParent(HWND parent) override;
    BOOL STDMETHODCALLTYPE IsPageValid() override;
    HRESULT STDMETHODCALLTYPE GetPageSize(SIZE* size) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override { return S_OK; }
    BOOL STDMETHODCALLTYPE OnWizardFinish() override { return TRUE; }
    BOOL STDMETHODCALLTYPE OnQueryCancel() override { return TRUE; }
    BOOL STDMETHODCALLTYPE OnWizardBack() override { return TRUE; }
    BOOL STDMETHODCALLTYPE OnWizardNext() override { return TRUE; }
    HBITMAP STDMETHODCALLTYPE OverrideBitmap() override { return nullptr; }
    BOOL STDMETHODCALLTYPE OnWizardHelp() override { return FALSE; }
    HRESULT STDMETHODCALLTYPE OnFrameClosing(INT_PTR) override { return S_OK; }
    BOOL STDMETHODCALLTYPE CanEnterPage() override { return TRUE; }
    HRESULT STDMETHODCALLTYPE CreatePage(HWND frame) override;

    UINT GetDialogId() const { return m_dialogId; }
    // The frame window the page lives in (null before CreatePage).
    HWND GetFrameWindow() const { return GetParentHandle(); }

protected:
    // Keys and buttons of the page dialog go to the frame, which owns the
    // wizard's buttons; a page's own controls reach it through observers.
    bool OnEvent(CVLEvent& event) override;

private:
    UINT m_dialogId;
    std::string m_title;
    LONG m_refs = 0; // the creator takes the first reference
    POINT m_position = {};
};

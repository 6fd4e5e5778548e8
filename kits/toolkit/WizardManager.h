// The wizard frame: a modal dialog with a side picture, one page at a time
// and the row of Back, Next, Finish and Cancel. It keeps the pages in the
// order added and asks the active page before every move.
#pragma once

#include "kits/toolkit/Dialog.h"
#include "kits/toolkit/UniqueHandle.h"
#include "kits/toolkit/WizardPage.h"

#include <windows.h>
#include <unknwn.h>

#include <vector>

// {D3A7F2C4-8B61-4C0E-9E25-71F4A9B0C5D3}
inline constexpr GUID IID_IVLWizardManager = {
    0xd3a7f2c4, 0x8b61, 0x4c0e, {0x9e, 0x25, 0x71, 0xf4, 0xa9, 0xb0, 0xc5, 0xd3}};

// The frame's buttons, by control id.
inline constexpr int kWizardCancelButton = IDCANCEL;
inline constexpr int kWizardNextButton = 102;
inline constexpr int kWizardBackButton = 103;
inline constexpr int kWizardFinishButton = 104;

// AddPage's flag: the page may be entered by the frame's own moves.
inline constexpr DWORD kWizardPageNormal = 1;

struct IVLWizardManager : public IUnknown
{
    // The frame keeps a reference on every page until it ends.
    virtual HRESULT STDMETHODCALLTYPE AddPage(IVLWizardPage* page, DWORD flag, BOOL isLast) = 0;
    virtual HRESULT STDMETHODCALLTYPE InsertPageAt(int index, IVLWizardPage* page, DWORD flag,
                                                   BOOL isLast) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemovePage(int index) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActivePage(int index) = 0;
    // Shows the frame modally: IDOK after Finish, IDCANCEL after Cancel, -1
    // when there is no page or the frame cannot be made.
    virtual INT_PTR STDMETHODCALLTYPE RunWizard() = 0;
    // Enables or disables one of the frame's buttons.
    virtual HRESULT STDMETHODCALLTYPE SetWizardButton(int buttonId, BOOL enable) = 0;
    // The page's index in the order added, -1 when it is not one of the frame's.
    virtual int STDMETHODCALLTYPE GetPageNumber(IVLWizardPage* page) = 0;
};

class XVLWizardManager : public CVLDialog, public IVLWizardManager
{
public:
    // bitmapId: the side picture (may carry the module tag); flags: reserved, 0.
    XVLWizardManager(HWND owner, UINT bitmapId, DWORD flags);
    XVLWizardManager(const XVLWizardManager&) = delete;
    XVLWizardManager& operator=(const XVLWizardManager&) = delete;
    ~XVLWizardManager() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE AddPage(IVLWizardPage* page, DWORD flag, BOOL isLast) override;
    HRESULT STDMETHODCALLTYPE InsertPageAt(int index, IVLWizardPage* page, DWORD flag,
                                           BOOL isLast) override;
    HRESULT STDMETHODCALLTYPE RemovePage(int index) override;
    HRESULT STDMETHODCALLTYPE SetActivePage(int index) override;
    INT_PTR STDMETHODCALLTYPE RunWizard() override;
    HRESULT STDMETHODCALLTYPE SetWizardButton(int buttonId, BOOL enable) override;
    int STDMETHODCALLTYPE GetPageNumber(IVLWizardPage* page) override;

    // The buttons. Each asks the active page first and does nothing on 0.
    virtual void OnNextBtn();
    virtual void OnBackBtn();
    virtual void OnFinish();
    virtual void OnCancel();
    virtual void OnHelpBtn();

    bool InitDialog() override;

protected:
    bool OnEvent(CVLEvent& event) override;
    int GetPageListCount() const { return static_cast<int>(m_pages.size()); }
    int GetActiveIndex() const { return m_active; }
    IVLWizardPage* GetPageAt(int index) const;

private:
    struct Entry
    {
        IVLWizardPage* page;
        DWORD flag;
        bool isLast;
        bool created;
    };

    void CreateFrameItems();
    void LayOut(const SIZE& page);
    bool EnsureCreated(Entry& entry);
    bool Activate(int index);
    void UpdateButtons();
    void EndWizard(INT_PTR result);
    void DestroyPages();
    bool IsLastIndex(int index) const;

    HWND m_ownerWindow;
    UINT m_bitmapId;
    LONG m_refs = 0; // the creator takes the first reference
    std::vector<Entry> m_pages;
    int m_active = -1;
    UniqueBitmap m_sideBitmap;
    SIZE m_sideSize = {};
    POINT m_pageOrigin = {};
    std::vector<WORD> m_template;
};

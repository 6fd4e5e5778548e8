// CWizardPage: the program's wizard page. It knows its manager, keeps its
// control objects null outside OnCreatePage and OnDestroyPage, and ignores
// control events unless a page observes them.
#pragma once

#include "kits/toolkit/WizardPage.h"

#include <memory>
#include <new>

class CWizardManager;

// Nothing of its own: the layer between the toolkit's page and the program's.
class CWizardPageBase : public XVLWizardPage
{
public:
    using XVLWizardPage::XVLWizardPage;
};

class CWizardPage : public CWizardPageBase
{
public:
    // dialogId carries the module tag or not; the manager outlives the page's use of it.
    CWizardPage(UINT dialogId, const char* title, CWizardManager* manager);

    CWizardManager* GetManager() const { return m_manager; }
    bool HandleEvent(CVLEvent&) override { return false; }

protected:
    // One of the frame's buttons (null when the page is not in a frame).
    HWND GetFrameButton(int id) const;
    void SetFrameButtonText(int id, const char* text) const;
    void EnableFrameButton(int id, bool enable) const;

    // Makes a control object and attaches it to the page's item: S_OK,
    // E_OUTOFMEMORY when it cannot be made, E_FAIL without the item.
    template <class Control> HRESULT AttachControl(std::unique_ptr<Control>& control, int id)
    {
        control.reset(new (std::nothrow) Control);
        if (!control)
            return E_OUTOFMEMORY;
        return control->AttachItem(GetWindowHandle(), id) ? S_OK : E_FAIL;
    }
    // Observes a control's clicks (or other notification codes).
    void ObserveClicks(CVLWindow* control, DWORD codes = kNotifyClicked);

private:
    CWizardManager* m_manager;
};

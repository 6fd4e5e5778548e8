/*
 * Gives wizard pages access to the buttons of the frame around them and to the events of their own
 * controls. The button helpers look the button up at each call and do nothing when there is no
 * frame or no such button.
 */
#include "dialogs/wizard/WizardPage.h"

#include "kits/toolkit/VLGui.h"

CWizardPage::CWizardPage(UINT dialogId, const char* title, CWizardManager* manager)
    : CWizardPageBase(VLTagResource(dialogId), title), m_manager(manager)
{}

HWND CWizardPage::GetFrameButton(int id) const
{
    HWND frame = GetFrameWindow();
    return frame ? GetDlgItem(frame, id) : nullptr;
}

void CWizardPage::SetFrameButtonText(int id, const char* text) const
{
    if (HWND button = GetFrameButton(id))
        SetWindowTextA(button, text);
}

void CWizardPage::EnableFrameButton(int id, bool enable) const
{
    if (HWND button = GetFrameButton(id))
        EnableWindow(button, enable);
}

void CWizardPage::ObserveClicks(CVLWindow* control, DWORD codes)
{
    if (control)
        control->AddObserver(this, kEventNotify, codes);
}

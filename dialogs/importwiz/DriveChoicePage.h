// The drive choice page of the music scan (dialog 194): where to look, and
// the scan with the import of what it found when the user goes on.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/ListBox.h"
#include "kits/toolkit/Text.h"

class CDriveChoicePage : public CWizardPage
{
public:
    CDriveChoicePage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;

private:
    void FillDrives();
    void ImportFound();

    std::unique_ptr<CVLText> m_lookIn;
    std::unique_ptr<CVLComboBox> m_drives;
    std::unique_ptr<CVLText> m_kinds;
};

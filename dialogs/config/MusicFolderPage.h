// The configuration wizard's Music File Location page (dialog 238): the
// folder for recorded music, with its free space and how many CDs fit.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/Text.h"

#include <string>

class CMusicFolderPage : public CWizardPage
{
public:
    CMusicFolderPage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;
    BOOL STDMETHODCALLTYPE OnWizardBack() override { return OnWizardNext(); }
    BOOL STDMETHODCALLTYPE OnWizardFinish() override { return OnWizardNext(); }
    bool HandleEvent(CVLEvent& event) override;

private:
    void RefreshEstimates();
    void Browse();

    std::unique_ptr<CVLEdit> m_folder;
    std::unique_ptr<CVLButton> m_browse;
    std::unique_ptr<CVLText> m_free;
    std::unique_ptr<CVLText> m_estimate;
};

// The two estimate texts for free megabytes and megabytes per CD.
std::string FreeSpaceText(DWORD freeMB);
std::string CdEstimateText(DWORD freeMB, DWORD megabytesPerCd);

// The configuration wizard's CD Recording Options page (dialog 181): the
// recording format and its quality level, as on the Encoding Options page
// but with three columns.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/ListBox.h"

class CRecordingFormatPage : public CWizardPage
{
public:
    CRecordingFormatPage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    int SelectedFormat() const;
    void FillList();

    std::unique_ptr<CVLListBox> m_formats;
    std::unique_ptr<CVLWindow> m_quality;
};

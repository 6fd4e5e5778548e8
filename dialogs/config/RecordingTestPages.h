// The configuration wizard's two drive-test pages: the recording test
// (dialog 183), which runs the drive test, and its results (dialog 188).
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Text.h"

#include <string>

class CRecordingTestPage : public CWizardPage
{
public:
    CRecordingTestPage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;
    BOOL STDMETHODCALLTYPE OnQueryCancel() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    void ShowChoice(bool test);
    void PrepareAudioCdHandling();

    std::unique_ptr<CVLCheckButton> m_yes;
    std::unique_ptr<CVLCheckButton> m_no;
    std::unique_ptr<CVLText> m_prompt;
};

class CTestResultsPage : public CWizardPage
{
public:
    CTestResultsPage(const char* title, CWizardManager* manager);

    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;

private:
    std::unique_ptr<CVLText> m_heading;
    std::unique_ptr<CVLText> m_text;
    std::unique_ptr<CVLText> m_caption;
    std::unique_ptr<CVLWindow> m_frame;
    std::unique_ptr<CVLText> m_summary;
};

// The summary of the recording configuration for an extract mode and the
// UI preference word.
std::string MakeRecordConfigSummary(long extractMode, unsigned long uiPrefs);

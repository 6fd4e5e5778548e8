// The configuration wizard's pages that hold a text or a choice: the
// Introduction, Configuration Options, Find Music and AutoStart pages.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/Button.h"
#include "kits/toolkit/Text.h"

#include <string>

class CIntroductionPage : public CWizardPage
{
public:
    CIntroductionPage(const char* title, CWizardManager* manager);
    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
};

// Finish ends the wizard here with the settings summed up; "Change"
// continues into the detailed pages.
class CConfigOptionsPage : public CWizardPage
{
public:
    CConfigOptionsPage(const char* title, CWizardManager* manager);
    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;

private:
    std::unique_ptr<CVLText> m_summary;
    bool m_backWasDefault = false;
};

// The summary lines of the Configuration Options page.
std::string MakeConfigSummary(bool cdAudio, bool mp3, const char* musicFolder);

class CFindMusicPage : public CWizardPage
{
public:
    CFindMusicPage(const char* title, CWizardManager* manager);
    void STDMETHODCALLTYPE ShowPage(BOOL show) override;
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    void UpdateNextText();

    std::unique_ptr<CVLCheckButton> m_yes;
    std::unique_ptr<CVLCheckButton> m_no;
};

class CAutoStartPage : public CWizardPage
{
public:
    CAutoStartPage(const char* title, CWizardManager* manager);
    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardNext() override;

private:
    std::unique_ptr<CVLCheckButton> m_autoStart;
};

// The configuration wizard's Audio Playback page (dialog 144): whether the
// program plays the music file types, through the client service.
#pragma once

#include "dialogs/wizard/WizardPage.h"
#include "kits/toolkit/Button.h"

struct IClientService;

class CFileTypesPage : public CWizardPage
{
public:
    // service: one reference is kept until the page ends.
    CFileTypesPage(UINT dialogId, const char* title, CWizardManager* manager,
                   IClientService* service);
    ~CFileTypesPage() override;

    HRESULT STDMETHODCALLTYPE OnCreatePage() override;
    HRESULT STDMETHODCALLTYPE OnDestroyPage() override;
    BOOL STDMETHODCALLTYPE OnWizardFinish() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    void OnDefaultPlayerClicked();
    void OnAdvancedClicked();

    IClientService* m_service;
    std::unique_ptr<CVLCheckButton> m_defaultPlayer;
    std::unique_ptr<CVLCheckButton> m_reclaim;
    std::unique_ptr<CVLButton> m_advanced;
    std::unique_ptr<CVLButton> m_tellMeMore;
};

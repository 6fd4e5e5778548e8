// CClientService: the file-type associations of the program for the user,
// changed only when the user asks, and the start of the automatic upgrade
// check. UI thread.
#pragma once

#include "common/Unknown.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"

#include <string>
#include <vector>

class CClientService final : public CUnknownImpl<IClientService>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Attach(IUnknown* updateManager) override;
    BOOL STDMETHODCALLTYPE IsAvailable(DWORD question) override;
    DWORD STDMETHODCALLTYPE ChooseFileTypes(HWND owner, const char* title, const char* prompt,
                                            BOOL applyNow) override;
    HRESULT STDMETHODCALLTYPE SetNoticeOwner(HWND owner, const char* product) override;
    HRESULT STDMETHODCALLTYPE ClaimFileTypes() override;
    HRESULT STDMETHODCALLTYPE ReclaimFileTypes() override;
    BOOL STDMETHODCALLTYPE HasChosenFileTypes() override { return m_chosenCount > 0; }
    BOOL STDMETHODCALLTYPE ClaimRemainingFileTypes() override;
    HRESULT STDMETHODCALLTYPE ReleaseFileTypes() override;
    BOOL STDMETHODCALLTYPE HoldsFileTypes() override;
    HRESULT STDMETHODCALLTYPE Finish(BOOL quiet) override;
    HRESULT STDMETHODCALLTYPE DiscardChoice() override;
    HRESULT STDMETHODCALLTYPE CommitChoice() override;

private:
    std::string ProgramPath();
    // Claims the types whose flag is set; false when one could not be.
    bool Claim(const std::vector<bool>& which);

    ComPtr<IUpdateManager> m_manager;
    HWND m_noticeOwner = nullptr;
    std::vector<bool> m_pending; // the ticks of a choice that waits
    DWORD m_chosenCount = 0;
};

// Set by DllMain.
extern HMODULE g_module;

// CWizardManager: the frame of every wizard of the program, on the toolkit's
// wizard frame. It lays out the button row, carries the update engine for
// its pages and lets a page move the wizard as the buttons do.
#pragma once

#include "kits/toolkit/WizardManager.h"

#include <windows.h>

struct IUpdateEngine;

class CWizardManager : public XVLWizardManager
{
public:
    // engine may be null; the manager keeps its own reference.
    CWizardManager(HWND owner, IUpdateEngine* engine);
    ~CWizardManager() override;

    bool InitDialog() override;
    void OnNextBtn() override;
    void OnBackBtn() override;

    int GetPageCount() const { return GetPageListCount(); }
    int GetActivePageIndex() const { return GetActiveIndex(); }
    IVLWizardPage* GetActivePage() const { return GetPageAt(GetActiveIndex()); }
    // Null for an index that is negative or not below the page count.
    IVLWizardPage* GetPage(int index) const { return GetPageAt(index); }
    // Not AddRef'ed for the caller; null without an engine.
    IUpdateEngine* GetUpdateService() const { return m_updateEngine; }

private:
    IUpdateEngine* m_updateEngine = nullptr;
};

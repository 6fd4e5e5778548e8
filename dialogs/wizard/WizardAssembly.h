// How every wizard of the program is put together and run: the manager over
// the owner window, the pages in order (each with one reference), the run
// when there is a page, and the release of the pages and then the manager.
#pragma once

#include "dialogs/wizard/WizardManager.h"
#include "dialogs/wizard/WizardPage.h"

#include <vector>

class CWizardAssembly
{
public:
    // engine may be null.
    CWizardAssembly(HWND owner, IUpdateEngine* engine);
    ~CWizardAssembly();
    CWizardAssembly(const CWizardAssembly&) = delete;
    CWizardAssembly& operator=(const CWizardAssembly&) = delete;

    // Null when the manager could not be made.
    CWizardManager* GetManager() const { return m_manager; }
    // Takes one reference on page and adds it. A null page (it could not be
    // made) ends the assembling: no page is added after it.
    bool Add(IVLWizardPage* page, bool isLast);
    bool Failed() const { return m_failed; }
    int GetPageCount() const;
    // Runs the wizard when it has a page and nothing failed; else answers initial.
    INT_PTR Run(INT_PTR initial);

private:
    CWizardManager* m_manager = nullptr;
    std::vector<IVLWizardPage*> m_pages;
    bool m_failed = false;
};

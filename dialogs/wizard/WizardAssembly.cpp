/*
 * Collects a wizard's pages under one manager, runs it and releases everything at the end. A
 * single failure flag, once set, is not cleared: it makes later Add calls refuse their page and
 * Run answer its initial value, so a caller can add all pages and look at the outcome once.
 */
#include "dialogs/wizard/WizardAssembly.h"

#include <new>

CWizardAssembly::CWizardAssembly(HWND owner, IUpdateEngine* engine)
{
    m_manager = new (std::nothrow) CWizardManager(owner, engine);
    if (m_manager)
        m_manager->AddRef();
    else
        m_failed = true;
}

CWizardAssembly::~CWizardAssembly()
{
    // Pages in the order made, then the manager; each last release deletes.
    for (IVLWizardPage* page : m_pages)
        page->Release();
    m_pages.clear();
    if (m_manager)
        m_manager->Release();
}

bool CWizardAssembly::Add(IVLWizardPage* page, bool isLast)
{
    // The flag also covers a missing manager, so m_manager is not null below.
    if (m_failed || !page) {
        m_failed = true;
        if (page) {
            // Made after a failure: it is released at once.
            page->AddRef();
            page->Release();
        }
        return false;
    }
    page->AddRef();
    m_pages.push_back(page);
    // A page that the manager refuses stays in m_pages, and the destructor releases it.
    if (FAILED(m_manager->AddPage(page, kWizardPageNormal, isLast ? TRUE : FALSE))) {
        m_failed = true;
        return false;
    }
    return true;
}

int CWizardAssembly::GetPageCount() const
{
    return m_manager ? m_manager->GetPageCount() : 0;
}

INT_PTR CWizardAssembly::Run(INT_PTR initial)
{
    if (m_failed || GetPageCount() <= 0)
        return initial;
    return m_manager->RunWizard();
}

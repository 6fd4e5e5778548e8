#include "dialogs/wizard/WizardManager.h"

#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "sdk/UpdateEngine.h"

namespace {

// The button row: Cancel, then Back and Next touching, then Finish, all of
// one size, with Finish kFinishInset from the right edge.
constexpr int kRowWidth = 416;
constexpr int kButtonWidth = 95;
constexpr int kButtonHeight = 23;
constexpr int kBackOffset = 107;
constexpr int kNextOffset = 202;
constexpr int kFinishOffset = 309;

struct ButtonPlace
{
    int id;
    int offset;
};
constexpr ButtonPlace kRow[] = {
    {kWizardCancelButton, 0},
    {kWizardBackButton, kBackOffset},
    {kWizardNextButton, kNextOffset},
    {kWizardFinishButton, kFinishOffset},
};

} // namespace

CWizardManager::CWizardManager(HWND owner, IUpdateEngine* engine)
    : XVLWizardManager(owner, VLTagResource(IDB_WIZARD_SIDE), 0), m_updateEngine(engine)
{
    if (m_updateEngine)
        m_updateEngine->AddRef();
}

CWizardManager::~CWizardManager()
{
    if (m_updateEngine)
        m_updateEngine->Release();
    m_updateEngine = nullptr;
}

bool CWizardManager::InitDialog()
{
    const bool result = XVLWizardManager::InitDialog();
    HWND frame = GetWindowHandle();
    if (!frame)
        return result;
    if (HWND cancel = GetDlgItem(frame, kWizardCancelButton)) {
        RECT rect = {};
        GetWindowRect(cancel, &rect);
        MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
        RECT client = {};
        GetClientRect(frame, &client);
        const int x0 = client.right - kRowWidth;
        for (const ButtonPlace& place : kRow) {
            if (HWND button = GetDlgItem(frame, place.id))
                SetWindowPos(button, nullptr, x0 + place.offset, rect.top, kButtonWidth,
                             kButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The first page's own ShowPage (its button texts, its skipping) runs
    // again now that the row is in place.
    if (IVLWizardPage* page = GetActivePage())
        page->ShowPage(TRUE);
    return result;
}

void CWizardManager::OnNextBtn()
{
    XVLWizardManager::OnNextBtn();
}

void CWizardManager::OnBackBtn()
{
    XVLWizardManager::OnBackBtn();
}

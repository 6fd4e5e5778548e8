// The "Import Tracks" wizard: the drive choice and the scan results.
#include "app/App.h"
#include "common/Unknown.h"
#include "dialogs/importwiz/DriveChoicePage.h"
#include "dialogs/importwiz/ScanResultsPage.h"
#include "dialogs/wizard/WizardAssembly.h"
#include "sdk/UpdateEngine.h"

#include <new>

namespace {

constexpr char kDriveChoiceTitle[] = "Import Tracks - Step 1 of 2";
constexpr char kResultsTitle[] = "Import Tracks - Results - Step 2 of 2";

} // namespace

int CApp::RunImportWizard()
{
    // Declared before the wizard, so the reference is released only after the wizard has been
    // destroyed.
    ComPtr<IUpdateEngine> engine(GetUpdateEngine());
    CWizardAssembly wizard(GetMainWindowHandle(), engine.get());
    CWizardManager* manager = wizard.GetManager();
    if (!manager)
        return 0;
    // The order of the two calls matters: the drive page sets the scan as wanted only when its
    // page number is 0, and the results page must follow it.
    wizard.Add(new (std::nothrow) CDriveChoicePage(kDriveChoiceTitle, manager), false);
    wizard.Add(new (std::nothrow) CScanResultsPage(kResultsTitle, manager), true);
    wizard.Run(0);
    return 0;
}

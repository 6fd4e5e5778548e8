#include "dialogs/discrelay/DiscRelayState.h"
#include "dialogs/discrelay/DiscRelayWizard.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

constexpr char kPageTitle[] = "DiscRelay Import";
constexpr char kSheetCaption[] = "Import";

struct PageEntry
{
    UINT dialog;
    DLGPROC procedure;
};
constexpr PageEntry kPages[] = {
    {IDD_DR_INTRO, DiscRelayIntroPageProc},    {IDD_DR_SEARCH, DiscRelaySearchPageProc},
    {IDD_DR_FOLDERS, DiscRelayFolderPageProc}, {IDD_DR_COPY_MODE, DiscRelayCopyModePageProc},
    {IDD_DR_IMPORT, DiscRelayImportPageProc},
};
constexpr UINT kPageCount = sizeof kPages / sizeof kPages[0];

} // namespace

int CApp::RunDiscRelayImport(HWND owner)
{
    CDiscRelayRun& run = GetDiscRelayRun();
    ResetDiscRelayFolders();
    run.selected = 0;
    run.copy = true;
    run.sheet = nullptr;

    HINSTANCE module = VLGuiGetInstance();
    PROPSHEETPAGEA pages[kPageCount] = {};
    for (UINT i = 0; i < kPageCount; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_USETITLE | PSP_USEICONID;
        pages[i].hInstance = module;
        pages[i].pszTemplate = MAKEINTRESOURCEA(kPages[i].dialog);
        pages[i].pszIcon = nullptr;
        pages[i].pfnDlgProc = kPages[i].procedure;
        pages[i].pszTitle = kPageTitle;
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_WIZARD | PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USEICONID;
    header.hwndParent = owner;
    header.hInstance = module;
    header.pszIcon = MAKEINTRESOURCEA(IDI_CANTARO);
    header.pszCaption = kSheetCaption;
    header.nPages = kPageCount;
    header.nStartPage = 0;
    header.ppsp = pages;
    PropertySheetA(&header);
    // Whatever a cancelled run found goes with it.
    ResetDiscRelayFolders();
    run.sheet = nullptr;
    return 1;
}

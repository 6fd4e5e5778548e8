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

// The side picture that a page's static control loaded from its template
// goes with the page: the control is asked to hand it back, and it is
// deleted. Left to the control, it can stay behind (Wine's keeps what it
// loaded), about 200 KB each time the import is opened.
void ReleaseSidePicture(HWND page)
{
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char kind[16] = {};
        GetClassNameA(child, kind, sizeof kind);
        if (lstrcmpiA(kind, "Static") != 0 ||
            (GetWindowLongPtrA(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP)
            continue;
        if (auto* picture =
                reinterpret_cast<HGDIOBJ>(SendMessageA(child, STM_SETIMAGE, IMAGE_BITMAP, 0)))
            DeleteObject(picture);
    }
}

template <DLGPROC Procedure>
INT_PTR CALLBACK PageWithSidePicture(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ReleaseSidePicture(page);
    return Procedure(page, message, wParam, lParam);
}

struct PageEntry
{
    UINT dialog;
    DLGPROC procedure;
};
constexpr PageEntry kPages[] = {
    {IDD_DR_INTRO, PageWithSidePicture<DiscRelayIntroPageProc>},
    {IDD_DR_SEARCH, PageWithSidePicture<DiscRelaySearchPageProc>},
    {IDD_DR_FOLDERS, PageWithSidePicture<DiscRelayFolderPageProc>},
    {IDD_DR_COPY_MODE, PageWithSidePicture<DiscRelayCopyModePageProc>},
    {IDD_DR_IMPORT, PageWithSidePicture<DiscRelayImportPageProc>},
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

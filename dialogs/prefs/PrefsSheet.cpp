// CApp::ShowPreferences: the modal "Preferences" sheet over its pages.
#include "app/App.h"
#include "dialogs/prefs/PrefsPages.h"
#include "dialogs/prefs/UpgradePageHelper.h"
#include "resources/art/ArtIds.h"
#include "resources/dialogs/PrefsIds.h"

#include <commctrl.h>
#include <prsht.h>

#include <atomic>
#include <vector>

namespace {

// Guards against a second sheet: it is set for as long as ShowPreferences runs its modal loop.
std::atomic<bool> g_sheetOpen{false};
// Atomic, so a thread other than the page's can read the handle without a lock.
std::atomic<HWND> g_recordingOptionsWindow{nullptr};

constexpr char kSheetCaption[] = "Preferences";

struct PageEntry
{
    int dialogId;
    // Shown on the tab in place of the dialog template's own caption, because of PSP_USETITLE.
    const char* title;
    DLGPROC proc;
};

// In sheet order; the Upgrade page follows when its state could be made.
constexpr PageEntry kPages[] = {
    {IDD_PREFS_GENERAL, "General", GeneralPageProc},
    {IDD_PREFS_RECORDING, "Recording Options", RecordingOptionsPageProc},
    {IDD_PREFS_ENCODING, "Encoding Options", EncodingOptionsPageProc},
    {IDD_PREFS_CD_DRIVE, "CD Drive Options", CdDriveOptionsPageProc},
    {IDD_PREFS_FILE_STORAGE, "File Storage", FileStoragePageProc},
    {IDD_PREFS_NAMING, "Naming", NamingPageProc},
    {IDD_PREFS_INTERNET, "Internet Settings", InternetSettingsPageProc},
    {IDD_PREFS_LIBRARY, "Master Library", LibraryPageProc},
};
// Kept out of kPages because it is the one page that needs a pointer passed to it.
constexpr PageEntry kUpgradePage = {IDD_PREFS_UPGRADE, "Upgrade", UpgradePageProc};

// The param travels in the page's lParam field; the page finds it at WM_INITDIALOG, where its
// message lParam points to a PROPSHEETPAGE.
PROPSHEETPAGEA MakePage(HINSTANCE module, const PageEntry& entry, LPARAM param)
{
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_USEICONID;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(entry.dialogId);
    page.pszIcon = nullptr;
    page.pfnDlgProc = entry.proc;
    page.pszTitle = entry.title;
    page.lParam = param;
    return page;
}

} // namespace

HWND GetRecordingOptionsWindow()
{
    return g_recordingOptionsWindow.load();
}

void SetRecordingOptionsWindow(HWND window)
{
    g_recordingOptionsWindow = window;
}

bool IsPreferencesSheetOpen()
{
    return g_sheetOpen.load();
}

int CApp::ShowPreferences(HWND owner)
{
    // The exchange tests and sets in one step. While a sheet is open, a further call answers 0 and
    // opens nothing.
    if (g_sheetOpen.exchange(true))
        return 0;
    const HINSTANCE module = GetResourceModule();
    // The Upgrade page's state lives from before the sheet until after it.
    CUpgradePageHelper upgrade(this);
    std::vector<PROPSHEETPAGEA> pages;
    for (const PageEntry& entry : kPages)
        pages.push_back(MakePage(module, entry, 0));
    pages.push_back(MakePage(module, kUpgradePage, reinterpret_cast<LPARAM>(&upgrade)));

    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    // PSH_NOAPPLYNOW removes the Apply button, so settings are written on OK. Pages the user has
    // not opened have no window yet, get no PSN_APPLY and write nothing.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USEICONID;
    header.hwndParent = owner;
    header.hInstance = module;
    header.pszIcon = MAKEINTRESOURCEA(IDI_CANTARO);
    header.pszCaption = kSheetCaption;
    header.nPages = static_cast<UINT>(pages.size());
    header.nStartPage = 0;
    // Taken after the last push_back, since a growing vector may move its elements.
    header.ppsp = pages.data();
    // Without PSH_MODELESS this returns only when the sheet has closed, so pages and upgrade stay
    // valid throughout.
    PropertySheetA(&header);

    g_sheetOpen = false;
    return 1;
}

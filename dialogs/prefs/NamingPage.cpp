// The Naming page: the parts of recorded files' names and of the titles of
// CDs without one, with an example of each for the disc in the drive.
#include "app/App.h"
#include "dialogs/prefs/NameTemplates.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "engine/discinfo/DiscInfo.h"
#include "resources/dialogs/PrefsIds.h"

#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kCdChoices[] = {"Untitled", "New CD", "Today's Date", "None"};
// The position in this array is the value the preference stores, so reordering it would change
// what saved settings mean. "None" has to stay last, because Init leaves it out by passing a count
// one shorter.
constexpr const char* kFileChoices[] = {"Album", "Artist", "Track Name", "Track Number", "None"};
// The first two file-name parts offer no "None".
constexpr int kPartsWithNone = 2;

struct NamePart
{
    int list;
    // Name of the DWORD preference that holds the selected index.
    const char* pref;
    DWORD defaultChoice;
};

constexpr NamePart kCdParts[] = {{IDC_NAMING_CD1, "CDName1", 0}, {IDC_NAMING_CD2, "CDName2", 1}};
// The defaults 0, 1, 2 and 4 select Album, Artist, Track Name and None, so a fresh setup names
// files by three parts.
constexpr NamePart kFileParts[] = {
    {IDC_NAMING_FILE1, "Filename1", 0},
    {IDC_NAMING_FILE2, "Filename2", 1},
    {IDC_NAMING_FILE3, "Filename3", 2},
    {IDC_NAMING_FILE4, "Filename4", 4},
};
constexpr char kEnableRenaming[] = "EnableFileRenaming";
constexpr LONG kExampleTrack = 0;
constexpr int kPreviewLength = 512;

// Count is the array's full length, while count may be smaller to hide the entries at its end.
// Items are added in array order, so an item's index in the list equals its index in the array.
template <size_t Count>
void FillList(HWND window, const NamePart& part, const char* const (&choices)[Count], size_t count)
{
    HWND list = GetDlgItem(window, part.list);
    for (size_t i = 0; i < count && i < Count; ++i)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choices[i]));
    DWORD choice = part.defaultChoice;
    CApp::GetPrefDWORD(part.pref, part.defaultChoice, &choice);
    // A stored index the list does not offer falls back to the first entry: a 4 saved for the
    // first file part, which has only entries 0 to 3, selects Album.
    SendMessageA(list, CB_SETCURSEL, choice < count ? choice : 0, 0);
}

// Expands the template through a CDiscInfo made for this one call. If the expansion fails, the
// preview keeps the text it had.
void ShowExample(HWND window, int preview, const std::string& nameTemplate)
{
    CDiscInfo disc;
    char text[kPreviewLength] = {};
    if (SUCCEEDED(disc.ExpandNameTemplate(nameTemplate.c_str(), kExampleTrack, text, sizeof text)))
        SetDlgItemTextA(window, preview, text);
}

void ShowFileExample(HWND window)
{
    std::string nameTemplate;
    BuildFileNameTemplate(window, nameTemplate);
    ShowExample(window, IDC_NAMING_FILE_PREVIEW, nameTemplate);
}

void ShowCdExample(HWND window)
{
    std::string nameTemplate;
    BuildCdNameTemplate(window, nameTemplate);
    ShowExample(window, IDC_NAMING_CD_PREVIEW, nameTemplate);
}

// The lists are filled before the examples are shown, since the templates are built from the
// current selections. CB_SETCURSEL sends no CBN_SELCHANGE, so the first examples have to be
// requested here.
void Init(HWND window)
{
    for (const NamePart& part : kCdParts)
        FillList(window, part, kCdChoices, std::size(kCdChoices));
    for (size_t i = 0; i < std::size(kFileParts); ++i) {
        const size_t count =
            i < kPartsWithNone ? std::size(kFileChoices) - 1 : std::size(kFileChoices);
        FillList(window, kFileParts[i], kFileChoices, count);
    }
    CheckFromPref(window, IDC_NAMING_RENAME, kEnableRenaming, 1);
    ShowFileExample(window);
    ShowCdExample(window);
}

// With nothing selected the message answers CB_ERR, and the stored preference is left alone
// instead of receiving -1 as a huge DWORD.
void WriteChoices(HWND window, const NamePart& part)
{
    const LRESULT choice = SendDlgItemMessageA(window, part.list, CB_GETCURSEL, 0, 0);
    if (choice != CB_ERR)
        CApp::SetPrefDWORD(part.pref, static_cast<DWORD>(choice));
}

// Stores the selections for the next time the page opens and hands the finished templates to the
// running program. Without g_app only the preferences are written.
void Apply(HWND window)
{
    for (const NamePart& part : kFileParts)
        WriteChoices(window, part);
    std::string text;
    BuildFileNameTemplate(window, text);
    if (g_app)
        g_app->SetTrackNameTemplate(text.c_str());
    for (const NamePart& part : kCdParts)
        WriteChoices(window, part);
    BuildCdNameTemplate(window, text);
    if (g_app)
        g_app->SetCDNameTemplate(text.c_str());
    WritePrefFromCheck(window, IDC_NAMING_RENAME, kEnableRenaming);
}

INT_PTR OnCommand(HWND window, int id, int code)
{
    switch (id) {
    case IDC_NAMING_FILE1:
    case IDC_NAMING_FILE2:
    case IDC_NAMING_FILE3:
    case IDC_NAMING_FILE4:
        if (code == CBN_SELCHANGE)
            ShowFileExample(window);
        return 1;
    case IDC_NAMING_CD1:
    case IDC_NAMING_CD2:
        if (code == CBN_SELCHANGE)
            ShowCdExample(window);
        return 1;
    case IDOK:
        Apply(window);
        EndPageIfAlone(window, IDOK);
        return 1;
    // Selections reach the preferences only in Apply, so cancelling has nothing to undo.
    case IDCANCEL:
        EndPageIfAlone(window, IDCANCEL);
        return 1;
    default:
        return 0;
    }
}

} // namespace

INT_PTR CALLBACK NamingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        return OnCommand(window, LOWORD(wParam), HIWORD(wParam));
    // In the sheet, OK arrives here as PSN_APPLY and comes back to OnCommand as IDOK, so both ways
    // of running the page share one path.
    case WM_NOTIFY:
        return HandlePropertyPageNotify(window, static_cast<int>(wParam),
                                        reinterpret_cast<const NMHDR*>(lParam));
    default:
        return FALSE;
    }
}

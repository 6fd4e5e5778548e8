// The File Storage page ("Hard Disk Management"): where recorded music,
// temporary files and downloads go, and whether files handed over by the
// browser are moved there.
#include "app/App.h"
#include "app/PrefKeys.h"
#include "common/RegistryKey.h"
#include "dialogs/prefs/FolderCheck.h"
#include "dialogs/prefs/PageSupport.h"
#include "dialogs/prefs/PrefsPages.h"
#include "resources/dialogs/PrefsIds.h"

#include <prsht.h>

#include <cstring>
#include <string>

namespace {

constexpr char kMoveBrowserFiles[] = "MoveBrowserFiles";
constexpr char kSelectFolder[] = "Select Folder";
constexpr char kSelectDownloadFolder[] = "Select Download Folder";

// Ties an edit field and its browse button to the application's getter and setter for that folder.
// The functions use g_app without a test, so callers check it first. A new row in the table is
// covered by Init, Apply and the browse handling alike.
struct FolderField
{
    int edit;
    int browse;
    const char* browseTitle;
    void (*read)(char* buffer, DWORD size);
    void (*store)(const char* folder);
};

// In the order they are checked.
const FolderField kFolders[] = {
    {IDC_STORAGE_MUSIC, IDC_STORAGE_MUSIC_BROWSE, kSelectFolder,
     [](char* buffer, DWORD size) { g_app->GetDestAudioPath(buffer, size); },
     [](const char* folder) { g_app->SetDestAudioPath(folder); }},
    {IDC_STORAGE_TEMP, IDC_STORAGE_TEMP_BROWSE, kSelectFolder,
     [](char* buffer, DWORD size) { g_app->GetTempAudioPath(buffer, size); },
     [](const char* folder) { g_app->SetTempAudioPath(folder); }},
    {IDC_STORAGE_DOWNLOAD, IDC_STORAGE_DOWNLOAD_BROWSE, kSelectDownloadFolder,
     [](char* buffer, DWORD size) { g_app->GetDownloadDir(buffer, size); },
     [](const char* folder) { g_app->SetDownloadDir(folder); }},
};

// Only the exact text "1" means on. A missing value or a key that cannot be opened also reads as
// on, through the default, while "0" or any other stored text reads as off.
bool ReadMoveSwitch()
{
    CRegistryKey key;
    char text[16] = "1";
    if (key.Create(HKEY_CLASSES_ROOT, kPreferencesKey))
        key.GetString(kMoveBrowserFiles, "1", text, sizeof text);
    return std::strcmp(text, "1") == 0;
}

void WriteMoveSwitch(bool on)
{
    CRegistryKey key;
    // If the key cannot be opened, the switch silently keeps its former value.
    if (key.Create(HKEY_CLASSES_ROOT, kPreferencesKey))
        key.SetString(kMoveBrowserFiles, on ? "1" : "0");
}

void Init(HWND window)
{
    // Without the application object the fields and the check box stay as the dialog template made
    // them, and Apply stores nothing either.
    if (!g_app)
        return;
    for (const FolderField& field : kFolders) {
        char folder[MAX_PATH] = {};
        field.read(folder, sizeof folder);
        SetDlgItemTextA(window, field.edit, folder);
    }
    SetCheck(window, IDC_STORAGE_MOVE_FILES, ReadMoveSwitch());
}

// Opens the folder dialog at the folder now in the field. The choice only replaces the field's
// text; it is checked and stored by Apply, and a cancelled dialog leaves the text alone.
void Browse(HWND window, const FolderField& field)
{
    char initial[MAX_PATH] = {};
    GetDlgItemTextA(window, field.edit, initial, sizeof initial);
    char chosen[MAX_PATH] = {};
    if (g_app && g_app->BrowseForFolder(window, field.browseTitle, chosen, initial))
        SetDlgItemTextA(window, field.edit, chosen);
}

// Gives the field's text with a closing backslash: "D:\Music" becomes "D:\Music\". An empty field
// becomes "\", which has neither a drive nor a share and is therefore refused in Apply.
std::string FolderText(HWND window, int edit)
{
    char text[MAX_PATH] = {};
    // The limit of 259 includes the terminator, so at most 258 characters are read. With the added
    // backslash and a terminator the path still fits in MAX_PATH, 260.
    GetDlgItemTextA(window, edit, text, sizeof text - 1);
    std::string folder = text;
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

// 0 when every folder was taken; 1, with the page's message result 1 when
// the user did not accept a folder, when one was not.
INT_PTR Apply(HWND window)
{
    if (!g_app)
        return 0;
    // Folders are checked and stored one by one. If the download folder is refused, the music and
    // temporary folders before it have already been stored, while the browser switch has not.
    for (const FolderField& field : kFolders) {
        const std::string folder = FolderText(window, field.edit);
        // The field shows the path with its backslash before the check, so the user sees the same
        // text that a message quotes.
        SetDlgItemTextA(window, field.edit, folder.c_str());
        // Both tests are needed: a path such as "\" can name an existing directory on the current
        // drive, yet it does not say which drive, so it goes on to the validation and its message.
        const bool passes = CApp::IsDirectory(folder.c_str()) && HasDriveOrShare(folder.c_str());
        // A folder that the check has just created is taken too, or the
        // sheet's OK would close without it.
        if (!passes && !ValidateDestinationDirectory(folder.c_str(), window, false)) {
            SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
            // Puts the user in the field that was refused, as the loop stops at the first one.
            SetFocus(GetDlgItem(window, field.edit));
            return 1;
        }
        field.store(folder.c_str());
    }
    WriteMoveSwitch(IsChecked(window, IDC_STORAGE_MOVE_FILES));
    return 0;
}

INT_PTR OnCommand(HWND window, int id)
{
    // Browse buttons are looked up in the table, so their ids must differ from IDOK and IDCANCEL,
    // which are tested afterwards.
    for (const FolderField& field : kFolders) {
        if (id == field.browse) {
            Browse(window, field);
            return 1;
        }
    }
    if (id == IDOK) {
        // The refusal is returned as it is, because the PSN_KILLACTIVE handling uses it to decide
        // whether the page stays.
        const INT_PTR refused = Apply(window);
        if (!refused)
            EndPageIfAlone(window, IDOK);
        return refused;
    }
    if (id == IDCANCEL) {
        EndPageIfAlone(window, IDCANCEL);
        return 1;
    }
    return 0;
}

} // namespace

INT_PTR CALLBACK FileStoragePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Init(window);
        return TRUE;
    case WM_COMMAND:
        return OnCommand(window, LOWORD(wParam));
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == PSN_KILLACTIVE) {
            // The page keeps the focus while a folder is refused.
            const INT_PTR keep = OnCommand(window, IDOK);
            // Set on success too, which clears the 1 that Apply leaves after a refused folder;
            // otherwise the page could not be left once the folder was corrected.
            SetWindowLongPtrA(window, DWLP_MSGRESULT, keep ? TRUE : FALSE);
            return TRUE;
        }
        return HandlePropertyPageNotify(window, static_cast<int>(wParam), header);
    }
    default:
        return FALSE;
    }
}

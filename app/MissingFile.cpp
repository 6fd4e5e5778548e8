// The "File Not Found" dialog: where has a track's file gone?
#include "app/App.h"

#include "app/PrefKeys.h"
#include "common/BoundedCopy.h"
#include "engine/discinfo/DiscInfo.h"
#include "library/db/MusicDatabase.h"
#include "mainwnd/FrameMessages.h"
#include "resources/app/AppIds.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr HRESULT kErrBadFileName = static_cast<HRESULT>(0x800404ECL);
constexpr char kForbiddenInName[] = "?<>*\\/:|\"+#";

// The path that the dialog and its caller exchange (UI thread only).
char g_fileName[MAX_PATH];

bool HasBadNameCharacters(const char* path)
{
    char name[_MAX_FNAME] = {};
    _splitpath(path, nullptr, nullptr, name, nullptr);
    return std::strpbrk(name, kForbiddenInName) != nullptr;
}

void CenterOnOwner(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT area = {};
    if (owner)
        GetWindowRect(owner, &area);
    else
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT own = {};
    GetWindowRect(dialog, &own);
    const int x = area.left + ((area.right - area.left) - (own.right - own.left)) / 2;
    const int y = area.top + ((area.bottom - area.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Accept(HWND dialog)
{
    GetDlgItemTextA(dialog, IDC_FNF_PATH, g_fileName, MAX_PATH - 1);
    if (HasBadNameCharacters(g_fileName)) {
        if (g_app)
            g_app->ReportError(kErrBadFileName);
        return;
    }
    EndDialog(dialog, IDOK);
}

void Browse(HWND dialog)
{
    if (!g_app)
        return;
    char folder[MAX_PATH] = {};
    g_app->GetDestAudioPath(folder, sizeof folder);
    char chosen[MAX_PATH] = {};
    if (g_app->ChooseFile(dialog, chosen, sizeof chosen, CApp::GetMediaFileFilter(), folder)) {
        CopyTextCut(g_fileName, sizeof g_fileName, chosen);
        SetDlgItemTextA(dialog, IDC_FNF_PATH, g_fileName);
    }
}

INT_PTR CALLBACK FileNotFoundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterOnOwner(dialog);
        SetDlgItemTextA(dialog, IDC_FNF_PATH, g_fileName);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FNF_PATH:
            if (HIWORD(wParam) == EN_CHANGE)
                EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
            return TRUE;
        case IDC_FNF_BROWSE:
            Browse(dialog);
            return TRUE;
        case IDC_FNF_REMOVE:
            // After a new location was typed, Remove takes it as OK does.
            if (IsWindowEnabled(GetDlgItem(dialog, IDOK)))
                Accept(dialog);
            else
                EndDialog(dialog, IDC_FNF_REMOVE);
            return TRUE;
        case IDOK:
            Accept(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

// The library follows the answer: a new location goes into the track,
// Remove deletes the track and its playlist entries.
bool CApp::LocateMissingFile(const char* oldPath, char* newPath)
{
    CopyTextCut(g_fileName, sizeof g_fileName, oldPath);
    const INT_PTR result =
        DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(IDD_FILE_NOT_FOUND), m_mainWindow,
                        FileNotFoundDialogProc, 0);
    CMusicDatabase* database = GetDatabase();
    int track = -1;
    const bool known = database && database->FindTrackByFile(oldPath, &track);
    if (result == IDOK) {
        CopyTextCut(newPath, MAX_PATH, g_fileName);
        if (known)
            database->SetTrackField(TRACKS_FILE, track, g_fileName);
        return true;
    }
    if (result == IDC_FNF_REMOVE && known) {
        database->DeleteTrack(track);
        database->DeleteEntriesOfTrack(track);
        if (m_mainWindow) {
            PostMessageA(m_mainWindow, WM_CDINFO_CHANGED, 0, 0);
            PostMessageA(m_mainWindow, WM_TRACK_REMOVED, static_cast<WPARAM>(track), 0);
        }
    }
    return false;
}
